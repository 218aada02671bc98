// The budget list's columns, described once, and the drawing of one budget line in its row.
#pragma once
#include <array>
#include <string>

#include "console/list_frame.h"
#include "model/data_set.h"

namespace cw {

struct Program;

inline constexpr ListCell kBudgetTypeCell{3, 4};
inline constexpr ListCell kBudgetAccountCell{8, 2};
inline constexpr ListCell kBudgetTotalCell{72, 6};
inline constexpr int kBudgetAmountWidth = 4;
// The code a budget line carries when it applies to every account.
inline constexpr std::string_view kAllAccountsCode = "**";

// Financial-year month k (1-12).
constexpr ListCell BudgetMonthCell(int month) { return {5 * month + 7, kBudgetAmountWidth}; }

// Type, account, the twelve months, the total: the list's columns left to right.
inline constexpr std::array<ListCell, kBudgetMonths + 3> kBudgetCells = [] {
  std::array<ListCell, kBudgetMonths + 3> cells{kBudgetTypeCell, kBudgetAccountCell};
  for (int month = 1; month <= kBudgetMonths; ++month) cells[month + 1] = BudgetMonthCell(month);
  cells[kBudgetMonths + 2] = kBudgetTotalCell;
  return cells;
}();

double BudgetLineTotal(const BudgetLine& line);
std::string BudgetTotalText(double total);

// The line at BudgetOrder(position), or blanks over every cell when it is empty.
void DrawBudgetRow(Program& program, int position, int row);
void DrawBudgetRow(Program& program, int position, int row, Attr attr);

}  // namespace cw
