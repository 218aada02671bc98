// An entry amended into a transfer changes a record its account already counts and adds
// the receiving half to another account: the mend cannot pair the two, so the amended
// entry's old record is noted in the lock file first, and an open after an interruption
// puts it back unless the save that counts the receiving half went through.
#pragma once
#include "files/intent_note.h"

namespace cw {

struct FileState;
struct LedgerEntry;

// Before the amended record is written: its record number and old contents, and the
// receiving account with its entry count before the receiving half.
void NoteAmendedIntoTransfer(FileState& program, int record, const LedgerEntry& old,
                             int destination, int countBefore);
// At an open: puts the old record back (true) unless the save went through.
NoteRecovery InterruptedTransfer(FileState& program);

}  // namespace cw
