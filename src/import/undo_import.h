// Takes back the last import into an account: the entries it added removed, the marks it
// set cleared, the order, count and balance as before it, and what it kept in NAME.IMP
// dropped. One change under a note in the lock file, whole or absent after a stop.
#pragma once
#include <string>

#include "statements/import_keys.h"

namespace cw {

struct FileState;

inline constexpr std::string_view kNothingToUndo = "No Import Into This Account To Undo";

// Empty when the account's last import can be taken back; otherwise why not, naming the
// entry changed, deleted or unreconciled since.
std::string UndoRefusal(FileState& program, int account, const ImportState& kept);

struct UndoOutcome {
  bool done = false;  // false: refused (`refusal`) or a write the user chose to ignore
  std::string refusal;
  int removed = 0, unreconciled = 0;
  double reconciledBalance = 0;
};

// `kept` is the state read from NAME.IMP; it holds the state without the import afterwards.
UndoOutcome UndoLastImport(FileState& program, int account, ImportState& kept);

// At an open, after a stop: finishes an undo whose note is in the lock file once its kept
// file was saved; true when anything changed.
bool SettleInterruptedUndo(FileState& program);

}  // namespace cw
