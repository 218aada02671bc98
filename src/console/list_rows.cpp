/*
 * Blanks one body row of two lists by writing runs of spaces from fixed tables of start columns
 * and lengths.
 */
#include "console/list_rows.h"

#include <span>
#include <string>

namespace cw {
namespace {

struct ColumnStop {
  int column;
  int blanks;
};

// The columns between runs are not written, which keeps the dividers: 12 with 4 blanks covers 12
// to 15, and the next run starts at 17, leaving 16 alone.
constexpr ColumnStop kLedgerStops[] = {{2, 8},   {12, 4},  {17, 1}, {19, 27},
                                       {47, 10}, {58, 10}, {69, 11}};
constexpr ColumnStop kRegularStops[] = {{2, 8},  {13, 8}, {22, 4},  {27, 1},  {29, 1},
                                        {31, 2}, {36, 2}, {39, 19}, {59, 10}, {70, 10}};

void BlankStops(Console& console, int row, std::span<const ColumnStop> stops) {
  console.Select(ColourRole::Normal);
  for (const auto& stop : stops) console.Write(stop.column, row, std::string(stop.blanks, ' '));
}

}  // namespace

void BlankLedgerRow(Console& console, int row) { BlankStops(console, row, kLedgerStops); }
void BlankRegularRow(Console& console, int row) { BlankStops(console, row, kRegularStops); }

}  // namespace cw
