// The two halves of each transfer found again: the paying half ("Transfer To Account " and
// the other account's code) and the receiving half ("Transfer From Account " and the paying
// account's code) on the same date with the opposite amount.
#pragma once
#include <array>
#include <vector>

#include "model/books.h"

namespace cw {

struct EntryRef {
  int account = 0;  // 0: none
  int position = 0;
  explicit operator bool() const { return account != 0; }
};

struct TransferPairs {
  // Per account, per display position (from 1): the other half, or none.
  std::array<std::vector<EntryRef>, kMaxAccounts + 1> partner;
  EntryRef PartnerOf(int account, int position) const { return partner[account][position]; }
};

// Every TRAN entry of the data set paired with one other half at most; a half that names
// no account, or whose partner was amended or deleted, stays alone.
TransferPairs PairTransfers(const Books& books);

bool IsTransfer(std::string_view type);
// A transfer half that pays out, written from this half in the exports.
bool IsPayingHalf(std::string_view description);

}  // namespace cw
