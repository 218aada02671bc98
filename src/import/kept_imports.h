// NAME.IMP beside the open data set: read at import time, saved crash-safely as NAME.CW is.
#pragma once
#include <string>

#include "files/kept_imports_name.h"
#include "statements/import_keys.h"

namespace cw {

struct FileState;

// A missing file is an empty state; a damaged one is refused with its message.
ImportFileRead LoadKeptImports(FileState& program);
// The same for the file at `path`, kept for a set of `accountCount` accounts.
ImportFileRead LoadKeptImportsAt(FileState& program, const std::string& path, int accountCount);
// False when the user chose Ignore.
bool SaveKeptImports(FileState& program, const ImportState& state);
std::string KeptImportsPath(FileState& program);
// The same, but a save given up after its rename (only the directory sync failed) has
// happened all the same.
bool SavedKeptImports(FileState& program, const ImportState& state);

// Account deletion, before its first step: the file is made to count the set's accounts, so
// that the move of its slots below happens once however often the deletion is resumed.
void CountKeptImportAccounts(FileState& program);
// The deleted account's imports dropped and the later slots moved down, unless done already.
void DropKeptImportAccount(FileState& program, int deleted, int countBefore);

}  // namespace cw
