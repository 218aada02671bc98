/*
 * Runs the in-row editing of one entry: a copy of the page row passes through the date, type,
 * mark, description and amount steps, and goes back into LedgerPage once they have all succeeded.
 * A step returns false on Esc, which ends the form with the page row untouched. An entry that has
 * just become a transfer then asks for a destination account, and the opposite entry is appended
 * there. The balance warnings stand apart and compare an account's stored balance with its limits.
 */
#include "ledger/ledger_entry_form.h"

#include <cmath>
#include <string>
#include <utility>

#include "calendar/date_field.h"
#include "console/field_editor.h"
#include "console/number_text.h"
#include "console/text_fit.h"
#include "dataset/pick_lists.h"
#include "ledger/ledger_rows.h"
#include "model/amount.h"
#include "model/type_table.h"
#include "program/program.h"
#include "text/case_rule.h"

namespace cw {
namespace {

constexpr std::string_view kEscMode = "ES", kEscNumberMode = "EN";
constexpr int kPickWithoutEsc = 1;
constexpr std::string_view kMarkLetters = "* ";
// The pick list covers part of the separator row and the divider before the debit cell.
constexpr int kPickColumn = 29, kPickWidth = 22, kCoveredDivider = kDebitCell.column - 1;

// State shared by the steps. The entry is a working copy, while program and console belong to the
// caller; statusText is a view, so the caller's text must outlive the form.
struct Form {
  Program& program;
  Console& console;
  int screenRow;
  std::string_view statusText;
  LedgerEntry entry;
};

bool IsTransfer(std::string_view type) { return type == kTransferType; }

void Blank(Form& f, ListCell cell) {
  f.console.Write(cell.column, f.screenRow, std::string(cell.width, ' '));
}

// A message, then the status line again; the step that called it repeats.
void Refuse(Form& f, std::string_view message) {
  f.console.PressSpaceToContinue(message);
  f.console.ShowStatus(f.statusText);
}

// False on Esc.
bool EditText(Form& f, ListCell cell, std::string& value) {
  std::string typed =
      EditField(f.console, cell.column, f.screenRow, cell.width, kEscMode, KeyCode::F1, value, 0);
  // The Esc test comes before the assignment, so a cancelled edit leaves value unchanged.
  if (IsEditCancelled(typed)) return false;
  value = typed;
  return true;
}

// An amount field showing `shown` first; false on Esc.
bool EditAmount(Form& f, ListCell cell, double shown, double& value) {
  std::string typed =
      EditField(f.console, cell.column, f.screenRow, kAmountDigits, kEscNumberMode, KeyCode::F1,
                shown == 0 ? "0" : ShortestNumberText(shown), kAmountDecimals);
  if (IsEditCancelled(typed)) return false;
  value = ReadNumberPrefix(typed);
  return true;
}

bool EditDate(Form& f, int startKey) {
  // An entry carried from the year before keeps its date.
  DateFieldRules rules{true, true, f.program.data.Year, {}, true};
  std::string date = EditDateField(f.console, kDateCell.column, f.screenRow, startKey, f.entry.date,
                                   rules, f.program.CurrentYear);
  if (IsEditCancelled(date)) return false;
  f.entry.date = date;
  return true;
}

bool EditType(Form& f) {
  for (;;) {
    if (!EditText(f, kTypeCell, f.entry.type)) return false;
    // Upper case is applied before the tests, so "tran" is recognised as TRAN, and the cell is
    // rewritten to show the stored form.
    f.entry.type = UpperCodePage(f.entry.type);
    f.console.Write(kTypeCell.column, f.screenRow, FitText(f.entry.type, kTypeCell.width));
    if (f.entry.type.empty()) {
      Refuse(f, "A Type Must Be Specified");
    } else if (IsTransfer(f.entry.type) && f.program.data.AccountCount < 2) {
      // With a single account ChooseDestination could never accept a choice, and its loop has no
      // way out by Esc.
      Refuse(f, "At Least 2 Accounts Must Be Set Up To Use TRAN");
    } else {
      // An undefined type draws a warning but is still accepted.
      if (FindType(f.program.data, f.entry.type) >= kTypeNotFound)
        f.console.PressSpaceToContinue("Warning Type Is Undefined");
      f.console.ShowStatus(f.statusText);
      return true;
    }
  }
}

bool EditMark(Form& f) {
  std::string typed = EditLetterField(f.console, kMarkCell.column, f.screenRow, kEscMode,
                                      KeyCode::F1, f.entry.mark, kMarkLetters);
  if (IsEditCancelled(typed)) return false;
  f.entry.mark = typed;
  // Anything but the reconciled mark is stored as an empty string, and the cell is blanked to
  // match.
  if (!IsReconciledMark(f.entry.mark)) {
    f.entry.mark.clear();
    Blank(f, kMarkCell);
  }
  return true;
}

bool EditDescription(Form& f, bool wasTransfer) {
  if (wasTransfer) return true;
  if (!IsTransfer(f.entry.type)) return EditText(f, kDescriptionCell, f.entry.description);
  // The text of a new transfer names the destination account, so StartTransfer fills it in once
  // that is chosen.
  Blank(f, kDescriptionCell);
  return true;
}

// A debit, or a credit when the debit is 0; a transfer is always a debit.
bool EditNewAmount(Form& f, double oldAmount) {
  // The sign of oldAmount decides which field is prefilled. With -25 the debit field shows 25, and
  // typing 30 stores -30. With 40 the debit field shows 0; leaving it at 0 opens the credit field
  // showing 40.
  bool transfer = IsTransfer(f.entry.type);
  for (;;) {
    Blank(f, kCreditCell);
    double value = 0;
    if (!EditAmount(f, kDebitCell, oldAmount < 0 ? -oldAmount : 0, value)) return false;
    f.entry.amount = -value;
    if (value == 0 && !transfer) {
      Blank(f, kDebitCell);
      if (!EditAmount(f, kCreditCell, oldAmount > 0 ? oldAmount : 0, value)) return false;
      f.entry.amount = value;
    }
    if (value != 0) break;
    Refuse(f, transfer ? "Must Be Debit When Using Type TRAN"
                       : "A Value For Credit Or Debit Must Be Entered");
  }
  f.console.ShowStatus(f.statusText);
  return true;
}

// A transfer half keeps its side. A half of 0 (never entered here) is taken as a debit,
// so that one of the two fields is always offered.
bool EditTransferHalf(Form& f, double oldAmount) {
  bool credit = oldAmount > 0;
  for (;;) {
    double value = 0;
    if (!EditAmount(f, credit ? kCreditCell : kDebitCell, std::abs(oldAmount), value)) return false;
    f.entry.amount = credit ? value : -value;
    // A stored 0 would lose the side of the transfer, which is read from the sign of the old
    // amount.
    if (value != 0) break;
    Refuse(f, std::string("A Value For ") + (credit ? "Credit" : "Debit") + " Must Be Entered");
  }
  f.console.ShowStatus(f.statusText);
  return true;
}

int ChooseDestination(Program& program, int account) {
  ColourSettings& colours = program.console.colours;
  // The swapped colours set the pick list off from the ledger rows behind it. They are
  // program-wide settings, so they must be swapped back before returning.
  std::swap(colours.NormalForeground, colours.NormalBackground);
  int destination = 0;
  while (destination < 1 || destination > program.data.AccountCount || destination == account)
    destination = ChooseAccount(program, "Destination Account", kPickWithoutEsc);
  std::swap(colours.NormalForeground, colours.NormalBackground);
  program.console.Select(ColourRole::Normal);
  return destination;
}

void RepairUnderPickList(Program& program) {
  Console& console = program.console;
  // The pick list spans columns 29 to 50, which includes the divider at column 46. The separator,
  // that divider and the page rows are redrawn in turn.
  console.Write(kPickColumn, kListSeparatorRow, std::string(kPickWidth, Box::Horizontal));
  console.DrawDivider(kCoveredDivider, kListBoxRow, kListPageRows);
  ShowLedgerRows(program, 1, kPageRows);
}

void StartTransfer(Form& f, int row, int account) {
  int destination = ChooseDestination(f.program, account);
  // The description goes into the page row before the repair, so that the redrawn list already
  // shows it.
  f.program.ledger.LedgerPage.at(row).description =
      "Transfer To Account " + f.program.data.Accounts[destination].code;
  RepairUnderPickList(f.program);
  PostTransferPair(f.program, row, account, destination);
  f.console.ShowStatus(f.statusText);
}

// Limits are compared in whole pence, so that sums of amounts that should meet a limit
// exactly do not warn by a binary rounding error.
long long Pence(double value) { return Amount(value).Pence(); }

}  // namespace

int EditLedgerEntry(Program& program, int screenRow, int row, bool wasTransfer, int startKey,
                    int account, std::string_view statusText) {
  LedgerRow& pageRow = program.ledger.LedgerPage.at(row);
  // Copies just the LedgerEntry part of the page row; its RunningBalance stays outside the form.
  Form f{program, program.console, screenRow, statusText, pageRow};
  if (f.entry.date.empty() && startKey == KeyCode::F1) f.entry.date = program.WorkingDate;
  if (!EditDate(f, startKey)) return 0;
  if (!wasTransfer && !EditType(f)) return 0;
  if (!EditMark(f) || !EditDescription(f, wasTransfer)) return 0;
  // The page row still holds the old amount here, which supplies the prefilled value and, for a
  // transfer half, the side.
  bool saved = wasTransfer ? EditTransferHalf(f, pageRow.amount) : EditNewAmount(f, pageRow.amount);
  if (!saved) return 0;
  // The cast limits the assignment to the entry's own fields, so the RunningBalance kept by the
  // caller survives.
  static_cast<LedgerEntry&>(pageRow) = f.entry;
  // Must follow the save, because PostTransferPair reads the paying entry from the page row. An
  // existing transfer half is not posted again.
  if (IsTransfer(f.entry.type) && !wasTransfer) StartTransfer(f, row, account);
  return 1;
}

void PostTransferPair(Program& program, int row, int account, int destination) {
  // The receiving half copies date, type and mark and reverses the amount: -25 here becomes 25 in
  // the destination account.
  const LedgerRow& paying = program.ledger.LedgerPage.at(row);
  const Account& to = program.data.Accounts[destination];
  LedgerEntry receiving{paying.date, paying.type, paying.mark,
                        "Transfer From Account " + program.data.Accounts[account].code,
                        -paying.amount};
  if (!AppendEntry(program, destination, receiving))
    program.console.PressSpaceToContinue("Account " + to.code + " Is Full");
}

void WarnBalanceLimits(Program& program, int account, int& limitWarned) {
  if (limitWarned != 0) return;
  const Account& a = program.data.Accounts[account];
  long long balance = Pence(a.balance);
  // A balance equal to a limit does not warn. The minimum is tested first, and limitWarned is set
  // only when a message has been shown, so a later change can still warn.
  if (a.minLimitOn == 1 && Pence(a.minLimit) > balance) {
    program.console.PressSpaceToContinue("Warning Account Balance Is Now Below Minimum");
    limitWarned = 1;
  } else if (a.maxLimitOn == 1 && balance > Pence(a.maxLimit)) {
    program.console.PressSpaceToContinue("Warning Account Balance Is Now Above Maximum");
    limitWarned = 1;
  }
}

}  // namespace cw
