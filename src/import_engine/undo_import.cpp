/*
 * Undoes the latest import into one account. UndoLastImport first checks through RefuseUndo that
 * the imported and matched entries still stand as the import left them. It then writes an intent
 * note, saves the kept imports without this import, and only then lets CarryOut change the ledger.
 * The serial shared by the note and the kept file decides what a stop means: InterruptedUndo
 * finishes the work when the two agree and leaves the ledger alone otherwise. CarryOut may
 * therefore run twice over the same note, and its steps must allow for that.
 */
#include "import_engine/undo_import.h"

#include <algorithm>
#include <optional>

#include "calendar/dates.h"
#include "console/field_editor.h"
#include "files/accounts_file.h"
#include "files/data_set_lock.h"
#include "files/file_state.h"
#include "files/intent_note.h"
#include "files/kept_imports.h"
#include "files/ledger_store.h"
#include "import_engine/apply_import.h"

namespace cw {
namespace {

// Named by the serial the kept file carries once saved without the import: that save is
// the moment of the undo. The slots leave the list, the records lose the mark.
struct UndoNote {
  long long serial = 0;
  int account = 0, countBefore = 0, countAfter = 0;
  // Slots count from 1 within the account, while records are ledger record numbers as RecordNumber
  // gives them.
  std::vector<int> slots, records;
};

// U serial account countBefore countAfter, then a byte per slot: what the undo does to it
constexpr NoteKind kUndoNote{'U', 4, kEntriesPerAccount};
// Separate bits, tested with &, so one byte could carry both.
constexpr char kRemoved = 1, kUnmarked = 2;

void NoteUndo(FileState& program, const UndoNote& note) {
  // UndoNoteOf reads these four numbers back by index, so their order has to stay the same in both
  // places.
  IntentNote intent{{note.serial, note.account, note.countBefore, note.countAfter},
                    std::string(kEntriesPerAccount, '\0')};
  for (int slot : note.slots) intent.bytes[slot - 1] |= kRemoved;
  // Taking off the record of slot 1 gives a zero-based byte: slot 5 lands on byte 4, which
  // UndoNoteOf turns back into slot 5.
  for (int record : note.records) intent.bytes[record - RecordNumber(note.account, 1)] |= kUnmarked;
  NoteIntent(program, kUndoNote, intent);
}

// The slots to remove in the order the account lists them, so that an undo made again
// removes them in the same order.
std::optional<UndoNote> UndoNoteOf(FileState& program, const IntentNote& intent) {
  long long account = intent.numbers[1], before = intent.numbers[2], after = intent.numbers[3];
  // The ranges are checked while the numbers are still long long, before the casts to int and
  // before the account is used to read an order.
  if (account < 1 || account > program.data.AccountCount || after < 0 || after > before ||
      before > kEntriesPerAccount)
    return std::nullopt;
  UndoNote note{intent.numbers[0],
                static_cast<int>(account),
                static_cast<int>(before),
                static_cast<int>(after),
                {},
                {}};
  AccountOrder order = ReadAccountOrder(program, note.account);
  // Free positions are walked too, because a CarryOut that was cut short may already have moved
  // the removed slots past countAfter.
  for (int p = 1; p <= kEntriesPerAccount; ++p)
    if (intent.bytes[order[p] - 1] & kRemoved) note.slots.push_back(order[p]);
  for (int slot = 1; slot <= kEntriesPerAccount; ++slot)
    if (intent.bytes[slot - 1] & kUnmarked)
      note.records.push_back(RecordNumber(note.account, slot));
  // The flags must agree with the counts: 40 entries before and 37 after need exactly three
  // removed slots.
  if (static_cast<int>(note.slots.size()) != before - after) return std::nullopt;
  return note;
}

LedgerEntry Decoded(const std::uint8_t* bytes) {
  LedgerEntry entry;
  DecodeEntry(bytes, entry);
  return entry;
}

// Amounts are compared exactly, which works here because both entries were decoded from ledger
// records; only the mark may be replaced beforehand, in Changed.
bool Same(const LedgerEntry& a, const LedgerEntry& b) {
  return a.date == b.date && a.type == b.type && a.mark == b.mark &&
         a.description == b.description && a.amount == b.amount;
}

// Why an entry is no longer as the import left it; not refused when it is.
UndoRefusal Changed(FileState& program, int account, const std::vector<int>& listed,
                    const ImportedEntry& imported) {
  LedgerEntry left = Decoded(imported.record.data());
  UndoRefusal refusal{true, left.date, left.description, "Deleted"};
  // A slot that is no longer among the account's listed positions counts as deleted, whatever its
  // record still holds.
  if (std::find(listed.begin(), listed.end(), imported.slot) == listed.end()) return refusal;
  LedgerEntry now = Decoded(program.ledger.entries.Record(RecordNumber(account, imported.slot)));
  if (Same(now, left)) return {};
  bool unreconciled = IsReconciled(left) && !IsReconciled(now);
  // With the mark put back, a second comparison shows whether it was the only difference. An entry
  // that lost its mark and also got a new amount is reported as "Changed".
  now.mark = left.mark;
  refusal.since = unreconciled && Same(now, left) ? "Unreconciled" : "Changed";
  return refusal;
}

// The listed slots taken out of positions 1..countBefore and put first among the free ones,
// in the order listed: done again it gives the same order.
AccountOrder WithoutSlots(const AccountOrder& order, const UndoNote& note) {
  auto listed = [&](int slot) {
    return std::find(note.slots.begin(), note.slots.end(), slot) != note.slots.end();
  };
  // With the order 4, 7, 2, 9, 5, countBefore 4 and slots 7 and 9, the result is 4, 2, 7, 9, 5.
  // Running it on that result gives the same order again. Positions start at 1, so index 0 is left
  // as it is.
  AccountOrder result{};
  int at = 1;
  for (int p = 1; p <= note.countBefore; ++p)
    if (!listed(order[p])) result[at++] = order[p];
  for (int slot : note.slots) result[at++] = slot;
  for (int p = note.countBefore + 1; p <= kEntriesPerAccount; ++p)
    if (!listed(order[p])) result[at++] = order[p];
  return result;
}

// Every write of the undo; each can be made again with the same result.
void CarryOut(FileState& program, const UndoNote& note) {
  const int account = note.account;
  AccountOrder order = ReadAccountOrder(program, account);
  WriteAccountOrder(program, account, WithoutSlots(order, note));
  // The count is set from the note rather than lowered, so a repeat arrives at the same number.
  program.data.entryCount[account] = note.countAfter;
  for (int slot : note.slots) {
    int record = RecordNumber(account, slot);
    // Read before the blank entry overwrites the record, since AdjustBalance needs the old entry.
    LedgerEntry removed = Decoded(program.ledger.entries.Record(record));
    if (WriteEntryAt(program, record, LedgerEntry{}))
      AdjustBalance(program, account, removed, LedgerEntry{});
  }
  for (int record : note.records) {
    LedgerEntry before = Decoded(program.ledger.entries.Record(record));
    // A mark already cleared by an earlier run is skipped, so the balance is not adjusted for it
    // twice.
    if (!IsReconciled(before)) continue;
    LedgerEntry after = before;
    after.mark.clear();
    if (WriteEntryAt(program, record, after)) AdjustBalance(program, account, before, after);
  }
  SyncLedgerFiles(program);
}

}  // namespace

std::string UndoRefusal::Text(std::size_t width) const {
  if (date.empty()) return std::string(kNothingToUndo);
  std::string head = "Cannot Undo: " + DateText(date) + " ";
  std::string tail = " Was " + std::string(since);
  std::string named = description;
  // Only the description gives way: at width 60, with a head of 24 and a tail of 12 characters, 24
  // are left for it.
  if (width != std::string::npos && head.size() + named.size() + tail.size() > width)
    named.resize(width > head.size() + tail.size() ? width - head.size() - tail.size() : 0);
  return head + TrimText(named) + tail;
}

UndoRefusal RefuseUndo(FileState& program, int account, const ImportState& kept) {
  const LastImport& last = kept.accounts[account].last;
  // The empty date is what makes Text answer with kNothingToUndo.
  if (!last.Undoable()) return {true, "", "", ""};
  AccountOrder order = ReadAccountOrder(program, account);
  std::vector<int> listed(order.begin() + 1, order.begin() + 1 + program.data.entryCount[account]);
  for (const auto* entries : {&last.added, &last.matched})
    for (const ImportedEntry& imported : *entries)
      if (UndoRefusal why = Changed(program, account, listed, imported)) return why;
  return {};
}

UndoOutcome UndoLastImport(FileState& program, int account, ImportState& kept) {
  UndoOutcome outcome;
  outcome.refusal = RefuseUndo(program, account, kept);
  if (outcome.refusal) return outcome;
  const LastImport& last = kept.accounts[account].last;
  // If the kept serial is 12, both the note and the file to be saved carry 13. A stop before the
  // save leaves 12 on disk, and recovery then does nothing.
  UndoNote note{kept.serial + 1,
                account,
                program.data.entryCount[account],
                program.data.entryCount[account] - static_cast<int>(last.added.size()),
                {},
                {}};
  AccountOrder order = ReadAccountOrder(program, account);
  // The outer loop follows the account's order, not that of last.added, so the slots come out as
  // UndoNoteOf would rebuild them.
  for (int p = 1; p <= kEntriesPerAccount; ++p)
    for (const ImportedEntry& e : last.added)
      if (e.slot == order[p]) note.slots.push_back(e.slot);
  // Entries reconciled before the import keep their mark.
  for (const ImportedEntry& e : last.matched)
    if (!e.wasReconciled) note.records.push_back(RecordNumber(account, e.slot));
  // A copy is changed, so a failed save leaves the caller's state as it was.
  ImportState after = kept;
  after.serial = note.serial;
  after.accountCount = program.data.AccountCount;
  after.lastChange = {};
  ForgetLastImport(after.accounts[account]);
  // What the session changed before is on the disk before the note that finishes the undo.
  if (!SyncLedgerFiles(program)) return outcome;
  NoteUndo(program, note);
  // No ledger entry has been touched yet, so a failed save can end the undo here.
  if (!SavedKeptImports(program, after)) {
    ChangeDone(program);
    return outcome;
  }
  // This replaces what `last` refers to; from here on only the note may be used.
  kept = std::move(after);
  CarryOut(program, note);
  ChangeDone(program);
  if (WriteAccountsFile(program, AccountsPath(program.OpenDataPath + program.CurrentFileName),
                        KeptDateLine(program.data)))
    ForgetOutlivedNote(program);
  outcome.done = true;
  outcome.removed = static_cast<int>(note.slots.size());
  outcome.unreconciled = static_cast<int>(note.records.size());
  outcome.reconciledBalance = program.data.Accounts[account].balance;
  return outcome;
}

NoteRecovery InterruptedUndo(FileState& program) {
  return {kUndoNote, [&program](const IntentNote& intent) {
            std::optional<UndoNote> note = UndoNoteOf(program, intent);
            if (!note) return false;
            ImportFileRead kept = LoadKeptImports(program);
            // A different serial means the save that begins the undo did not take place, so the
            // ledger must stay as it is.
            if (!kept.ok || kept.state.serial != note->serial) return false;  // nothing written
            CarryOut(program, *note);
            return true;
          }};
}

}  // namespace cw
