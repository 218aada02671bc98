#include "files/transfer_note.h"

#include <algorithm>
#include <array>

#include "files/data_set_lock.h"
#include "files/file_state.h"
#include "files/ledger_store.h"

namespace cw {
namespace {

// T record destination countBefore, then the old record.
constexpr NoteKind kTransferNote{'T', 3, kEntryBytes};

// The accounts file still counts the receiving account as before the transfer.
bool Applies(const IntentNote& note, const DataSet& data) {
  long long record = note.numbers[0], destination = note.numbers[1];
  return record >= 1 && record <= kLedgerRecords && destination >= 1 &&
         destination <= data.AccountCount && data.entryCount[destination] == note.numbers[2];
}

bool PutBackOldRecord(FileState& program, const IntentNote& note) {
  if (!Applies(note, program.data)) return false;
  std::array<std::uint8_t, kEntryBytes> bytes{};
  std::copy(note.bytes.begin(), note.bytes.end(), bytes.begin());
  LedgerEntry old;
  DecodeEntry(bytes.data(), old);
  WriteEntryAt(program, static_cast<int>(note.numbers[0]), old);
  return true;
}

}  // namespace

void NoteAmendedIntoTransfer(FileState& program, int record, const LedgerEntry& old,
                             int destination, int countBefore) {
  std::array<std::uint8_t, kEntryBytes> bytes{};
  EncodeEntry(old, bytes.data());
  NoteIntent(program, kTransferNote,
             {{record, destination, countBefore}, std::string(bytes.begin(), bytes.end())});
  // Whole in memory: the save that follows takes the note away.
  ChangeDone(program);
}

NoteRecovery InterruptedTransfer(FileState& program) {
  return {kTransferNote,
          [&program](const IntentNote& note) { return PutBackOldRecord(program, note); }};
}

}  // namespace cw
