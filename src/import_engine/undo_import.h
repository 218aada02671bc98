// Takes back the last import into an account: the entries it added removed, the marks it
// set cleared, the order, count and balance as before it, and what it kept in NAME.IMP
// dropped. One change under a note in the lock file, whole or absent after a stop.
#pragma once
#include <string>

#include "files/intent_note.h"
#include "files/kept_imports.h"

namespace cw {

struct FileState;

inline constexpr std::string_view kNothingToUndo = "No Import Into This Account To Undo";

// Why the account's last import cannot be taken back: nothing to undo, or an entry it made
// or matched changed, deleted or unreconciled since.
struct UndoRefusal {
  bool refused = false;
  std::string date, description;  // the entry as the import left it; none: nothing to undo
  std::string_view since;         // "Changed", "Deleted", "Unreconciled"
  // The message, the description cut so that it takes at most `width` characters.
  std::string Text(std::size_t width = std::string::npos) const;
  explicit operator bool() const { return refused; }
};

UndoRefusal RefuseUndo(FileState& program, int account, const ImportState& kept);

struct UndoOutcome {
  bool done = false;  // false: refused (`refusal`) or a write the user chose to ignore
  UndoRefusal refusal;
  int removed = 0, unreconciled = 0;
  double reconciledBalance = 0;
};

// `kept` is the state read from NAME.IMP; it holds the state without the import afterwards.
UndoOutcome UndoLastImport(FileState& program, int account, ImportState& kept);

// At an open, before the mend: finishes an undo whose note is in the lock file once its kept
// file was saved.
NoteRecovery InterruptedUndo(FileState& program);

}  // namespace cw
