// The Add/Amend Budget screen: the budget lines as a scrolling list, typed and amended in
// their rows, sorted by type and totalled when the screen is left.
#pragma once

namespace cw {

struct Program;

void AddAmendBudget(Program& program);

// The body from list position first on row 10 to last, stopping after BudgetCount.
void RedrawBudgetPage(Program& program, int first, int last);
// The body moves up one row and the line at position is drawn on row 22; Down, on row 10.
void ScrollBudgetUp(Program& program, int position);
void ScrollBudgetDown(Program& program, int position);

}  // namespace cw
