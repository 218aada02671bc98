#include "budget/budget_rows.h"

#include "console/number_mask.h"
#include "console/text_fit.h"
#include "store/program.h"

namespace cw {

double BudgetLineTotal(const BudgetLine& line) {
  double total = 0;
  for (int month = 1; month <= kBudgetMonths; ++month) total += line.amounts[month];
  return total;
}

std::string BudgetTotalCell(double total) { return FormatWithMask(total, kBudgetTotalWidth, 0); }

void DrawBudgetRow(Program& program, int position, int row) {
  DrawBudgetRow(program, position, row, program.console.AttrOf(ColourRole::Normal));
}

void DrawBudgetRow(Program& program, int position, int row, Attr attr) {
  if (position < 1 || position > kMaxBudgetLines) return;
  const BudgetLine& line = program.data.Budget[program.data.BudgetOrder[position]];
  Screen& screen = program.console.screen();
  bool empty = line.typeCode.empty();
  auto cell = [&](int column, std::string_view text, int width) {
    screen.Write(column, row, FitText(empty ? "" : text, width), attr);
  };
  cell(kBudgetTypeColumn, line.typeCode, kBudgetTypeWidth);
  cell(kBudgetAccountColumn, line.accountCode, kBudgetAccountWidth);
  for (int month = 1; month <= kBudgetMonths; ++month)
    cell(BudgetMonthColumn(month), FormatWithMask(line.amounts[month], kBudgetAmountWidth, 0),
         kBudgetAmountWidth);
  cell(kBudgetTotalColumn, BudgetTotalCell(BudgetLineTotal(line)), kBudgetTotalWidth);
}

}  // namespace cw
