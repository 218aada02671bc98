// Deleting an account: every later account moves down one place, in the tables and in
// both ledger files, region by region. The progress is noted in the lock file, so that a
// deletion cut short is finished by the next open instead of leaving regions that belong
// to no account or to the wrong one.
#pragma once
#include "files/intent_note.h"

namespace cw {

struct Program;

// Deletes account `deleted` (1..AccountCount) everywhere and saves the accounts file.
void DeleteAccountEverywhere(Program& program, int deleted);

// Finishes a deletion that the lock file notes as underway, in the tables as loaded from
// the accounts file that still holds the account; true when one was finished (not saved).
NoteRecovery InterruptedDeletion(Program& program);
// The same when no other change can be underway (the program ending from a screen): any
// other note is dropped.
bool FinishInterruptedDeletion(Program& program);

}  // namespace cw
