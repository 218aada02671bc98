/*
 * Asks for a sort field, builds one key for each entry from its ledger record, and reorders the
 * account's slot numbers by those keys.
 */
#include "ledger/ledger_sort.h"

#include "dataset/sort_choice.h"
#include "program/program.h"

namespace cw {

int SortLedgerEntries(Program& program, int account) {
  Console& console = program.console;
  int choice =
      ReadSortChoice(console, "Sort By (1) Date, (2) Type, (3) Description Or [Esc] To Cancel");
  if (choice == KeyCode::Esc) return choice;
  console.ShowWorkStatus("Sorting... Please Wait");
  LedgerStore& ledger = program.ledger;
  int count = program.data.entryCount[account];
  SortKeys keys;
  for (int p = 1; p <= count; ++p) {
    int slot = ledger.SlotOrder[p];
    LedgerEntryView entry = ViewEntry(ledger.entries.Record(RecordNumber(account, slot)));
    // Keys are stored by slot, not list position, so permuting SlotOrder leaves each key with its
    // entry.
    keys[slot] = KeyOfFields(choice, entry.date, entry.type, entry.description);
  }
  SortOrder(ledger.SlotOrder, count, keys);
  return choice;
}

}  // namespace cw
