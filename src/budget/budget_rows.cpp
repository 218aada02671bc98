/*
 * Turns a list position into a slot through BudgetOrder and draws that line's cells, with the
 * total worked out afresh from the months at each drawing.
 */
#include "budget/budget_rows.h"

#include "console/number_mask.h"
#include "program/program.h"

namespace cw {

double BudgetLineTotal(const BudgetLine& line) {
  double total = 0;
  for (int month = 1; month <= kBudgetMonths; ++month) total += line.amounts[month];
  return total;
}

std::string BudgetTotalText(double total) {
  return FormatWithMask(total, kBudgetTotalCell.width, 0);
}

void DrawBudgetRow(Program& program, int position, int row) {
  DrawBudgetRow(program, position, row, program.console.AttrOf(ColourRole::Normal));
}

void DrawBudgetRow(Program& program, int position, int row, Attr attr) {
  // A position outside the list draws nothing and leaves the row as it was.
  if (position < 1 || position > kMaxBudgetLines) return;
  const BudgetLine& line = program.data.Budget[program.data.BudgetOrder[position]];
  bool empty = line.typeCode.empty();
  // A line without a type code counts as empty: its cells are written with empty text, so zero
  // amounts do not show.
  auto cell = [&](ListCell cell, std::string_view text) {
    WriteListCell(program.console, cell, row, empty ? "" : text, attr);
  };
  cell(kBudgetTypeCell, line.typeCode);
  cell(kBudgetAccountCell, line.accountCode);
  for (int month = 1; month <= kBudgetMonths; ++month)
    cell(BudgetMonthCell(month), FormatWithMask(line.amounts[month], kBudgetAmountWidth, 0));
  cell(kBudgetTotalCell, BudgetTotalText(BudgetLineTotal(line)));
}

}  // namespace cw
