// The in-row form that adds or amends one entry, the receiving half of a transfer, and
// the once-per-visit balance warnings.
#pragma once
#include <string_view>

namespace cw {

struct Program;

// 1 when the entry was saved into LedgerPage row `row` (shown on screenRow), 0 when the
// user left the form with Esc. startKey is F1 or the digit that opened the form.
int EditLedgerEntry(Program& program, int screenRow, int row, bool wasTransfer, int startKey,
                    int account, std::string_view statusText);
// Writes the receiving half of the transfer held in page row `row` into `destination`.
void PostTransferPair(Program& program, int row, int account, int destination);
// Warns once when the current balance has left the account's limits; limitWarned records it.
void WarnBalanceLimits(Program& program, int account, int& limitWarned);

}  // namespace cw
