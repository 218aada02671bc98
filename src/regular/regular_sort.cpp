/*
 * Asks for a sort field and reorders the regular transactions by it, permuting RegularOrder while
 * the definitions stay in their slots.
 */
#include "regular/regular_sort.h"

#include "dataset/sort_choice.h"
#include "program/program.h"

namespace cw {

int SortRegulars(Program& program) {
  Console& console = program.console;
  int choice = ReadSortChoice(
      console, "Sort By (1) Start Date, (2) Type, (3) Description Or [Esc] To Cancel");
  if (choice == KeyCode::Esc) return choice;
  console.ShowWorkStatus("Sorting... Please Wait");
  DataSet& data = program.data;
  SortKeys keys;
  // Keys are stored by slot, not by display position, so they stay valid while SortOrder moves the
  // entries of RegularOrder.
  for (int p = 1; p <= data.RegularCount; ++p) {
    const RegularTransaction& regular = data.Regulars[data.RegularOrder[p]];
    keys[data.RegularOrder[p]] =
        KeyOfFields(choice, regular.startDate, regular.typeCode, regular.description);
  }
  SortOrder(data.RegularOrder, data.RegularCount, keys);
  return choice;
}

}  // namespace cw
