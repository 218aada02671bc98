#include "dataset/carry_forward.h"

#include <filesystem>
#include <memory>

#include "dataset/open_close.h"
#include "device/device_guard.h"
#include "files/data_set_lock.h"
#include "files/kept_imports.h"
#include "files/ledger_store.h"
#include "files/safe_save.h"
#include "program/program.h"

namespace cw {
namespace {

// The template's lock, for a reader, from here to the end of the read.
class ReaderLock {
 public:
  ReaderLock(Program& program, const std::string& stem)
      : program_(program), result_(LockDataSetForReading(program, stem, true)) {}
  ~ReaderLock() { UnlockDataSet(program_); }
  ReaderLock(const ReaderLock&) = delete;
  ReaderLock& operator=(const ReaderLock&) = delete;

  // False, after telling the user, when another copy writes the set or it was left part
  // way (reading it then would carry what the next open mends).
  bool Usable() {
    if (result_ == LockResult::InUse || result_ == LockResult::NotOpened) {
      program_.console.PressSpaceToContinue(kFileInUseText);
      return false;
    }
    if (DataSetWasInterrupted(program_)) {
      program_.console.PressSpaceToContinue(kNotClosedProperlyText);
      return false;
    }
    return true;
  }

 private:
  Program& program_;
  LockResult result_;
};

// The template's entry counts stand in the tables while its ledger files are read.
void CollectUnreconciled(Program& program, const DataSet& opened, TemplateCarry& carry) {
  program.data.entryCount = opened.entryCount;
  for (int account = 1; account <= opened.AccountCount; ++account) {
    std::vector<LedgerEntry>& kept = carry.entries[account];
    kept.clear();
    for (int position = 1; position <= opened.entryCount[account]; ++position) {
      LedgerEntryView view = ReadReportEntry(program, account, position);
      if (IsReconciledMark(view.mark)) continue;
      kept.push_back({std::string(view.date), std::string(view.type), std::string(view.mark),
                      std::string(view.description), view.amount});
    }
  }
}

bool ReadLedgerEntries(Program& program, const std::string& stem, const DataSet& opened,
                       TemplateCarry& carry) {
  if (!LedgerFilesExist(program, stem)) return false;
  LedgerOpening ledger = OpenLedgerFiles(program, stem, FileAccess::ReadOnly);
  if (!ledger.damage.empty()) program.console.PressSpaceToContinue(ledger.damage);
  if (!ledger) return false;
  bool read = true;
  try {
    CollectUnreconciled(program, opened, carry);
  } catch (const DamageFound& damage) {
    program.console.PressSpaceToContinue(damage.message);
    read = false;
  }
  CloseLedgerFiles(program);
  program.data.entryCount.fill(0);
  return read;
}

}  // namespace

bool ReadUnreconciledEntries(Program& program, const std::string& stem, TemplateCarry& carry) {
  ReaderLock lock(program, stem);
  if (!lock.Usable()) return false;
  program.console.ShowWorkStatus(kLoadingText);
  // Read again under the lock, so that the balances carried and the entries agree.
  auto opened = std::make_unique<DataSet>();
  if (!ReadWholeAccountsFile(program, stem, *opened, LoadMode::Open) ||
      !ReadWholeAccountsFile(program, stem, program.data, LoadMode::Template))
    return false;
  return ReadLedgerEntries(program, stem, *opened, carry);
}

void ReadKeptImports(Program& program, const std::string& stem, TemplateCarry& carry) {
  ImportFileRead read = LoadKeptImportsAt(program, ImportPath(stem), program.data.AccountCount);
  if (!read) return;
  // The last imports name the template's entries, not the new set's.
  for (AccountImports& account : read.state.accounts) account.last = LastImport{};
  carry.kept = std::move(read.state);
}

bool WriteCarriedEntries(Program& program, const TemplateCarry& carry) {
  HeldAppends appends(program);
  for (int account = 1; account <= program.data.AccountCount; ++account)
    for (const LedgerEntry& entry : carry.entries[account]) appends.Append(account, entry);
  appends.Flush();
  return SyncLedgerFiles(program);
}

bool WriteKeptImports(Program& program, const std::string& stem, const TemplateCarry& carry) {
  std::string path = ImportPath(stem);
  if (carry.kept) return SaveFileSafely(program, path, ImportFileText(*carry.kept));
  // What was imported into a set of the same name is not about this one (a backup has it).
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return true;
}

}  // namespace cw
