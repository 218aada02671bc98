// The budget list's columns and the drawing of one budget line in its row.
#pragma once
#include "console/screen.h"
#include "store/data_set.h"

namespace cw {

struct Program;

inline constexpr int kBudgetTypeColumn = 3, kBudgetTypeWidth = 4;
inline constexpr int kBudgetAccountColumn = 8, kBudgetAccountWidth = 2;
inline constexpr int kBudgetAmountWidth = 4;
inline constexpr int kBudgetTotalColumn = 72, kBudgetTotalWidth = 6;
// The code a budget line carries when it applies to every account.
inline constexpr std::string_view kAllAccountsCode = "**";

// First column of financial-year month k (1-12).
constexpr int BudgetMonthColumn(int month) { return 5 * month + 7; }

double BudgetLineTotal(const BudgetLine& line);
std::string BudgetTotalCell(double total);

// The line at BudgetOrder(position), or blanks over every cell when it is empty.
void DrawBudgetRow(Program& program, int position, int row);
void DrawBudgetRow(Program& program, int position, int row, Attr attr);

}  // namespace cw
