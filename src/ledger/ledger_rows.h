// The rows of the manual transactions list: the frame, one entry's cells, and the
// running balances of the reconciled entries down the LedgerPage.
#pragma once
#include "console/list_frame.h"

namespace cw {

struct Program;

inline constexpr ListCell kDateCell{2, 8}, kTypeCell{12, 4}, kMarkCell{17, 1},
    kDescriptionCell{19, 27}, kDebitCell{47, 10}, kCreditCell{58, 10}, kBalanceCell{69, 11};
// Debit and credit are written with "#######.##", the balance with "########.##".
inline constexpr int kAmountDigits = 7, kBalanceDigits = 8, kAmountDecimals = 2;

inline constexpr ListCell kLedgerCells[] = {kDateCell,  kTypeCell,   kMarkCell,   kDescriptionCell,
                                            kDebitCell, kCreditCell, kBalanceCell};
inline constexpr ListFrameLayout kLedgerLayout{
    1, 80, "Date      Type * Description                 Debit      Credit     Balance",
    kLedgerCells};

// Added to a screen row: LedgerPage row 1 is shown on that row instead.
inline constexpr int kShowFirstPageRow = 25;

// Shows LedgerPage row screenRow - 9 in the current colours, or in `attr`; an empty row
// prints nothing.
void ShowLedgerRow(Program& program, int screenRow);
void ShowLedgerRow(Program& program, int screenRow, Attr attr);
// Blanks the body and shows page rows from..to (at most 13) from screen row 10 down.
void ShowLedgerRows(Program& program, int from, int to);
// Blanks the seven cells of a body row in the normal colours, leaving the dividers.
void BlankLedgerRow(Console& console, int row);
// After an amendment on screenRow: its balance cell, then the balances of the rows below.
void RefreshBalances(Program& program, int screenRow);

// RunningBalance of every page row from that of the first row.
void ForwardBalances(Program& program, double first);
// The same from the balance after the last row.
void BackwardBalances(Program& program, double after);

}  // namespace cw
