// Sorting an account's entries: only its SlotOrder is permuted, by the one heap sort, so
// entries with equal keys always land alike.
#pragma once

namespace cw {

struct Program;

// Returns the key that ended the prompt: Esc, or "1", "2", "3" for date, type,
// description. The caller saves its page first (the keys come from the ledger file) and
// holds the account's SlotOrder.
int SortLedgerEntries(Program& program, int account);

}  // namespace cw
