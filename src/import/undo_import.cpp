/*
 * Takes the last import into an account back out of the ledger as one change that can be finished
 * after a stop. UndoLastImport first checks through RefuseUndo that the entries are as the import
 * left them, then writes a note, saves the kept file under a new serial, and only then lets
 * CarryOut change the ledger. SettleInterruptedUndo reads that note at a later open and runs the
 * same CarryOut if the kept file on disk carries the note's serial. Until that save the undo has
 * changed no entry, so giving up before it leaves nothing to put back.
 */
#include "import/undo_import.h"

#include <algorithm>
#include <sstream>

#include "calendar/dates.h"
#include "console/field_editor.h"

#include "files/accounts_file.h"
#include "files/data_set_lock.h"
#include "files/file_state.h"
#include "files/ledger_store.h"
#include "import/apply_import.h"
#include "files/kept_imports.h"

namespace cw {
namespace {

// Named by the serial the kept file carries once saved without the import: that save is
// the moment of the undo. The slots leave the list, the records lose the mark.
struct UndoNote {
  long long serial = 0;
  int account = 0, countBefore = 0, countAfter = 0;
  // There are countBefore - countAfter slots, which is how ReadNote finds where the records begin;
  // records holds whole record numbers, not slots.
  std::vector<int> slots, records;
};

// With serial 8, account 1, counts 12 and 10, slots 11 and 12 and record 5, the text is "U 8 1 12
// 10 11 12 5".
std::string NoteOf(const UndoNote& note) {
  std::string text = "U " + std::to_string(note.serial) + " " + std::to_string(note.account) +
                     " " + std::to_string(note.countBefore) + " " + std::to_string(note.countAfter);
  for (int slot : note.slots) text += " " + std::to_string(slot);
  for (int record : note.records) text += " " + std::to_string(record);
  return text;
}

bool ReadNote(const std::string& text, UndoNote& note) {
  std::istringstream in(text);
  char kind = 0;
  if (!(in >> kind >> note.serial >> note.account >> note.countBefore >> note.countAfter) ||
      kind != 'U' || note.countAfter < 0 || note.countAfter > note.countBefore ||
      note.countBefore > kEntriesPerAccount)
    return false;
  std::vector<int> numbers;
  for (int number; in >> number;) numbers.push_back(number);
  auto removed = static_cast<std::size_t>(note.countBefore - note.countAfter);
  // The loop ends at the end of the text or at something that does not read as a number; only the
  // first leaves eof set, so a garbled tail refuses the note.
  if (!in.eof() || numbers.size() < removed) return false;
  note.slots.assign(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(removed));
  note.records.assign(numbers.begin() + static_cast<std::ptrdiff_t>(removed), numbers.end());
  return true;
}

LedgerEntry Decoded(const std::uint8_t* bytes) {
  LedgerEntry entry;
  DecodeEntry(bytes, entry);
  return entry;
}

bool Same(const LedgerEntry& a, const LedgerEntry& b) {
  return a.date == b.date && a.type == b.type && a.mark == b.mark &&
         a.description == b.description && a.amount == b.amount;
}

// Why an entry is no longer as the import left it; not refused when it is.
UndoRefusal Changed(FileState& program, int account, const std::vector<int>& listed,
                    const ImportedEntry& imported) {
  LedgerEntry left = Decoded(imported.record.data());
  UndoRefusal refusal{true, left.date, left.description, "Deleted"};
  // A slot missing from the displayed positions is a deleted entry, whatever its record still
  // holds.
  if (std::find(listed.begin(), listed.end(), imported.slot) == listed.end()) return refusal;
  LedgerEntry now = Decoded(program.ledger.entries.Record(RecordNumber(account, imported.slot)));
  if (Same(now, left)) return {};
  bool unreconciled = IsReconciled(left) && !IsReconciled(now);
  // With the import's mark put back, any difference left is in another field: a cleared mark
  // together with a new amount is "Changed", not "Unreconciled".
  now.mark = left.mark;
  refusal.since = unreconciled && Same(now, left) ? "Unreconciled" : "Changed";
  return refusal;
}

// The listed slots taken out of positions 1..countBefore and put first among the free ones,
// in the order listed: done again it gives the same order.
AccountOrder WithoutSlots(const AccountOrder& order, const UndoNote& note) {
  // Five positions 3 1 4 2 5 with slots 4 and 5 listed become 3 1 2 4 5, and a second pass leaves
  // them so.
  AccountOrder result = order;
  int at = 1;
  for (int p = 1; p <= note.countBefore; ++p)
    if (std::find(note.slots.begin(), note.slots.end(), order[p]) == note.slots.end())
      result[at++] = order[p];
  for (int slot : note.slots) result[at++] = slot;
  return result;
}

// Records are numbered from 1 across the accounts, so account 2 owns kEntriesPerAccount + 1 to 2 *
// kEntriesPerAccount.
bool InAccount(int account, int record) {
  return record > (account - 1) * kEntriesPerAccount && record <= account * kEntriesPerAccount;
}

// Every write of the undo; each can be made again with the same result.
void CarryOut(FileState& program, const UndoNote& note) {
  const int account = note.account;
  AccountOrder order = ReadAccountOrder(program, account);
  WriteAccountOrder(program, account, WithoutSlots(order, note));
  // Set outright, not lowered by the number removed, so a repeat gives the same count.
  program.data.entryCount[account] = note.countAfter;
  for (int slot : note.slots) {
    int record = RecordNumber(account, slot);
    // Read before the record is blanked, as the balance needs what the entry was.
    LedgerEntry removed = Decoded(program.ledger.entries.Record(record));
    if (WriteEntryAt(program, record, LedgerEntry{}))
      AdjustBalance(program, account, removed, LedgerEntry{});
  }
  for (int record : note.records) {
    if (!InAccount(account, record)) continue;
    LedgerEntry before = Decoded(program.ledger.entries.Record(record));
    // An entry whose mark is gone already needs no write and no change of balance.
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
  // Only the description is shortened: with a head of 22 and a tail of 12 characters, a width of
  // 40 leaves it 6.
  if (width != std::string::npos && head.size() + named.size() + tail.size() > width)
    named.resize(width > head.size() + tail.size() ? width - head.size() - tail.size() : 0);
  return head + TrimText(named) + tail;
}

UndoRefusal RefuseUndo(FileState& program, int account, const ImportState& kept) {
  const LastImport& last = kept.accounts[account].last;
  if (last.Empty()) return {true, "", "", ""};
  AccountOrder order = ReadAccountOrder(program, account);
  // Positions in the order count from 1, and the first entryCount of them are the account's
  // entries.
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
  UndoNote note{kept.serial + 1, account, program.data.entryCount[account],
                program.data.entryCount[account] - static_cast<int>(last.added.size()), {}, {}};
  for (const ImportedEntry& e : last.added) note.slots.push_back(e.slot);
  // An entry that was reconciled before the import keeps its mark.
  for (const ImportedEntry& e : last.matched)
    if (!e.wasReconciled) note.records.push_back(RecordNumber(account, e.slot));
  ImportState after = kept;
  after.serial = note.serial;
  after.accountCount = program.data.AccountCount;
  after.lastChange = {};
  ForgetLastImport(after.accounts[account]);
  // What the session changed before is on the disk before the note that finishes the undo.
  if (!SyncLedgerFiles(program)) return outcome;
  NoteChangeUnderway(program, NoteOf(note));
  // This save decides the undo: after a stop before it, the old serial on disk makes the next open
  // drop the note; after a stop following it, the next open finishes the work.
  if (!SavedKeptImports(program, after)) {
    ChangeDone(program);
    return outcome;
  }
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

bool SettleInterruptedUndo(FileState& program) {
  if (!program.lock.changeUnderway) return false;
  UndoNote note;
  if (!ReadNote(ChangeNote(program), note)) return false;  // another change's note
  ChangeDone(program);
  if (note.account < 1 || note.account > program.data.AccountCount) return false;
  ImportFileRead kept = LoadKeptImports(program);
  if (!kept.ok || kept.state.serial != note.serial) return false;  // not saved: nothing written
  CarryOut(program, note);
  return true;
}

}  // namespace cw
