/*
 * Compares budgeted amounts with recorded debits, month by month and budget line by budget line.
 * ProgressMonths turns the criteria's dates into at most twelve months, CountRange reads the
 * ledger once and fills a table of actuals by month and line slot, and WriteMonth prints a month
 * from that table while adding up the totals. WriteTotals comes last because it needs sums that
 * only the month passes build. The functions outside the unnamed namespace hold the rules for
 * months, matching and sharing, so other callers can get the same figures.
 */
#include "reports/budget_progress_report.h"

#include <array>
#include <cmath>

#include "console/field_editor.h"
#include "program/program.h"
#include "reports/report_selection_form.h"
#include "text/case_rule.h"

namespace cw {
namespace {

constexpr int kHeadingsRow = 6, kRulerRow = 7;
// The masks fix the spacing: the actual takes columns 48 to 58, and its total, one character
// wider, starts at 47 so that the decimal points line up.
constexpr int kMonthColumn = 9, kAccountColumn = 15, kTypeColumn = 36, kBudgetColumn = 41,
              kActualColumn = 48, kDifferenceColumn = 59, kActualTotalColumn = 47;
constexpr int kRulerWidth = 61;
constexpr std::string_view kBudgetMask = "######", kActualMask = "########.##",
                           kActualTotalMask = "#########.##";
constexpr std::string_view kHeadings =
    "Month Account              Type Budget      Actual Difference";
constexpr std::string_view kAllAccounts = "**";
constexpr int kMostMonths = 12;  // a range never spans more than a year

std::string MonthAbbreviation(int month) { return std::string(MonthName(month).substr(0, 3)); }

std::string PaperTitle(const ReportCriteria& criteria) {
  return std::string(kBudgetProgressName) + " From " +
         MonthAbbreviation(MonthOf(criteria.StartDate)) + " " + criteria.StartDate.substr(4, 2) +
         " To " + MonthAbbreviation(MonthOf(criteria.EndDate)) + " " +
         criteria.EndDate.substr(4, 2);
}

// The month of the range an entry's date falls in, or -1 outside it.
struct MonthBounds {
  // Consecutive months in rising order, so Find can stop at the first month whose last day is not
  // before the key.
  std::array<DateSortKey, kMostMonths> first, last;
  int count = 0;

  int Find(const DateSortKey& key) const {
    // The zero count is tested first because last[count - 1] would otherwise read before the
    // array.
    if (count == 0 || key < first[0] || key > last[count - 1]) return -1;
    // For February to April, 15 March lies after last[0] but not after last[1], so the answer is
    // 1.
    for (int m = 0; m < count; ++m)
      if (key <= last[m]) return key >= first[m] ? m : -1;
    return -1;
  }
};

// Both arrays hold kMostMonths entries, so range.count must not exceed twelve; ProgressMonths
// keeps to that.
MonthBounds BoundsOf(MonthRange range) {
  MonthBounds bounds;
  int month = range.month, year = range.year;
  for (int m = 0; m < range.count; ++m, StepMonth(month, year, 1)) {
    bounds.first[m] = BuildDateSortKey(1, month, year);
    bounds.last[m] = BuildDateSortKey(MonthDays(month, year), month, year);
  }
  bounds.count = range.count;
  return bounds;
}

// Filled in two stages: CountRange sets the actuals for the whole range, then WriteMonth adds to
// the two totals as it prints.
struct Progress {
  // Per month of the range and budget line slot.
  std::array<std::array<double, kMaxBudgetLines + 1>, kMostMonths> actual{};
  double budgetTotal = 0;
  double actualTotal = 0;
};

// Every account's debits read once, each against the lines of its type in its month.
void CountRange(Program& program, AccountRange accounts, MonthRange range, Progress& progress) {
  const DataSet& data = program.data;
  program.console.ShowWorkStatus("Calculating... Please Wait");
  ForEachRangeDebit(
      program, program.criteria, accounts, range,
      [&](int m, int account, const LedgerEntryView& entry) {
        for (int q = 1; q <= data.BudgetCount; ++q) {
          int k = data.BudgetOrder[q];
          const BudgetLine& line = data.Budget[k];
          // The search goes on after a match, so a debit counts in every line that fits: 20.00 in
          // one account goes both to that account's line and to a "**" line of the same type.
          if (SameCode(line.typeCode, entry.type) && LineAppliesTo(line, data.Accounts[account]))
            progress.actual[m][k] += std::fabs(entry.amount);
        }
      });
}

// The month's lines; false when Esc at a pause ended the report.
bool WriteMonth(ReportWriter& writer, AccountRange accounts, std::string_view label, int month,
                const std::array<double, kMaxBudgetLines + 1>& actual, Progress& progress) {
  const DataSet& data = writer.program().data;
  for (int q = 1; q <= data.BudgetCount; ++q) {
    int k = data.BudgetOrder[q];
    const BudgetLine& line = data.Budget[k];
    LineFigures shown = BudgetLineFigures(data, accounts, line, month);
    // Lines that are not listed are left out before the totals are touched, so the totals match
    // the rows shown.
    if (!LineProduced(writer.program().criteria, line, label)) continue;
    progress.budgetTotal += shown.budget;
    progress.actualTotal += actual[k];
    if (!writer.Body(ReportLine()
                         .At(kMonthColumn, MonthAbbreviation(month))
                         .At(kAccountColumn, TrimText(shown.name))
                         .At(kTypeColumn, line.typeCode)
                         .Amount(kBudgetColumn, shown.budget, kBudgetMask)
                         .Amount(kActualColumn, actual[k], kActualMask)
                         .Amount(kDifferenceColumn, shown.budget - actual[k], kActualMask)))
      return false;
  }
  return true;
}

void WriteTotals(ReportWriter& writer, const Progress& progress) {
  ReportLine totals;
  totals.At(kMonthColumn, "Total")
      .Amount(kBudgetColumn, progress.budgetTotal, kBudgetMask)
      .Amount(kActualTotalColumn, progress.actualTotal, kActualTotalMask)
      .Amount(kDifferenceColumn, progress.budgetTotal - progress.actualTotal, kActualMask);
  // On the screen the totals stay on their row unless the listing is already scrolling.
  if (writer.OnPaper() || writer.Pager().Scrolling())
    writer.Trailer(totals);
  else
    writer.Place(writer.Pager().Row(), totals);
  writer.EndPage();
}

}  // namespace

MonthRange ProgressMonths(const ReportCriteria& criteria) {
  int start = MonthOf(criteria.StartDate), end = MonthOf(criteria.EndDate);
  // A start carried back before the year may lie more than a year before the end: the
  // twelve months up to the end are shown.
  int span = (FullYear(YearOf(criteria.EndDate)) - FullYear(YearOf(criteria.StartDate))) * 12 +
             end - start + 1;
  // January of one year to March of the next spans 15 months; stepping back eleven from March
  // gives April, and twelve months are shown.
  if (span > kMostMonths) {
    int month = end, year = YearOf(criteria.EndDate);
    StepMonth(month, year, 1 - kMostMonths);
    return {month, year, kMostMonths};
  }
  // An end month before the start month is read as lying in the next year: November to February
  // turns 2 into 14 and gives 14 - 11 + 1 = 4 months.
  if (end < start) end += 12;
  return {start, YearOf(criteria.StartDate), end - start + 1};
}

std::string ProgressAccountLabel(const Program& program, int choice) {
  return IsAllAccounts(program, choice) ? std::string(kAllAccounts)
                                        : TrimText(program.data.Accounts[choice].code);
}

bool LineAppliesTo(const BudgetLine& line, const Account& account) {
  return line.accountCode == kAllAccounts || CodeStartsWith(account.code, line.accountCode);
}

// The name and budget figure of line k in calendar month `month`: a line for all accounts
// is shared out equally when one account is reported.
LineFigures BudgetLineFigures(const DataSet& data, AccountRange accounts, const BudgetLine& line,
                              int month) {
  LineFigures shown{"", 0};
  if (int a = LastAccountStartingWith(data, line.accountCode)) shown.name = data.Accounts[a].name;
  // The amounts are kept in financial-year order from 1. With a year starting in April, April
  // gives 4 - 4 + 1 = 1 and March gives 3 - 4 + 13 = 12.
  int fyMonth = month >= data.YearStartMonth ? month - data.YearStartMonth + 1
                                             : month - data.YearStartMonth + 13;
  shown.budget = std::nearbyint(line.amounts[fyMonth]);
  if (line.accountCode != kAllAccounts) return shown;
  if (accounts.first < accounts.last) {
    shown.name = "All Accounts";
  } else {
    // A line of 100 shared by three accounts shows 33 for each, so the shares need not add up to
    // the whole line. With a single account in the data set the division changes nothing.
    shown.budget = std::nearbyint(shown.budget / data.AccountCount);
    shown.name = data.Accounts[accounts.first].name;
  }
  return shown;
}

bool LineProduced(const ReportCriteria& criteria, const BudgetLine& line, std::string_view label) {
  bool account = line.accountCode == kAllAccounts || SameCode(line.accountCode, label) ||
                 label == kAllAccounts;
  return account && (criteria.TypeCode.empty() || SameCode(criteria.TypeCode, line.typeCode));
}

void ForEachRangeDebit(Program& program, const ReportCriteria& criteria, AccountRange accounts,
                       MonthRange range,
                       const std::function<void(int, int, const LedgerEntryView&)>& debit) {
  MonthBounds bounds = BoundsOf(range);
  for (int a = accounts.first; a <= accounts.last; ++a) {
    for (int p = 1; p <= program.data.entryCount[a]; ++p) {
      LedgerEntryView entry = ReadReportEntry(program, a, p);
      // Debits are negative; credits and zero amounts stop here, before their date is looked at.
      if (entry.amount >= 0) continue;
      int m = bounds.Find(SortKeyOf(entry.date));
      if (m >= 0 && MatchesTypeAndMark(criteria, entry)) debit(m, a, entry);
    }
  }
}

void WriteBudgetProgressReport(ReportWriter& writer, int choice) {
  Program& program = writer.program();
  AccountRange accounts = AccountsOfChoice(program, choice);
  std::string label = ProgressAccountLabel(program, choice);
  MonthRange range = ProgressMonths(program.criteria);
  writer.NewSection();
  PrintReportHeading(writer, PaperTitle(program.criteria));
  writer.Place(kHeadingsRow, ReportLine().At(kMonthColumn, kHeadings));
  writer.Place(kRulerRow, ReportLine::Ruler(kMonthColumn, kRulerWidth));
  writer.Columns({{"Month", kMonthColumn},
                  {"Account", kAccountColumn},
                  {"Type", kTypeColumn},
                  {"Budget", kBudgetColumn, kBudgetMask},
                  {"Actual", kActualColumn, kActualMask},
                  {"Difference", kDifferenceColumn, kActualMask}});
  Progress progress;
  // Must finish before the first month is written, since the rows read progress.actual.
  CountRange(program, accounts, range, progress);
  program.console.ShowWorkStatus(writer.OnPaper() ? "Printing... Please Wait" : "");
  // StepMonth advances month and year as it does in BoundsOf, which keeps the month printed in
  // step with the index m of the actuals.
  int month = range.month, year = range.year;
  for (int m = 0; m < range.count; ++m, StepMonth(month, year, 1))
    if (!WriteMonth(writer, accounts, label, month, progress.actual[m], progress)) return;
  if (!writer.Body(ReportLine::Ruler(kMonthColumn, kRulerWidth))) return;
  WriteTotals(writer, progress);
}

void BudgetProgressReport(Program& program) {
  // The choice is made before the destination is opened; a failed check, a cancelled form or a
  // missing writer ends the report with no row written.
  if (!StartReport(program, kBudgetProgressName, kBudgetProgressNeeds)) return;
  int choice = ReportSelectionForm(program, false);
  if (choice == kReportCancelled) return;
  std::optional<ReportWriter> writer = OpenReport(program, ScreenPaging{});
  if (!writer) return;
  WriteWholeReport(*writer, [&](ReportWriter& w) { WriteBudgetProgressReport(w, choice); });
}

}  // namespace cw
