// The regular transactions screen: the definitions in display order in a 13-row window,
// added, amended, deleted and sorted in place.
#pragma once
#include "console/list_frame.h"

namespace cw {

struct Program;

// The cells of a list row; the entry form edits the same cells.
inline constexpr ListCell kRegularStartCell{2, 8}, kRegularExpiryCell{13, 8},
    kRegularTypeCell{22, 4}, kRegularFrequencyCell{27, 1}, kRegularMarkCell{29, 1},
    kRegularFromCell{31, 2}, kRegularToCell{36, 2}, kRegularDescriptionCell{39, 19},
    kRegularDebitCell{59, 10}, kRegularCreditCell{70, 10};
inline constexpr ListCell kRegularCells[] = {
    kRegularStartCell, kRegularExpiryCell, kRegularTypeCell, kRegularFrequencyCell,
    kRegularMarkCell,  kRegularFromCell,   kRegularToCell,   kRegularDescriptionCell,
    kRegularDebitCell, kRegularCreditCell};
inline constexpr ListFrameLayout kRegularLayout{
    1, 80, "Start Date Exp Date Type F * From To Description         Debit      Credit",
    kRegularCells};
// Amounts are written with "#######.##".
inline constexpr int kRegularAmountWidth = 7, kRegularAmountDecimals = 2;

void RegularTransactionsScreen(Program& program);

// Positions count in display order (RegularOrder); a position past RegularCount shows nothing.
void ShowRegularRow(Program& program, int screenRow, int position);
void ShowRegularRow(Program& program, int screenRow, int position, Attr attr);
// Blanks the body and shows positions from..to from the top row down.
void ShowRegularRows(Program& program, int from, int to);
// Blanks the ten cells of a body row in the normal colours, leaving the dividers.
void BlankRegularRow(Console& console, int row);
// The body moves down one row and `cursor` is shown on the top row.
void ScrollRegularsUp(Program& program, int cursor);
// The body moves up one row and `cursor` is shown on the bottom row.
void ScrollRegularsDown(Program& program, int cursor);

}  // namespace cw
