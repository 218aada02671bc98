/*
 * Draws LedgerPage rows on the list screen and works out their running balances. A row's
 * RunningBalance includes its own reconciled amount, so the balances can be carried down from the
 * first row or up from the last. Unreconciled rows pass the balance on unchanged but show none.
 */
#include "ledger/ledger_rows.h"

#include <cmath>
#include <string>

#include "calendar/dates.h"
#include "console/number_mask.h"
#include "program/program.h"

namespace cw {
namespace {

void WriteBalance(Program& program, int screenRow, const LedgerRow& shown, Attr attr) {
  WriteListCell(program.console, kBalanceCell, screenRow,
                FormatWithMask(shown.RunningBalance, kBalanceDigits, kAmountDecimals), attr);
}

LedgerRow& PageRow(Program& program, int k) { return program.ledger.LedgerPage.at(k); }

}  // namespace

void ShowLedgerRow(Program& program, int screenRow) {
  ShowLedgerRow(program, screenRow, program.console.AttrOf(program.console.Current()));
}

void ShowLedgerRow(Program& program, int screenRow, Attr attr) {
  // Screen row 12 shows page row 3. A value above 25 carries the offset: 35 means screen row 10
  // showing page row 1.
  int k = screenRow - (kListTopRow - 1);
  if (screenRow > kShowFirstPageRow) {
    screenRow -= kShowFirstPageRow;
    k = 1;
  }
  const LedgerRow& shown = PageRow(program, k);
  // An empty date marks an unused row.
  if (shown.date.empty()) return;
  Console& console = program.console;
  WriteListCell(console, kDateCell, screenRow, DateText(shown.date), attr);
  WriteListCell(console, kTypeCell, screenRow, shown.type, attr);
  WriteListCell(console, kMarkCell, screenRow, shown.mark, attr);
  WriteListCell(console, kDescriptionCell, screenRow, shown.description, attr);
  // One amount cell is written and the other left alone, so a row whose sign may have changed must
  // be blanked first.
  bool debit = shown.amount < 0;
  WriteListCell(console, debit ? kDebitCell : kCreditCell, screenRow,
                FormatWithMask(std::abs(shown.amount), kAmountDigits, kAmountDecimals), attr);
  if (IsReconciled(shown)) WriteBalance(program, screenRow, shown, attr);
}

void ShowLedgerRows(Program& program, int from, int to) {
  ClearListBody(program.console, kLedgerLayout);
  for (int n = from; n <= to && n - from < kListPageRows; ++n)
    ShowLedgerRow(program, n - from + kListTopRow);
}

void BlankLedgerRow(Console& console, int row) { BlankListRow(console, kLedgerLayout, row); }

void RefreshBalances(Program& program, int screenRow) {
  Console& console = program.console;
  Attr normal = console.AttrOf(ColourRole::Normal);
  int k = screenRow - (kListTopRow - 1);
  const LedgerRow& amended = PageRow(program, k);
  if (IsReconciled(amended))
    WriteBalance(program, screenRow, amended, normal);
  else
    WriteListCell(console, kBalanceCell, screenRow, "", normal);
  // The amended row's RunningBalance must already be correct, since the rows below build on it.
  for (int i = k + 1; i <= kPageRows; ++i) {
    LedgerRow& row = PageRow(program, i);
    row.RunningBalance = PageRow(program, i - 1).RunningBalance + ReconciledAmount(row);
    if (IsReconciled(row)) WriteBalance(program, i + kListTopRow - 1, row, normal);
  }
}

void ForwardBalances(Program& program, double first) {
  // first includes row 1's own amount: with 100 there and a reconciled -30 in row 2, row 2 gets
  // 70.
  PageRow(program, 1).RunningBalance = first;
  for (int k = 2; k <= kPageRows; ++k) {
    LedgerRow& row = PageRow(program, k);
    row.RunningBalance = PageRow(program, k - 1).RunningBalance + ReconciledAmount(row);
  }
}

void BackwardBalances(Program& program, double after) {
  for (int k = kPageRows; k >= 1; --k) {
    LedgerRow& row = PageRow(program, k);
    // The row takes the balance before its own amount is removed: 70 after a reconciled -30 leaves
    // 100 for the row above.
    row.RunningBalance = after;
    after -= ReconciledAmount(row);
  }
}

}  // namespace cw
