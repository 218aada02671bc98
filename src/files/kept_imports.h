// NAME.IMP beside the data set: what was imported into each account (bank ids, counted
// content keys, the entries an import made or matched) and each account's CSV layout, as
// text, read at import time and saved crash-safely as NAME.CW is. Backups copy it with
// the set.
#pragma once
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/csv_layout.h"
#include "model/data_set.h"
#include "model/ledger_entry.h"

namespace cw {

struct FileState;

inline constexpr std::string_view kImportExtension = ".IMP";
inline constexpr std::string_view kImportFileDamaged = "Import Record File Is Damaged";

inline std::string ImportPath(const std::string& stem) {
  return stem + std::string(kImportExtension);
}

// An entry the last import made or matched, by its slot in the account's region (slots
// stay where they are until the account's region itself moves).
struct ImportedEntry {
  int slot = 0;
  bool wasReconciled = false;  // a matched entry's mark before the import
  std::array<std::uint8_t, kEntryBytes> record{};  // as the import left it
  bool operator==(const ImportedEntry&) const = default;
};

// What the account's last import added to the kept file and the ledger, so that it can be
// taken back.
struct LastImport {
  std::set<std::string> ids;
  std::map<std::string, int> keys, entries;
  std::vector<ImportedEntry> added, matched;
  bool Undoable() const { return !added.empty() || !matched.empty(); }
  bool operator==(const LastImport&) const = default;
};

struct AccountImports {
  std::set<std::string> ids;
  std::map<std::string, int> keys;     // content key -> how many lines had it
  std::map<std::string, int> entries;  // entries made or matched, by content key, counted
  std::optional<CsvLayout> layout;
  LastImport last;

  bool Empty() const {
    return ids.empty() && keys.empty() && entries.empty() && !layout && last == LastImport{};
  }
  bool operator==(const AccountImports&) const = default;
};

// The import that last wrote the file: an open after a stop finishes it when the note in
// the lock file names this serial.
struct ImportChange {
  long long serial = 0;
  int account = 0;
  int countAfter = 0;
  std::vector<int> reconciled;  // ledger records the import reconciles
  bool operator==(const ImportChange&) const = default;
};

// A line whose description contains the words takes the type. Kept as typed (code page);
// compared normalised.
struct ImportRule {
  std::string words;
  std::string type;
  bool operator==(const ImportRule&) const = default;
};
inline constexpr int kMaxImportRules = 200;
inline constexpr int kRuleWordsWidth = kDescriptionWidth;

struct ImportState {
  std::array<AccountImports, kMaxAccounts + 1> accounts{};  // by account slot; 0 unused
  std::vector<ImportRule> rules;  // the set's, in the order the user keeps them
  long long serial = 0;           // counts the imports saved
  int accountCount = 0;  // the data set's accounts when saved, so a deletion moves slots once
  ImportChange lastChange;
  bool operator==(const ImportState&) const = default;
};

struct ImportFileRead {
  bool ok = false;
  ImportState state;
  std::string message;
  int errorLine = 0;
  explicit operator bool() const { return ok; }
};

std::string ImportFileText(const ImportState& state);
// The whole file or nothing; an empty text is an empty state.
ImportFileRead ParseImportFile(std::string_view text);

// The last import's ids, keys and entry records taken out of the account's; `last` emptied.
void ForgetLastImport(AccountImports& imports);

// Account deletion: the slots above `account` move down one, the last is emptied.
void DropImportAccount(ImportState& state, int account, int accountCount);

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
