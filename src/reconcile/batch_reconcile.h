// Batch reconcile: one account's unreconciled entries in a date range offered one by one;
// each Y marks the entry reconciled in the ledger file at once.
#pragma once

namespace cw {

struct Program;

// Transactions "5".
void BatchReconcile(Program& program);

}  // namespace cw
