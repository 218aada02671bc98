#include "dataset/account_deletion.h"

#include "dataset/open_close.h"
#include "files/data_set_lock.h"
#include "files/intent_note.h"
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

// D deleted count next
constexpr NoteKind kDeletionNote{'D', 3};

// A note that does not fit this accounts file is left over: its save went through.
std::optional<DeletionProgress> ProgressOf(const IntentNote& note, const DataSet& data) {
  long long deleted = note.numbers[0], count = note.numbers[1], next = note.numbers[2];
  if (count != data.AccountCount || deleted < 1 || deleted > count || next <= deleted ||
      next > count + 1)
    return std::nullopt;
  return DeletionProgress{static_cast<int>(deleted), static_cast<int>(count),
                          static_cast<int>(next)};
}

// Each step is noted only once the regions moved before it are on the disk, so a region
// copy is repeated at worst, and repeating one is harmless: its source has not moved yet.
void NoteStep(Program& program, DeletionProgress& progress, int next) {
  SyncLedgerFiles(program);
  progress.next = next;
  NoteIntent(program, kDeletionNote, {{progress.deleted, progress.count, progress.next}, {}});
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

NoteRecovery InterruptedDeletion(Program& program) {
  return {kDeletionNote, [&program](const IntentNote& note) {
            std::optional<DeletionProgress> progress = ProgressOf(note, program.data);
            if (!progress) return false;
            program.ledger.slotOrderAccount = 0;
            CompleteDeletion(program, *progress);
            return true;
          }};
}

bool FinishInterruptedDeletion(Program& program) {
  return RecoverInterruptedChange(program, {InterruptedDeletion(program)});
}

}  // namespace cw
