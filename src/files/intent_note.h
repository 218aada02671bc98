// A change of many writes that the mend cannot see notes in the lock file what it is about
// to do, so that an open after an interruption can finish it or take it back. A note is
// one line: the letter of its kind, its whole numbers and, for some kinds, bytes in hex.
//   I serial account countBefore countAfter   an import: import_engine/apply_import
//   I serial account countBefore countAfter BYTES   the same putting its entries in date
//                                             order: BYTES the account's order before
//   U serial account countBefore countAfter BYTES   an import undone: import_engine/undo_import,
//                                             a byte per slot (removed, mark cleared)
//   T record destination countBefore BYTES    a transfer amended in: files/transfer_note
//   D deleted count next                      an account deletion: dataset/account_deletion
// A new kind is a NoteKind beside its change and its NoteRecovery in the open's mend
// (dataset/open_close MendDataSet); a kind that grows keeps a NoteKind for its old shape,
// so that a note an older program left is still read.
#pragma once
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

struct FileState;

struct NoteKind {
  char letter;
  int numbers;    // whole numbers after the letter
  int bytes = 0;  // bytes after the numbers; 0: none
};

struct IntentNote {
  std::vector<long long> numbers;
  std::string bytes;
};

std::string IntentNoteText(const NoteKind& kind, const IntentNote& note);
// The note, when the text has exactly the kind's shape.
std::optional<IntentNote> ReadIntentNote(const NoteKind& kind, std::string_view text);

// Before the change's first write; the note is on the disk when this returns. ChangeDone
// (files/data_set_lock) says when the change is whole in memory.
void NoteIntent(FileState& program, const NoteKind& kind, const IntentNote& note);

struct NoteRecovery {
  NoteKind kind;
  // Finishes the noted change or takes it back; true when it changed anything.
  std::function<bool(const IntentNote&)> recover;
};

// At an open: the note of a change underway, taken as done (ChangeDone) and handed to the
// recovery of the first kind that reads it; a recovery that goes on writing notes its own
// steps again. A note no kind reads belongs to a change that is over. True when a recovery
// changed anything.
bool RecoverInterruptedChange(FileState& program, std::initializer_list<NoteRecovery> recoveries);

}  // namespace cw
