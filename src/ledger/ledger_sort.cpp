#include "ledger/ledger_sort.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "console/field_editor.h"
#include "store/heap_sort.h"
#include "store/program.h"

namespace cw {
namespace {

constexpr int kByDate = '1', kByType = '2', kByDescription = '3';

// One text key per slot number or regular-transaction index.
using SortKeys = std::array<std::string, kEntriesPerAccount + 1>;

int ReadSortChoice(Console& console, std::string_view prompt) {
  console.ShowStatus(prompt);
  for (;;) {
    int key = console.ReadKey();
    if (key == KeyCode::Esc || key == kByDate || key == kByType || key == kByDescription)
      return key;
  }
}

std::string KeyOfFields(int choice, std::string_view date, std::string_view type,
                        std::string_view description) {
  if (choice == kByDate) return SortKeyOf(TrimTextView(date));
  return TrimText(choice == kByType ? type : description);
}

void SortOrder(std::span<int> order, int count, const SortKeys& keys) {
  HeapSortOrder(order, count, [&keys](int item) -> const std::string& { return keys[item]; });
}

}  // namespace

int SortLedgerEntries(Program& program, int account) {
  Console& console = program.console;
  int choice =
      ReadSortChoice(console, "Sort By (1) Date, (2) Type, (3) Description Or [Esc] To Cancel");
  if (choice == KeyCode::Esc) return choice;
  console.ShowStatus("Sorting... Please Wait");
  LedgerStore& ledger = program.ledger;
  int count = program.data.entryCount[account];
  SortKeys keys;
  for (int p = 1; p <= count; ++p) {
    int slot = ledger.SlotOrder[p];
    LedgerEntryView entry = ViewEntry(ledger.entries.Record(RecordNumber(account, slot)));
    keys[slot] = KeyOfFields(choice, entry.date, entry.type, entry.description);
  }
  SortOrder(ledger.SlotOrder, count, keys);
  return choice;
}

int SortRegulars(Program& program) {
  Console& console = program.console;
  int choice = ReadSortChoice(
      console, "Sort By (1) Start Date, (2) Type, (3) Description Or [Esc] To Cancel");
  if (choice == KeyCode::Esc) return choice;
  console.ShowStatus("Sorting... Please Wait");
  DataSet& data = program.data;
  SortKeys keys;
  for (int p = 1; p <= data.RegularCount; ++p) {
    const RegularTransaction& regular = data.Regulars[data.RegularOrder[p]];
    keys[data.RegularOrder[p]] =
        KeyOfFields(choice, regular.startDate, regular.typeCode, regular.description);
  }
  SortOrder(data.RegularOrder, data.RegularCount, keys);
  return choice;
}

}  // namespace cw
