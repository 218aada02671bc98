#include "dataset/open_close.h"

#include <memory>

#include "console/field_editor.h"
#include "dataset/account_deletion.h"
#include "dataset/file_selection.h"
#include "dataset/screen_header.h"
#include "files/accounts_file.h"
#include "files/backup.h"
#include "files/transfer_note.h"
#include "import_engine/apply_import.h"
#include "import_engine/undo_import.h"
#include "program/program.h"

namespace cw {
namespace {

constexpr int kPasswordLabelColumn = 30;
constexpr int kPasswordColumn = 45;
constexpr int kPasswordRow = 13;
constexpr int kPasswordAttempts = 3;
constexpr int kWorkTop = 6, kWorkBottom = 24;
constexpr std::string_view kSavingText = "Saving Information... Please Wait";

// Releases the lock of a data set whose opening did not get through, however it ended.
class LockUntilOpened {
 public:
  explicit LockUntilOpened(Program& program) : program_(program) {}
  ~LockUntilOpened() {
    if (!opened_) UnlockDataSet(program_);
  }
  void Opened() { opened_ = true; }

 private:
  Program& program_;
  bool opened_ = false;
};

// Locked and loaded into `data`, with the ledger files open; false leaves nothing open
// and the program's tables as they were.
bool LoadDataSet(Program& program, const std::string& stem, DataSet& data) {
  LockResult lock = LockDataSet(program, stem);
  if (lock == LockResult::InUse) program.console.PressSpaceToContinue(kFileInUseText);
  if (lock != LockResult::Locked) return false;
  LockUntilOpened unlock(program);
  if (!ReadWholeAccountsFile(program, stem, data, LoadMode::Open)) return false;
  AskForPassword(program, data.FilePassword);
  program.console.ShowWorkStatus(kLoadingText);
  if (!LedgerFilesExist(program, stem)) return false;
  LedgerOpening ledger = OpenLedgerFiles(program, stem);
  if (!ledger.damage.empty()) program.console.PressSpaceToContinue(ledger.damage);
  if (!ledger) return false;
  unlock.Opened();
  return true;
}

}  // namespace

bool LedgerFilesExist(Program& program, const std::string& stem) {
  if (!FileExists(program, stem + std::string(kLedgerExtension))) {
    program.console.PressSpaceToContinue(kLedgerMissing);
    return false;
  }
  if (!FileExists(program, stem + std::string(kIndexExtension))) {
    program.console.PressSpaceToContinue(kIndexMissing);
    return false;
  }
  return true;
}

void MendDataSet(Program& program, const std::string& stem) {
  bool recovered = RecoverInterruptedChange(
      program, {InterruptedImport(program), InterruptedDateOrder(program),
                InterruptedUndo(program), InterruptedTransfer(program),
                InterruptedDeletion(program)});
  bool mended = MendInterruptedChanges(program);
  if ((recovered || mended) &&
      WriteAccountsFile(program, AccountsPath(stem), program.data.LastUpdateDate))
    ForgetOutlivedNote(program);
}

bool ReadWholeAccountsFile(Program& program, const std::string& stem, DataSet& data,
                           LoadMode mode) {
  std::string bytes;
  if (!ReadAccountsFile(program, AccountsPath(stem), bytes)) return false;
  if (LoadAccountsFile(bytes, data, mode) == LoadStatus::Loaded) return true;
  program.console.PressSpaceToContinue(kFileDamagedText);
  return false;
}

void AskForPassword(Program& program, const std::string& password) {
  if (password.empty()) return;
  Console& console = program.console;
  console.Write(kPasswordLabelColumn, kPasswordRow, "Enter Password:");
  for (int attempt = 1; attempt <= kPasswordAttempts; ++attempt)
    if (ReadPassword(console, kPasswordColumn, kPasswordRow) == password) return;
  throw ProgramEnding{EndingCause::WrongPasswords};
}

bool FindAccountsFile(Program& program, const std::string& stem) {
  if (!FileExists(program, AccountsPath(stem))) {
    program.console.PressSpaceToContinue(kFileMissingText);
    return false;
  }
  program.console.ClearWindow(1, kWorkTop, kScreenColumns, kWorkBottom);
  return true;
}

bool OpenDataSetFiles(Program& program) {
  DrawScreenHeader(program, "Open File");
  std::string name = EnterFilename(program);
  if (name.empty()) return false;
  // Held apart from DataPath, which a path error on the way empties.
  std::string directory = program.DataPath;
  std::string stem = directory + name;
  if (!FindAccountsFile(program, stem)) return false;
  auto loaded = std::make_unique<DataSet>();
  if (!LoadDataSet(program, stem, *loaded)) return false;
  bool interrupted = MarkDataSetInUse(program);
  program.data = std::move(*loaded);
  program.CurrentFileName = name;
  program.OpenDataPath = OpenSetDirectory(directory);
  program.FileOpen = 1;
  // Mended first: a copy is put back without the lock file, so it must be whole by itself.
  if (interrupted) MendDataSet(program, stem);
  if (!BackUpDataSet(program, directory, name))
    program.console.PressSpaceToContinue(kBackupFailedText);
  return true;
}

bool SaveOpenDataSet(Program& program) {
  // The ledger records reach the disk before an accounts file that counts them.
  if (!SyncLedgerFiles(program)) return false;
  DateKey dateLine = SavedUpdateDate(program.data, program.WorkingDate);
  if (!WriteAccountsFile(program, AccountsPath(OpenDataSetStem(program)), dateLine))
    return false;
  ForgetOutlivedNote(program);
  return true;
}

void SaveAndCloseDataSet(Program& program) {
  program.console.ShowWorkStatus(kSavingText);
  // Ignore after a failed write keeps the previous file whole; the close goes on, and the
  // next open mends what may disagree.
  if (SaveOpenDataSet(program)) MarkDataSetClosed(program);
  CloseLedgerFiles(program);
  UnlockDataSet(program);
  ResetDataSet(program);
}

}  // namespace cw
