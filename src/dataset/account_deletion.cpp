#include "dataset/account_deletion.h"

#include <cstdio>
#include <string>

#include "dataset/open_close.h"
#include "files/data_set_lock.h"
#include "files/kept_imports.h"
#include "files/ledger_store.h"
#include "program/program.h"

namespace cw {
namespace {

struct DeletionProgress {
  int deleted = 0;
  int count = 0;  // AccountCount before the deletion
  int next = 0;   // the next region to move down; count + 1 once all have moved
};

std::string NoteOf(const DeletionProgress& progress) {
  return "D " + std::to_string(progress.deleted) + " " + std::to_string(progress.count) + " " +
         std::to_string(progress.next);
}

bool ReadNote(const std::string& note, DeletionProgress& progress) {
  char end = 0;
  return std::sscanf(note.c_str(), "D %d %d %d%c", &progress.deleted, &progress.count,
                     &progress.next, &end) == 3;
}

bool Applies(const DeletionProgress& progress, const DataSet& data) {
  return progress.count == data.AccountCount && progress.deleted >= 1 &&
         progress.deleted <= progress.count && progress.next > progress.deleted &&
         progress.next <= progress.count + 1;
}

// Each step is noted only once the regions moved before it are on the disk, so a region
// copy is repeated at worst, and repeating one is harmless: its source has not moved yet.
void NoteStep(Program& program, DeletionProgress& progress, int next) {
  SyncLedgerFiles(program);
  progress.next = next;
  NoteChangeUnderway(program, NoteOf(progress));
}

void MoveAccountDown(DataSet& data, int from) {
  data.Accounts[from - 1] = data.Accounts[from];
  data.entryCount[from - 1] = data.entryCount[from];
  data.memo[from - 1] = data.memo[from];
  data.fullWarningGiven[from - 1] = data.fullWarningGiven[from];
}

// The tables change only once every region has moved, so that whatever saves them before
// (a hang-up) still describes the accounts file that the note goes with.
void CompleteDeletion(Program& program, DeletionProgress progress) {
  for (int b = progress.next; b <= progress.count; ++b) {
    NoteStep(program, progress, b);
    MoveRegionDown(program, b);
  }
  NoteStep(program, progress, progress.count + 1);
  DropKeptImportAccount(program, progress.deleted, progress.count);
  DataSet& data = program.data;
  for (int b = progress.deleted + 1; b <= progress.count; ++b) MoveAccountDown(data, b);
  ResetAccountSlots(program, progress.count);
  data.fullWarningGiven[progress.count] = false;
  --data.AccountCount;
  ChangeDone(program);
}

}  // namespace

void DeleteAccountEverywhere(Program& program, int deleted) {
  CountKeptImportAccounts(program);
  CompleteDeletion(program, {deleted, program.data.AccountCount, deleted + 1});
  SaveOpenDataSet(program);
}

bool FinishInterruptedDeletion(Program& program) {
  if (!program.lock.changeUnderway) return false;
  DeletionProgress progress;
  // A note that does not fit this accounts file is left over: its save went through.
  if (!ReadNote(ChangeNote(program), progress) || !Applies(progress, program.data)) {
    ChangeDone(program);
    return false;
  }
  program.ledger.slotOrderAccount = 0;
  CompleteDeletion(program, progress);
  return true;
}

}  // namespace cw
