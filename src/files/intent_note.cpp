/*
 * Turns notes into text and back, and runs the recovery that fits a note found at an open. The
 * writer and the reader share a NoteKind, which fixes the letter, the count of numbers and the
 * count of bytes. IntentNoteText trusts its caller to match that shape; ReadIntentNote checks all
 * of it.
 */
#include "files/intent_note.h"

#include <charconv>

#include "files/data_set_lock.h"
#include "files/file_state.h"
#include "text/hex_text.h"

namespace cw {
namespace {

// A blank and then a number as std::to_string writes it, from `at`; `at` moves past them.
std::optional<long long> NumberAt(std::string_view text, std::size_t& at) {
  if (at + 1 >= text.size() || text[at] != ' ' || text[at + 1] < '0' || text[at + 1] > '9')
    return std::nullopt;
  long long value = 0;
  const char* start = text.data() + at + 1;
  auto [past, error] = std::from_chars(start, text.data() + text.size(), value);
  // Refuses a leading zero, as std::to_string writes none: " 7" and " 0" are read, " 07" is not.
  if (error != std::errc{} || (*start == '0' && past - start > 1)) return std::nullopt;
  at = static_cast<std::size_t>(past - text.data());
  return value;
}

}  // namespace

std::string IntentNoteText(const NoteKind& kind, const IntentNote& note) {
  std::string text(1, kind.letter);
  for (long long number : note.numbers) text += ' ' + std::to_string(number);
  if (kind.bytes > 0) text += ' ' + HexText(note.bytes, HexLetters::Capital);
  return text;
}

std::optional<IntentNote> ReadIntentNote(const NoteKind& kind, std::string_view text) {
  if (text.empty() || text[0] != kind.letter) return std::nullopt;
  IntentNote note;
  std::size_t at = 1;
  for (int i = 0; i < kind.numbers; ++i) {
    std::optional<long long> number = NumberAt(text, at);
    if (!number) return std::nullopt;
    note.numbers.push_back(*number);
  }
  if (kind.bytes > 0) {
    std::string_view hex = text.substr(at);
    // For 3 bytes the rest must be 7 characters: a blank and six hex digits.
    if (hex.size() != 1 + 2 * static_cast<std::size_t>(kind.bytes) || hex[0] != ' ')
      return std::nullopt;
    std::optional<std::string> bytes = BytesOfHex(hex.substr(1), HexLetters::Capital);
    if (!bytes) return std::nullopt;
    note.bytes = std::move(*bytes);
  } else if (at != text.size()) {
    return std::nullopt;
  }
  return note;
}

void NoteIntent(FileState& program, const NoteKind& kind, const IntentNote& note) {
  NoteChangeUnderway(program, IntentNoteText(kind, note));
}

bool RecoverInterruptedChange(FileState& program, std::initializer_list<NoteRecovery> recoveries) {
  if (!program.lock.changeUnderway) return false;
  std::string text = ChangeNote(program);
  // The text must be read first, since ChangeNote returns nothing once ChangeDone has run.
  // ChangeDone comes before the recovery, which may note a change of its own.
  ChangeDone(program);
  for (const NoteRecovery& recovery : recoveries)
    if (std::optional<IntentNote> note = ReadIntentNote(recovery.kind, text))
      return recovery.recover(*note);
  return false;
}

}  // namespace cw
