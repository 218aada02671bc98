// What was imported into each account (bank ids, counted content keys, the entries an
// import made or matched) and each account's CSV layout: the NAME.IMP file.
#pragma once
#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/data_set.h"
#include "model/ledger_entry.h"
#include "statements/csv_layout.h"

namespace cw {

inline constexpr std::string_view kImportFileDamaged = "Import Record File Is Damaged";

// Upper-cased (a-z only), runs of blanks as one, no blank at either end.
std::string NormalisedDescription(std::string_view description);

// A line's content: its date, amount to the penny and description compared upper-cased
// with runs of blanks as one. Keys order and compare as their text.
std::string ContentKey(std::string_view date, double amount, std::string_view description);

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
  bool Empty() const { return added.empty() && matched.empty(); }
  bool operator==(const LastImport&) const = default;
};

struct AccountImports {
  std::set<std::string> ids;
  std::map<std::string, int> keys;     // content key -> how many lines had it
  std::map<std::string, int> entries;  // entries made or matched, by content key, counted
  std::optional<CsvLayout> layout;
  LastImport last;

  bool Empty() const {
    return ids.empty() && keys.empty() && entries.empty() && !layout && last.Empty();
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

struct ImportState {
  std::array<AccountImports, kMaxAccounts + 1> accounts{};  // by account slot; 0 unused
  long long serial = 0;  // counts the imports saved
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

}  // namespace cw
