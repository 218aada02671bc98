/*
 * Takes an account and two dates from the user, then walks the account's entries by position and
 * asks about those that lie in the range and carry no mark yet. Page row 1 of the shared ledger
 * page is the working buffer: the search loop reads an entry into it, the question shows it, and a
 * Y marks it and writes it back. Nothing else may load that row between the read and the answer.
 * Esc at a date or a question ends the run, and marks written before it stay.
 */
#include "reconcile/batch_reconcile.h"

#include <string>

#include "calendar/date_field.h"
#include "console/field_editor.h"
#include "console/help_window.h"
#include "console/pick_list.h"
#include "dataset/pick_lists.h"
#include "ledger/ledger_rows.h"
#include "model/date.h"
#include "program/program.h"
#include "reports/report_pager.h"
#include "reports/report_run.h"

namespace cw {
namespace {

constexpr int kDateLabelColumn = 30, kDateFieldColumn = 41, kStartDateRow = 12, kEndDateRow = 14;
constexpr int kAccountRow = 6, kHeadingsRow = 8, kRulerRow = 9, kLeftColumn = 2;
constexpr int kAnswerColumn = 71;
// Never pauses: its only stops are its questions.
constexpr ScreenPaging kPaging{10, 0, 10, 0};
constexpr std::string_view kColumnHeadings =
    "Date      Type * Description                      Debit      Credit  Reconcile";
constexpr int kRulerWidth = 78;

const HelpLine kDatesHelp[] = {
    kDateDigitsLine,
    kDateSlashLine,
    kDateMoveLine,
    kDateDeleteLine,
    kDateInsLine,
    kDateEnterLine,
    {"Esc", "Leave Without Reconciling"},
    kHelpKeyLine,
};

// A date of the financial year or after the earliest entry, or empty after Esc.
DateKey AskDate(Program& program, int row, std::string_view label, const DateKey& offered) {
  HelpScope help(program.console, kDatesHelp);
  program.console.Write(kDateLabelColumn, row, label);
  DateFieldRules rules{true, true, program.data.Year, EarliestEntryDate(program)};
  DateKey date = EditDateField(program.console, kDateFieldColumn, row, KeyCode::F1, offered, rules,
                               program.CurrentYear);
  // A cancelled edit becomes an empty key, the value BatchReconcile tests for before it goes on.
  return IsEditCancelled(date) ? DateKey() : date;
}

void DrawListHeadings(Program& program, const Account& account) {
  Console& console = program.console;
  console.ClearWindow(1, 6, kScreenColumns, 24);
  console.Write(kLeftColumn, kAccountRow,
                TrimText(account.name) + " A/No: " + TrimText(account.number));
  console.Write(kLeftColumn, kHeadingsRow, kColumnHeadings);
  console.Write(kLeftColumn, kRulerRow, std::string(kRulerWidth, '-'));
}

// "Y", "N" or "" for Esc.
std::string AskReconcile(Console& console) {
  console.ShowStatus("Reconcile This Transaction (Y/N)?");
  // Other keys are ignored and the question stays up, so a stray key does not count as a No.
  for (;;) {
    int key = console.ReadKey();
    if (key == KeyCode::Esc) return "";
    if (key == 'Y' || key == 'y') return "Y";
    if (key == 'N' || key == 'n') return "N";
  }
}

// Marks page row 1 reconciled in its record; the balance follows what the file now holds,
// so an ignored write leaves both as they were.
void Reconcile(Program& program, int account, int record) {
  LedgerRow& row = program.ledger.LedgerPage[1];
  // Copied before the mark is set, because row refers to the shared page and both the marking and
  // the reading back change it. AdjustBalance needs the entry as it was and as it now stands.
  LedgerEntry before = row;
  row.mark = std::string(kReconciledMark);
  WriteRowToEntry(program, record, 1);
  ReadEntryIntoRow(program, record, 1);
  AdjustBalance(program, account, before, row);
}

// Offers the entry on page row 1; false when the user pressed Esc.
bool OfferEntry(Program& program, int account, int record, int screenRow) {
  Console& console = program.console;
  // The row blinks while its question is open and is drawn again in the normal colour once
  // answered.
  ShowLedgerRow(program, screenRow + kShowFirstPageRow, console.AttrOf(ColourRole::Blink));
  std::string answer = AskReconcile(console);
  if (answer.empty()) return false;
  console.Select(ColourRole::Normal);
  ShowLedgerRow(program, screenRow + kShowFirstPageRow);
  if (answer == "Y") Reconcile(program, account, record);
  console.Write(kAnswerColumn, screenRow, answer == "Y" ? "Yes" : "No");
  return true;
}

}  // namespace

void BatchReconcile(Program& program) {
  if (!StartReport(program, "Batch Reconcile", {ReportNeeds::Accounts, ReportNeeds::Types})) return;
  int account = ChooseAccount(program, "To Reconcile", 0);
  if (account == kPickCancelled) return;
  Console& console = program.console;
  console.ShowStatus("");
  console.ClearWindow(1, 6, kScreenColumns, 24);
  const FinancialYear& year = program.data.Year;
  // Entries carried from the year before are offered with the year's own.
  DateKey start = MakeDateKey(1, year.FinancialYearStartMonth, year.FinancialYearStartYear);
  DateKey earliest = EarliestEntryDate(program);
  // The offered start moves back only when an entry is older than the year: with a year from 1
  // April and an earliest entry of 15 March, 15 March is offered.
  if (!earliest.empty() && Date(earliest) < Date(start)) start = earliest;
  start = AskDate(program, kStartDateRow, "Start Date:", start);
  if (start.empty()) return;
  DateKey end = AskDate(program, kEndDateRow, "  End Date:", FinancialYearLastDay(year));
  if (end.empty()) return;
  Date startDate(start), endDate(end);
  // An end before the start is not refused but narrows the range to one day: start 10 June with
  // end 1 June searches 10 June alone.
  if (endDate < startDate) endDate = startDate;

  DrawListHeadings(program, program.data.Accounts[account]);
  ScreenPager pager(program, kPaging);
  bool found = false;
  for (int p = 1; p <= program.data.entryCount[account]; ++p) {
    console.ShowStatus("Searching... Please Wait");
    // The position in the account is turned into a record number, which Reconcile needs to write
    // the same entry back.
    int record = EntryRecordAt(program, account, p);
    ReadEntryIntoRow(program, record, 1);
    const LedgerRow& entry = program.ledger.LedgerPage[1];
    Date date(entry.date);
    if (date < startDate || date > endDate || IsReconciled(entry)) continue;
    found = true;
    if (!OfferEntry(program, account, record, pager.Row())) return;
    // Steps only after an entry was offered, so skipped entries leave no gaps in the list.
    pager.Step();
  }
  console.ShowStatus(found ? "No More Unreconciled Transactions Found... Press Space To Continue"
                           : "No Unreconciled Transactions Found... Press Space To Continue");
  console.WaitForSpace();
}

}  // namespace cw
