// The regular transactions screen: the definitions in display order in a 13-row window,
// added, amended, deleted and sorted in place.
#pragma once
#include "console/screen.h"

namespace cw {

struct Program;

// The cells of a list row; the entry form edits the same cells.
inline constexpr int kRegularStartColumn = 2;
inline constexpr int kRegularExpiryColumn = 13;
inline constexpr int kRegularTypeColumn = 22, kRegularTypeWidth = 4;
inline constexpr int kRegularFrequencyColumn = 27;
inline constexpr int kRegularMarkColumn = 29;
inline constexpr int kRegularFromColumn = 31, kRegularToColumn = 36, kRegularCodeWidth = 2;
inline constexpr int kRegularDescriptionColumn = 39, kRegularDescriptionWidth = 19;
inline constexpr int kRegularDebitColumn = 59, kRegularCreditColumn = 70;
inline constexpr int kRegularAmountWidth = 7, kRegularAmountDecimals = 2;
inline constexpr int kRegularAmountCellWidth = 10;

void RegularTransactionsScreen(Program& program);

// Positions count in display order (RegularOrder); a position past RegularCount shows nothing.
void ShowRegularRow(Program& program, int screenRow, int position);
void ShowRegularRow(Program& program, int screenRow, int position, Attr attr);
// Blanks the body and shows positions from..to from the top row down.
void ShowRegularRows(Program& program, int from, int to);
// The body moves down one row and `cursor` is shown on the top row.
void ScrollRegularsUp(Program& program, int cursor);
// The body moves up one row and `cursor` is shown on the bottom row.
void ScrollRegularsDown(Program& program, int cursor);

}  // namespace cw
