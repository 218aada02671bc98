/*
 * Sums the budget lines per month and for the year, draws the results in a popup box and holds
 * until the space bar is pressed. SumBudget finishes before the drawing starts, so the window
 * shows one set of figures. DrawMonth places each month by its number within the financial year,
 * six to a column.
 */
#include "budget/budget_totals.h"

#include <array>
#include <string>

#include "console/number_mask.h"
#include "program/program.h"

namespace cw {
namespace {

constexpr int kBoxColumn = 15, kBoxRow = 8, kBoxWidth = 49, kBoxHeight = 12;
constexpr int kTitleColumn = 33, kTitleRow = 9;
constexpr int kFirstMonthRow = 11, kMonthsPerColumn = 6;
constexpr int kLeftNameColumn = 18, kLeftSumColumn = 29;
constexpr int kRightNameColumn = 42, kRightSumColumn = 53;
constexpr int kYearColumn = 29, kYearRow = 18;
constexpr int kMonthDigits = 7, kYearDigits = 8;
constexpr char kPound = '\x9C';

// Single precision, as the totals have always been kept.
struct BudgetSums {
  std::array<float, kBudgetMonths + 1> month{};
  float year = 0;
};

BudgetSums SumBudget(const DataSet& data) {
  BudgetSums sums;
  for (int p = 1; p <= data.BudgetCount; ++p) {
    // Single-precision sums depend on the order of adding, so the lines are taken in BudgetOrder,
    // not by slot.
    const BudgetLine& line = data.Budget[data.BudgetOrder[p]];
    for (int k = 1; k <= kBudgetMonths; ++k) {
      sums.month[k] = AddToSingleSum(sums.month[k], line.amounts[k]);
      // The year takes each amount itself, not the finished month sums, so its rounding is its
      // own.
      sums.year = AddToSingleSum(sums.year, line.amounts[k]);
    }
  }
  return sums;
}

std::string PoundCell(float sum, int digits) { return kPound + FormatWithMask(sum, digits, 0); }

void DrawMonth(Console& console, int startMonth, int k, float sum) {
  bool left = k <= kMonthsPerColumn;
  // Month 7 starts the right column on the top row: 11 + 7 - 1 - 6 = 11.
  int row = kFirstMonthRow + (left ? k - 1 : k - 1 - kMonthsPerColumn);
  console.Write(left ? kLeftNameColumn : kRightNameColumn, row,
                MonthName(FinancialMonth(startMonth, k)));
  console.Write(left ? kLeftSumColumn : kRightSumColumn, row, PoundCell(sum, kMonthDigits));
}

}  // namespace

void ShowBudgetTotals(Program& program) {
  Console& console = program.console;
  BudgetSums sums = SumBudget(program.data);
  console.Select(ColourRole::Reverse);
  console.DrawPopupBox(kBoxColumn, kBoxRow, kBoxWidth, kBoxHeight);
  console.Write(kTitleColumn, kTitleRow, "Budget Totals");
  for (int k = 1; k <= kBudgetMonths; ++k)
    DrawMonth(console, program.data.YearStartMonth, k, sums.month[k]);
  console.Write(kYearColumn, kYearRow, "Yearly Total: " + PoundCell(sums.year, kYearDigits));
  console.Select(ColourRole::Normal);
  console.ShowStatus("Press The Space Bar To Continue...");
  console.WaitForSpace();
}

}  // namespace cw
