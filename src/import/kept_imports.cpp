/*
 * Reads and saves the import state kept beside the open data set, and keeps its account count in
 * step when an account is deleted. A failed read comes back from LoadKeptImportsAt as a result
 * with a message, and the deletion helpers then leave the file alone. The serial and the account
 * count in the state tell whether a step has happened already.
 */
#include "import/kept_imports.h"

#include "device/device_guard.h"
#include "device/device_io.h"
#include "device/file_probe.h"
#include "files/file_state.h"
#include "files/safe_save.h"

namespace cw {

constexpr std::size_t kLargestKeptFile = 64 * 1024 * 1024;

std::string KeptImportsPath(FileState& program) {
  return ImportPath(program.OpenDataPath + program.CurrentFileName);
}

ImportFileRead LoadKeptImports(FileState& program) {
  return LoadKeptImportsAt(program, KeptImportsPath(program), program.data.AccountCount);
}

ImportFileRead LoadKeptImportsAt(FileState& program, const std::string& path, int accountCount) {
  ImportFileRead read;
  read.ok = true;
  read.state.accountCount = accountCount;
  if (!FileExists(program, path)) return read;
  std::string bytes;
  if (!RunGuarded(program, [&] {
        // One byte more than the limit is asked for, so that a file over it can be told from one
        // exactly at it.
        bytes = ReadWholeFile(*program.services.device, path, kLargestKeptFile + 1);
      })) {
    read.ok = false;
    read.message = std::string(kImportFileDamaged);
    return read;
  }
  if (bytes.size() > kLargestKeptFile) {
    read.ok = false;
    read.message = std::string(kImportFileDamaged);
    return read;
  }
  read = ParseImportFile(bytes);
  // Kept for more accounts than the set has: a copy from before an account was deleted.
  if (read && read.state.accountCount > accountCount) {
    read.ok = false;
    read.message = std::string(kImportFileDamaged);
  }
  return read;
}

bool SaveKeptImports(FileState& program, const ImportState& state) {
  return SaveFileSafely(program, KeptImportsPath(program), ImportFileText(state));
}

bool SavedKeptImports(FileState& program, const ImportState& state) {
  if (SaveKeptImports(program, state)) return true;
  ImportFileRead onDisk = LoadKeptImports(program);
  // This proves the save only if its serial is new: with the old one reused, the earlier file
  // would pass for it.
  return onDisk && onDisk.state.serial == state.serial;
}

void CountKeptImportAccounts(FileState& program) {
  if (!FileExists(program, KeptImportsPath(program))) return;
  ImportFileRead kept = LoadKeptImports(program);
  if (!kept || kept.state.accountCount == program.data.AccountCount) return;
  kept.state.accountCount = program.data.AccountCount;
  SaveKeptImports(program, kept.state);
}

void DropKeptImportAccount(FileState& program, int deleted, int countBefore) {
  if (!FileExists(program, KeptImportsPath(program))) return;
  // Must run before AccountCount falls below countBefore, as LoadKeptImports refuses a file
  // counting more accounts than the set.
  ImportFileRead kept = LoadKeptImports(program);
  if (!kept || kept.state.accountCount != countBefore) return;
  DropImportAccount(kept.state, deleted, countBefore);
  kept.state.accountCount = countBefore - 1;
  // Numbers from the deleted account up change their meaning: with 3 deleted, a change on 2 stays
  // and one on 4 is cleared.
  if (kept.state.lastChange.account >= deleted) kept.state.lastChange = {};
  SaveKeptImports(program, kept.state);
}

}  // namespace cw
