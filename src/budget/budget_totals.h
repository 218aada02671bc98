// The Budget Totals window shown over the budget list when it is left: every line's
// amounts summed per financial-year month and over the year.
#pragma once

namespace cw {

struct Program;

// Draws the window and waits for Space.
void ShowBudgetTotals(Program& program);

}  // namespace cw
