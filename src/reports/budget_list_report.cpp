/*
 * Lists the budget lines in display order with twelve monthly amounts each, then a ruler and a
 * totals row. WriteBudgetList drives it: a line is first added to a BudgetSums and then formatted
 * by BudgetLineText, and TotalsLine turns the sums into the last row. Month indexes run from 1 and
 * count from the start of the financial year, so headings, amounts and sums share one index.
 */
#include "reports/budget_list_report.h"

#include <array>

#include "program/program.h"

namespace cw {
namespace {

constexpr int kTypeColumn = 3, kAccountColumn = 8, kTotalColumn = 72;
constexpr int kRulerWidth = 75;
constexpr std::string_view kMonthMask = "####";
constexpr std::string_view kTotalMask = "######";

// Five columns per month leave one space after the four-character mask: month 1 starts at 12,
// month 12 at 67, and the total follows at 72.
constexpr int MonthColumn(int month) { return 5 * month + 7; }

// The sums are single precision, as the budget's totals always were.
struct BudgetSums {
  std::array<float, kBudgetMonths + 1> month{};
  float grand = 0;
};

ReportLine Headings(const DataSet& data) {
  ReportLine line;
  line.At(kTypeColumn, "Type Acc");
  for (int m = 1; m <= kBudgetMonths; ++m)
    line.At(MonthColumn(m), MonthName(FinancialMonth(data.YearStartMonth, m)).substr(0, 3));
  return line.At(kTotalColumn, "Totals");
}

ReportLine BudgetLineText(ReportWriter& writer, const BudgetLine& budget) {
  ReportLine line;
  if (budget.typeCode.empty()) return line;
  line.At(kTypeColumn, writer.PoundText(budget.typeCode)).At(kAccountColumn, budget.accountCode);
  float total = 0;
  for (int m = 1; m <= kBudgetMonths; ++m) {
    line.Amount(MonthColumn(m), budget.amounts[m], kMonthMask);
    total = AddToSingleSum(total, budget.amounts[m]);
  }
  return line.Amount(kTotalColumn, total, kTotalMask);
}

void AddToSums(BudgetSums& sums, const BudgetLine& budget) {
  for (int m = 1; m <= kBudgetMonths; ++m) {
    sums.month[m] = AddToSingleSum(sums.month[m], budget.amounts[m]);
    // The grand total takes the amounts themselves, not the finished month sums; in single
    // precision, adding in another order can change the last digits.
    sums.grand = AddToSingleSum(sums.grand, budget.amounts[m]);
  }
}

ReportLine TotalsLine(const BudgetSums& sums) {
  ReportLine line;
  line.At(kTypeColumn, "Totals");
  for (int m = 1; m <= kBudgetMonths; ++m) line.Amount(MonthColumn(m), sums.month[m], kMonthMask);
  return line.Amount(kTotalColumn, sums.grand, kTotalMask);
}

}  // namespace

void WriteBudgetList(ReportWriter& writer) {
  const DataSet& data = writer.program().data;
  PrintReportHeading(writer, "List Of Budget");
  writer.Place(6, Headings(data));
  std::string ruler(kRulerWidth, '-');
  writer.Place(7, ReportLine().At(kTypeColumn, ruler));
  BudgetSums sums;
  for (int p = 1; p <= data.BudgetCount; ++p) {
    const BudgetLine& budget = data.Budget[data.BudgetOrder[p]];
    // Summing comes before the paper-only skip, so screen and paper end with the same totals.
    AddToSums(sums, budget);
    // A line without a type shows as an empty row and is not printed at all.
    if (writer.OnPaper() && budget.typeCode.empty()) continue;
    // A false result from Body ends the report at once, without totals or EndPage.
    if (!writer.Body(BudgetLineText(writer, budget))) return;
  }
  if (!writer.Body(ReportLine().At(kTypeColumn, ruler))) return;
  // The totals stay on the last row: the screen does not move on after them.
  if (writer.OnPaper())
    writer.Trailer(TotalsLine(sums));
  else
    writer.Place(writer.Pager().Row(), TotalsLine(sums));
  writer.EndPage();
}

void ListBudget(Program& program) {
  RunReport(program, kBudgetListName, kBudgetListNeeds, ScreenPaging{}, WriteBudgetList);
}

}  // namespace cw
