/*
 * Writes and reads back the lock-file note that lets an amendment into a transfer be undone.
 * NoteAmendedIntoTransfer puts the old record as hex text behind three numbers.
 * UndoInterruptedTransfer parses that text, compares the receiving account's entry count with the
 * noted one and, if they agree, writes the old record back. The account counts must be loaded
 * before it runs.
 */
#include "files/transfer_note.h"

#include <array>
#include <cstdio>
#include <string>

#include "files/data_set_lock.h"
#include "files/file_state.h"
#include "files/ledger_store.h"

namespace cw {
namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

struct TransferNote {
  int record = 0, destination = 0, countBefore = 0;
  std::array<std::uint8_t, kEntryBytes> old{};
};

std::string NoteOf(const TransferNote& note) {
  std::string text = "T " + std::to_string(note.record) + " " + std::to_string(note.destination) +
                     " " + std::to_string(note.countBefore) + " ";
  for (std::uint8_t byte : note.old) {
    text += kHexDigits[byte >> 4];
    text += kHexDigits[byte & 0xF];
  }
  return text;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ReadNote(const std::string& text, TransferNote& note) {
  int used = 0;
  // %n stores how many characters were consumed without adding to the result of 3. For "T 12 3 40
  // " that is 10, so the text must be exactly 10 characters plus two hex digits per entry byte.
  if (std::sscanf(text.c_str(), "T %d %d %d %n", &note.record, &note.destination,
                  &note.countBefore, &used) != 3 ||
      text.size() != static_cast<std::size_t>(used) + 2 * kEntryBytes)
    return false;
  for (int i = 0; i < kEntryBytes; ++i) {
    int high = HexValue(text[used + 2 * i]), low = HexValue(text[used + 2 * i + 1]);
    if (high < 0 || low < 0) return false;
    note.old[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return true;
}

// The accounts file still counts the receiving account as before the transfer.
bool Applies(const TransferNote& note, const DataSet& data) {
  // With countBefore 40, a count of 41 means the receiving half was saved and the amendment
  // stands. The range tests come first because destination indexes entryCount.
  return note.record >= 1 && note.record <= kLedgerRecords && note.destination >= 1 &&
         note.destination <= data.AccountCount &&
         data.entryCount[note.destination] == note.countBefore;
}

}  // namespace

void NoteAmendedIntoTransfer(FileState& program, int record, const LedgerEntry& old,
                             int destination, int countBefore) {
  TransferNote note{record, destination, countBefore, {}};
  EncodeEntry(old, note.old.data());
  NoteChangeUnderway(program, NoteOf(note));
  // Whole in memory: the save that follows takes the note away.
  ChangeDone(program);
}

bool UndoInterruptedTransfer(FileState& program) {
  if (!program.lock.changeUnderway) return false;
  TransferNote note;
  if (!ReadNote(ChangeNote(program), note)) return false;  // another change's note
  // From here the note is known to be a transfer's and is settled whether or not it still applies.
  ChangeDone(program);
  if (!Applies(note, program.data)) return false;
  LedgerEntry old;
  DecodeEntry(note.old.data(), old);
  WriteEntryAt(program, note.record, old);
  return true;
}

}  // namespace cw
