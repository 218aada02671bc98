/*
 * Lists the entries of one account after another for a period, with a running balance and debit
 * and credit totals. For an account, SelectEntries makes one pass that works out the balance
 * brought forward and notes which positions to print; ReportAccount then reads those entries again
 * and writes them. Only reconciled entries move the running balance unless ReconcileAll is "Y". A
 * Totals object carries the sums from row to row, so the rows must be written in order.
 * WriteManualTransactionsReport settles the dates and the page breaks before the first account.
 */
#include "reports/manual_transactions_report.h"

#include <array>

#include "console/field_editor.h"
#include "program/program.h"
#include "reports/report_run.h"
#include "reports/report_selection_form.h"
#include "text/case_rule.h"

namespace cw {
namespace {

constexpr std::string_view kReportName = kManualTransactionsName;
constexpr ScreenPaging kPaging{11, 14, 10, 1};  // the brought-forward line counts as the first
constexpr int kAccountRow = 6, kHeadingsRow = 8, kRulerRow = 9, kBroughtForwardRow = 10;

constexpr int kLeftColumn = 2;
constexpr int kTypeColumn = 12, kMarkColumn = 17, kDescriptionColumn = 19;
constexpr int kDebitColumn = 47, kCreditColumn = 59, kBalanceColumn = 69;
// Two columns left of the amounts because the total mask is two characters longer: in both, debits
// end at column 56 and credits at 68.
constexpr int kDebitTotalColumn = 45, kCreditTotalColumn = 57;
constexpr std::string_view kAmountMask = "#######.##", kBalanceMask = "########.##",
                           kTotalMask = "#########.##";
constexpr std::string_view kColumnHeadings =
    "Date      Type * Description                      Debit      Credit    Balance";
constexpr int kRulerWidth = 78;

// Written in the balance column of an entry brought forward.
constexpr std::string_view kBroughtForwardMark = "        b/f";

struct DateRange {
  DateSortKey start;
  DateSortKey end;
  DateSortKey yearStart;
};

// An account's pass over its entries: the brought-forward balance, the unreconciled entries
// carried from before the year (listed after it) and the positions to list.
struct Selection {
  double broughtForward = 0;
  // Holds positions, not entries. An entry goes into at most one of the two lists, because this
  // one asks for a date before the start and the other for a date on or after it.
  std::array<int, kEntriesPerAccount> carried{};
  int carriedCount = 0;
  std::array<int, kEntriesPerAccount> positions{};
  int count = 0;
};

bool ContainsSearchText(const ReportCriteria& criteria, std::string_view description) {
  // An empty search text selects every description; otherwise both sides are put in upper case, so
  // the case typed does not matter.
  if (criteria.SearchText.empty()) return true;
  return UpperCodePage(description).find(UpperCodePage(criteria.SearchText)) != std::string::npos;
}

Selection SelectEntries(Program& program, int account, const DateRange& range) {
  Selection selection;
  selection.broughtForward = program.data.Accounts[account].openingBalance;
  const ReportCriteria& criteria = program.criteria;
  for (int p = 1; p <= program.data.entryCount[account]; ++p) {
    LedgerEntryView entry = ReadReportEntry(program, account, p);
    DateSortKey key = SortKeyOf(entry.date);
    // Comes before the filters, so type, mark and search text do not change the figure: an opening
    // balance of 100.00 and a reconciled debit of 30.00 before the period bring forward 70.00 even
    // when that entry's type is not selected.
    if (key < range.start && IsReconciledMark(entry.mark)) selection.broughtForward += entry.amount;
    if (!MatchesTypeAndMark(criteria, entry) || !ContainsSearchText(criteria, entry.description))
      continue;
    if (key >= range.start && key <= range.end) selection.positions[selection.count++] = p;
    // Never invisible: an entry still open from the year before stands after the figure.
    if (key < range.start && key < range.yearStart && !IsReconciledMark(entry.mark))
      selection.carried[selection.carriedCount++] = p;
  }
  return selection;
}

void WriteHeadings(ReportWriter& writer, const Account& account, double broughtForward) {
  std::string label = TrimText(account.name) + " A/No: " + TrimText(account.number);
  writer.NewSection();
  writer.Group(TrimText(account.name));
  writer.Place(kAccountRow, ReportLine().At(kLeftColumn, label));
  writer.Place(kHeadingsRow, ReportLine().At(kLeftColumn, kColumnHeadings));
  writer.Place(kRulerRow, ReportLine::Ruler(kLeftColumn, kRulerWidth));
  writer.Place(kBroughtForwardRow, ReportLine()
                                       .At(kDescriptionColumn, "Balance Brought Forward")
                                       .Amount(kBalanceColumn, broughtForward, kBalanceMask)
                                       .AsRow());
}

struct Totals {
  double running = 0;
  double debit = 0;
  double credit = 0;
};

// Leaves the balance column to the caller: ReportAccount puts the brought-forward mark there and
// EntryLine the running balance. A zero amount is shown as a credit.
ReportLine EntryColumns(const LedgerEntryView& entry) {
  ReportLine line;
  line.Date(kLeftColumn, entry.date)
      .At(kTypeColumn, entry.type)
      .At(kMarkColumn, entry.mark)
      .At(kDescriptionColumn, entry.description);
  if (entry.amount < 0)
    line.Amount(kDebitColumn, -entry.amount, kAmountMask);
  else
    line.Amount(kCreditColumn, entry.amount, kAmountMask);
  return line;
}

ReportLine EntryLine(const LedgerEntryView& entry, bool countsInBalance, Totals& totals) {
  ReportLine line = EntryColumns(entry);
  // The totals take in each entry passed here, the balance only those that count. With 70.00
  // running, an unreconciled debit of 5.00 that does not count adds 5.00 to the debit total,
  // leaves its balance column empty and keeps 70.00.
  if (entry.amount < 0)
    totals.debit -= entry.amount;
  else
    totals.credit += entry.amount;
  if (countsInBalance) {
    totals.running += entry.amount;
    line.Amount(kBalanceColumn, totals.running, kBalanceMask);
  }
  return line;
}

// One account's listing; false when Esc at a pause ended the report.
bool ReportAccount(ReportWriter& writer, int account, const DateRange& range, bool formFeed) {
  Program& program = writer.program();
  program.console.ShowWorkStatus("Calculating... Please Wait");
  Selection selection = SelectEntries(program, account, range);
  if (writer.OnPaper()) program.console.ShowWorkStatus("Printing... Please Wait");
  WriteHeadings(writer, program.data.Accounts[account], selection.broughtForward);

  // Before the period: in neither total, and in the running balance only when every listed
  // entry counts.
  Totals totals{selection.broughtForward, 0, 0};
  bool reconcileAll = program.criteria.ReconcileAll == "Y";
  for (int i = 0; i < selection.carriedCount; ++i) {
    LedgerEntryView entry = ReadReportEntry(program, account, selection.carried[i]);
    // With 70.00 brought forward and a carried debit of 5.00, the entries of the period start from
    // 65.00 when ReconcileAll is "Y" and from 70.00 otherwise.
    if (reconcileAll) totals.running += entry.amount;
    if (!writer.Body(EntryColumns(entry).At(kBalanceColumn, kBroughtForwardMark))) return false;
  }
  for (int i = 0; i < selection.count; ++i) {
    LedgerEntryView entry = ReadReportEntry(program, account, selection.positions[i]);
    bool counts = reconcileAll || IsReconciledMark(entry.mark);
    if (!writer.Body(EntryLine(entry, counts, totals))) return false;
  }
  if (!writer.Body(ReportLine::Ruler(kLeftColumn, kRulerWidth))) return false;
  ReportLine total;
  if (writer.OnPaper()) total.At(kLeftColumn, "Totals");
  writer.Trailer(total.Amount(kDebitTotalColumn, totals.debit, kTotalMask)
                     .Amount(kCreditTotalColumn, totals.credit, kTotalMask));
  // On paper without a form feed the next account follows after two blank lines; otherwise the
  // result of EndPage decides whether the report goes on.
  if (writer.OnPaper() && !formFeed) {
    writer.Blank();
    writer.Blank();
    return true;
  }
  return writer.EndPage();
}

}  // namespace

void WriteManualTransactionsReport(ReportWriter& writer, int choice, bool newPage) {
  Program& program = writer.program();
  ReportCriteria& criteria = program.criteria;
  PrintReportHeading(writer, std::string(kReportName) + " From " + DateText(criteria.StartDate) +
                                 " To " + DateText(criteria.EndDate));
  writer.Columns({{"Account", 0},
                  {"Date", kLeftColumn},
                  {"Type", kTypeColumn},
                  {"Reconciled", kMarkColumn},
                  {"Description", kDescriptionColumn},
                  {"Debit", kDebitColumn, kAmountMask},
                  {"Credit", kCreditColumn, kAmountMask},
                  {"Balance", kBalanceColumn, kBalanceMask}});
  const FinancialYear& year = program.data.Year;
  DateRange range{
      SortKeyOf(criteria.StartDate), SortKeyOf(criteria.EndDate),
      SortKeyOf(MakeDateKey(1, year.FinancialYearStartMonth, year.FinancialYearStartYear))};
  // A reversed range shrinks to its start day: 10 May to 1 May becomes 10 May alone. The end date
  // is changed in the program's criteria too, so it stays changed after the report.
  if (range.end < range.start) {
    range.end = range.start;
    criteria.EndDate = criteria.StartDate;
  }
  // With one account in the data set the page is ended after it, whatever newPage says.
  bool formFeed = newPage || program.data.AccountCount == 1;
  AccountRange accounts = AccountsOfChoice(program, choice);
  for (int account = accounts.first; account <= accounts.last; ++account)
    if (!ReportAccount(writer, account, range, formFeed)) return;
}

void ManualTransactionsReport(Program& program) {
  if (!StartReport(program, kReportName, kManualTransactionsNeeds)) return;
  int choice = ReportSelectionForm(program, true);
  if (choice == kReportCancelled) return;
  std::optional<ReportWriter> writer = OpenReport(program, kPaging);
  if (!writer) return;
  bool newPage = false;
  // Asked only once the writer exists, since the answer matters on paper alone; on the screen
  // newPage stays false and ReportAccount calls EndPage after each account regardless.
  if (writer->OnPaper() && IsAllAccounts(program, choice)) {
    program.console.ShowStatus("New Page Between Accounts (Y/N)?");
    newPage = program.console.ReadChoiceKey('Y', 'N') == "Y";
    program.console.ShowWorkStatus("Printing... Please Wait");  // the heading may have to wait
  }
  WriteWholeReport(*writer,
                   [&](ReportWriter& w) { WriteManualTransactionsReport(w, choice, newPage); });
}

}  // namespace cw
