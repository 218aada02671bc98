// An entry amended into a transfer changes a record its account already counts and adds
// the receiving half to another account: the mend cannot pair the two, so the amended
// entry's old record is noted in the lock file first, and an open after an interruption
// puts it back unless the save that counts the receiving half went through.
#pragma once

namespace cw {

struct FileState;
struct LedgerEntry;

// Before the amended record is written: its record number and old contents, and the
// receiving account with its entry count before the receiving half.
void NoteAmendedIntoTransfer(FileState& program, int record, const LedgerEntry& old,
                             int destination, int countBefore);
// At an open: true when the old record was put back (not saved).
bool UndoInterruptedTransfer(FileState& program);

}  // namespace cw
