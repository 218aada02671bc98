// Where an import's entries go in the account's display order: each after the last entry
// dated the same day or earlier, so an account kept in date order stays in it.
#pragma once
#include "files/ledger_store.h"

namespace cw {

// Positions countBefore+1..countAfter of `order` hold the import's entries, in date order;
// they are merged into positions 1..countBefore, whose order among themselves stays.
// `dayOf` gives a slot's date as YYYYMMDD.
template <typename DayOf>
AccountOrder InDateOrder(const AccountOrder& order, int countBefore, int countAfter, DayOf dayOf) {
  std::array<int, kEntriesPerAccount + 1> day{};
  for (int p = 1; p <= countAfter; ++p) day[order[p]] = dayOf(order[p]);
  AccountOrder placed = order;
  int count = countBefore;
  for (int p = countBefore + 1; p <= countAfter; ++p) {
    int slot = order[p], at = count;
    while (at >= 1 && day[placed[at]] > day[slot]) {
      placed[at + 1] = placed[at];
      --at;
    }
    placed[at + 1] = slot;
    ++count;
  }
  return placed;
}

}  // namespace cw
