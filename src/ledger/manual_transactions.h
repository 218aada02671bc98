// The manual transactions screen: one account's entries in the 13-row list, added,
// amended, deleted, paged and sorted in place.
#pragma once

namespace cw {

struct Program;

void ManualTransactionsScreen(Program& program);

// The list moves by one row; called after the cursor position has moved past the
// bottom row (down) or the top row (up) to `cursor`.
void ScrollLedgerDown(Program& program, int account, int cursor);
void ScrollLedgerUp(Program& program, int account, int cursor);

}  // namespace cw
