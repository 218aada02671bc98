#include "ledger/manual_transactions.h"

#include <algorithm>
#include <string>

#include "calendar/dates.h"
#include "console/list_rows.h"
#include "console/number_mask.h"
#include "console/text_fit.h"
#include "ledger/ledger_entry_form.h"
#include "ledger/ledger_rows.h"
#include "ledger/ledger_sort.h"
#include "store/pick_lists.h"
#include "store/program.h"

namespace cw {
namespace {

constexpr std::string_view kStatusText =
    "[PgDn] Move Down Page, [PgUp] Move Up Page, [Esc] To Finish";
constexpr int kAccountLineRow = 6, kAccountLineColumn = 2, kAccountTextWidth = 20;
constexpr int kPickWithEsc = 0;

struct LedgerScreen {
  Program& program;
  int account;
  ListCursor cursor;
  int limitWarned = 0;

  Console& console() { return program.console; }
  int& entryCount() { return program.data.entryCount[account]; }
  int Next() { return std::min(entryCount() + 1, kEntriesPerAccount); }
  int Top() const { return cursor.Top(); }
  LedgerRow& Row(int k) { return program.ledger.LedgerPage.at(k); }
  LedgerRow& CursorRow() { return Row(cursor.row - (kListTopRow - 1)); }
  const Account& Owner() const { return program.data.Accounts[account]; }
};

void DrawLedgerScreen(LedgerScreen& s) {
  Console& console = s.console();
  const Account& a = s.Owner();
  console.Select(ColourRole::Normal);
  console.Write(kAccountLineColumn, kAccountLineRow,
                "Acc: " + FitText(a.name, kAccountTextWidth) + " A/No. " +
                    FitText(a.number, kAccountTextWidth) + " Opening Bal:-" +
                    FormatWithMask(a.openingBalance, kAmountDigits, kAmountDecimals));
  console.ShowStatus(kStatusText);
  DrawListFrame(console, kLedgerLayout);
}

// The first page, its balances worked forwards from the opening balance.
void LoadFirstPage(LedgerScreen& s) {
  LoadLedgerPage(s.program, 1, s.account);
  ForwardBalances(s.program, s.Owner().openingBalance + ReconciledAmount(s.Row(1)));
}

void ShowPage(LedgerScreen& s) { ShowLedgerRows(s.program, 1, kPageRows); }

void ShowCursorDate(LedgerScreen& s, bool highlighted) {
  const std::string& date = s.CursorRow().date;
  std::string text = date.empty() ? std::string(kDateCell.width, ' ') : DateText(date);
  if (highlighted)
    s.console().PrintHighlighted(kDateCell.column, s.cursor.row, text);
  else
    s.console().Write(kDateCell.column, s.cursor.row, text);
}

// The form on the cursor's row; returns the key the rest of the pass acts on.
int EditAtCursor(LedgerScreen& s, int key) {
  Program& program = s.program;
  LedgerRow& row = s.CursorRow();
  int screenRow = s.cursor.row;
  bool wasTransfer = row.type == kTransferType;
  std::string oldMark = row.mark;
  double oldAmount = row.amount;
  double& balance = program.data.Accounts[s.account].balance;
  row.RunningBalance -= ReconciledAmount(row);
  balance -= ReconciledAmount(row);
  int result = EditLedgerEntry(program, screenRow, screenRow - (kListTopRow - 1), wasTransfer, key,
                               s.account, kStatusText);
  s.console().ShowStatus(kStatusText);
  row.RunningBalance += ReconciledAmount(row);
  balance += ReconciledAmount(row);
  if (row.mark != oldMark || row.amount != oldAmount) RefreshBalances(program, screenRow);
  if (result == 1 && s.entryCount() < kEntriesPerAccount && s.Next() == s.cursor.index)
    ++s.entryCount();
  if (key != KeyCode::F1) key = KeyCode::Down;
  if (result == 0) {
    BlankLedgerRow(s.console(), screenRow);
    ShowLedgerRow(program, screenRow);
  } else {
    WarnBalanceLimits(program, s.account, s.limitWarned);
  }
  s.console().ShowStatus(kStatusText);
  return key;
}

void SortEntries(LedgerScreen& s) {
  SaveLedgerPage(s.program, s.Top(), s.account);
  int result = SortLedgerEntries(s.program, s.account);
  s.console().ShowStatus(kStatusText);
  if (result == KeyCode::Esc) return;
  s.cursor = ListCursor{};
  LoadFirstPage(s);
  ShowPage(s);
}

void GoHome(LedgerScreen& s) {
  int top = s.Top();
  if (s.cursor.Home() != ListMove::Paged) return;
  SaveLedgerPage(s.program, top, s.account);
  LoadFirstPage(s);
  ShowPage(s);
}

void LoadPageBackwards(LedgerScreen& s, double balanceAfter) {
  LoadLedgerPage(s.program, s.Top(), s.account);
  BackwardBalances(s.program, balanceAfter);
}

void GoEnd(LedgerScreen& s) {
  SaveLedgerPage(s.program, s.Top(), s.account);
  s.cursor.End(s.Next());
  LoadPageBackwards(s, s.Owner().balance);
  ShowPage(s);
}

void PageUp(LedgerScreen& s) {
  int oldTop = s.Top();
  if (oldTop <= 1) return;
  SaveLedgerPage(s.program, oldTop, s.account);
  double beforeOldTop = s.Row(1).RunningBalance - ReconciledAmount(s.Row(1));
  s.cursor.PageUp(s.Next());
  if (oldTop - kListPageRows < 1)
    LoadFirstPage(s);
  else
    LoadPageBackwards(s, beforeOldTop);
  ShowPage(s);
}

void PageDown(LedgerScreen& s) {
  int next = s.Next(), oldTop = s.Top();
  if (next < s.cursor.index + kListPageRows) return;
  SaveLedgerPage(s.program, oldTop, s.account);
  // The last page ends on `next`: its first row is a row of the page being left.
  bool nearEnd = next < oldTop + 2 * kListPageRows - 1;
  double lastBalance =
      s.Row(nearEnd ? next - oldTop - (kListPageRows - 2) : kPageRows).RunningBalance;
  s.cursor.PageDown(next);
  LoadLedgerPage(s.program, s.Top(), s.account);
  ForwardBalances(s.program, nearEnd ? lastBalance : lastBalance + ReconciledAmount(s.Row(1)));
  ShowPage(s);
}

void ConfirmDeletion(LedgerScreen& s) {
  Program& program = s.program;
  Console& console = s.console();
  int top = s.Top(), screenRow = s.cursor.row;
  SaveLedgerPage(program, top, s.account);
  ShowLedgerRow(program, screenRow, console.AttrOf(ColourRole::Blink));
  console.Select(ColourRole::Normal);
  console.ShowStatus("Please Confirm To Delete Entry (Y/N)?");
  if (console.ReadChoiceKey('Y', 'N') == "N") {
    ShowLedgerRow(program, screenRow);
    return;
  }
  double beforeTop = s.Row(1).RunningBalance - ReconciledAmount(s.Row(1));
  RemoveEntryAt(program, s.account, s.cursor.index, screenRow - (kListTopRow - 1));
  int next = s.entryCount() + 1;
  bool backwards = next < top + kListPageRows - 1 && top > 1;
  if (backwards) --top;
  LoadLedgerPage(program, top, s.account);
  if (backwards)
    BackwardBalances(program, s.Owner().balance);
  else
    ForwardBalances(program, beforeTop + ReconciledAmount(s.Row(1)));
  ShowLedgerRows(program, top, top + kPageRows - 1);
  s.cursor.index = screenRow + top - kListTopRow;
  if (next < s.cursor.index) {
    --s.cursor.index;
    --s.cursor.row;
  }
}

void DeleteAtCursor(LedgerScreen& s) {
  if (s.Next() <= 1 || s.CursorRow().date.empty()) return;
  ConfirmDeletion(s);
  s.console().ShowStatus(kStatusText);
}

void ActOnKey(LedgerScreen& s, int key) {
  switch (key) {
    case KeyCode::Down:
      if (s.cursor.Down(s.Next()) == ListMove::ScrolledUp)
        ScrollLedgerDown(s.program, s.account, s.cursor.index);
      break;
    case KeyCode::Up:
      if (s.cursor.Up() == ListMove::ScrolledDown)
        ScrollLedgerUp(s.program, s.account, s.cursor.index);
      break;
    case KeyCode::F9:
      if (s.entryCount() > 1) SortEntries(s);
      break;
    case KeyCode::Home:
      GoHome(s);
      break;
    case KeyCode::End:
      GoEnd(s);
      break;
    case KeyCode::PgUp:
      PageUp(s);
      break;
    case KeyCode::PgDn:
      PageDown(s);
      break;
    case KeyCode::F10:
      DeleteAtCursor(s);
      break;
    default:
      break;
  }
}

bool StartsEdit(int key) { return key == KeyCode::F1 || (key >= '0' && key <= '9'); }

// One pass of the screen's loop; returns the key read.
int ScreenPass(LedgerScreen& s) {
  ShowCursorDate(s, true);
  int key = s.console().ReadKey();
  ShowCursorDate(s, false);
  if (StartsEdit(key)) key = EditAtCursor(s, key);
  if (key == KeyCode::Enter) key = KeyCode::Down;
  ActOnKey(s, key);
  return key;
}

bool CanStart(Program& program) {
  if (program.data.AccountCount == 0) {
    program.console.PressSpaceToContinue("No Accounts Set Up");
    return false;
  }
  if (program.data.TypeCount == 0) {
    program.console.PressSpaceToContinue("No Transaction Types Have Been Set Up");
    return false;
  }
  return true;
}

}  // namespace

void ManualTransactionsScreen(Program& program) {
  DrawScreenHeader(program, "Add/Amend Manual Transactions");
  if (!CanStart(program)) return;
  int account = ChooseAccount(program, "Account", kPickWithEsc);
  if (account < 1 || account > program.data.AccountCount) return;
  LedgerScreen s{program, account, ListCursor{}};
  DrawLedgerScreen(s);
  LoadSlotOrder(program, account);
  LoadFirstPage(s);
  if (s.entryCount() >= 1) ShowLedgerRows(program, 1, std::min(s.entryCount(), kPageRows));
  while (ScreenPass(s) != KeyCode::Esc) {
  }
  SaveLedgerPage(program, s.Top(), account);
  SaveSlotOrder(program, account);
}

void ScrollLedgerDown(Program& program, int account, int cursor) {
  auto& page = program.ledger.LedgerPage;
  ScrollListUp(program.console, kLedgerLayout);
  WriteRowToEntry(program, RecordNumber(account, program.ledger.SlotOrder[cursor - kPageRows]), 1);
  double lastBalance = page[kPageRows].RunningBalance;
  std::rotate(page.begin() + 1, page.begin() + 2, page.end());
  ReadEntryIntoRow(program, RecordNumber(account, program.ledger.SlotOrder[cursor]), kPageRows);
  page[kPageRows].RunningBalance = lastBalance + ReconciledAmount(page[kPageRows]);
  ShowLedgerRow(program, kListBottomRow);
}

void ScrollLedgerUp(Program& program, int account, int cursor) {
  auto& page = program.ledger.LedgerPage;
  ScrollListDown(program.console, kLedgerLayout);
  WriteRowToEntry(program, RecordNumber(account, program.ledger.SlotOrder[cursor + kPageRows]),
                  kPageRows);
  double firstBalance = page[1].RunningBalance;
  std::rotate(page.begin() + 1, page.end() - 1, page.end());
  ReadEntryIntoRow(program, RecordNumber(account, program.ledger.SlotOrder[cursor]), 1);
  page[1].RunningBalance = firstBalance - ReconciledAmount(page[2]);
  ShowLedgerRow(program, kListTopRow);
}

}  // namespace cw
