#include "import/apply_import.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "files/accounts_file.h"
#include "files/data_set_lock.h"
#include "files/file_state.h"
#include "files/intent_note.h"
#include "files/kept_imports.h"
#include "files/ledger_store.h"
#include "import/date_order.h"
#include "model/amount.h"
#include "model/date.h"
#include "statements/content_key.h"

namespace cw {
namespace {

// The note names the import by the serial its kept file carries once saved: that save is
// the moment the import happened. Once the entries are being put in date order the note also
// holds the account's order before, so an open after a stop puts them in date order from
// that order however far the index write got.
struct ImportNote {
  long long serial = 0;
  int account = 0, countBefore = 0, countAfter = 0;
  std::optional<AccountOrder> order;
};

// I serial account countBefore countAfter, then the order before as the index region's bytes
constexpr NoteKind kImportNote{'I', 4};
constexpr int kOrderBytes = kEntriesPerAccount * kIndexBytes;
constexpr NoteKind kDateOrderNote{'I', 4, kOrderBytes};

void NoteImport(FileState& program, const ImportNote& note) {
  IntentNote intent{{note.serial, note.account, note.countBefore, note.countAfter}, {}};
  if (!note.order) return NoteIntent(program, kImportNote, intent);
  for (int p = 1; p <= kEntriesPerAccount; ++p) {
    intent.bytes += static_cast<char>((*note.order)[p] & 0xFF);
    intent.bytes += static_cast<char>((*note.order)[p] >> 8);
  }
  NoteIntent(program, kDateOrderNote, intent);
}

std::optional<ImportNote> ImportNoteOf(const IntentNote& note, const DataSet& data) {
  long long account = note.numbers[1], before = note.numbers[2], after = note.numbers[3];
  if (account < 1 || account > data.AccountCount || before < 0 || before > after ||
      after > kEntriesPerAccount)
    return std::nullopt;
  ImportNote read{note.numbers[0], static_cast<int>(account), static_cast<int>(before),
                  static_cast<int>(after), std::nullopt};
  if (note.bytes.empty()) return read;
  AccountOrder order{};
  for (int p = 1; p <= kEntriesPerAccount; ++p)
    order[p] = static_cast<unsigned char>(note.bytes[2 * (p - 1)]) |
               static_cast<unsigned char>(note.bytes[2 * (p - 1) + 1]) << 8;
  read.order = order;
  return read;
}

std::vector<const PlanLine*> TakenNewLines(const ImportPlan& plan) {
  std::vector<std::pair<Date, const PlanLine*>> dated;
  for (const PlanLine& line : plan.lines)
    if (line.status == LineStatus::New && line.taken)
      dated.emplace_back(Date(line.line.date), &line);
  std::stable_sort(dated.begin(), dated.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<const PlanLine*> lines;
  for (const auto& [date, line] : dated) lines.push_back(line);
  return lines;
}

LedgerEntry EntryOf(const PlanLine& line) {
  return {line.line.date, line.type, std::string(kReconciledMark), line.line.description,
          Amount(line.line.amount).ToWholePence().Stored()};
}

void Remember(AccountImports& kept, const PlanLine& line, const std::string& entryKey) {
  LastImport& last = kept.last;
  if (!line.line.bankId.empty() && kept.ids.insert(line.line.bankId).second)
    last.ids.insert(line.line.bankId);
  ++kept.keys[line.line.contentKey];
  ++last.keys[line.line.contentKey];
  ++kept.entries[entryKey];
  ++last.entries[entryKey];
}

ImportedEntry Imported(int slot, const LedgerEntry& entry, bool wasReconciled = false) {
  ImportedEntry imported{slot, wasReconciled, {}};
  EncodeEntry(entry, imported.record.data());
  return imported;
}

// The kept file as it will be once the import is done; `countBefore` is the account's count
// before it, so the new entries take the slots at the positions after it.
ImportState KeptAfter(FileState& program, const ImportPlan& plan, const ImportState& kept,
                      const std::vector<const PlanLine*>& fresh, int countBefore,
                      std::vector<int>& reconcile) {
  ImportState after = kept;
  after.serial = kept.serial + 1;
  after.accountCount = program.data.AccountCount;
  AccountImports& account = after.accounts[plan.account];
  account.last = LastImport{};
  AccountOrder order = ReadAccountOrder(program, plan.account);
  int position = countBefore;
  for (const PlanLine* line : fresh) {
    LedgerEntry entry = EntryOf(*line);
    Remember(account, *line, ContentKey(entry.date, entry.amount, entry.description));
    if (++position <= kEntriesPerAccount)
      account.last.added.push_back(Imported(order[position], entry));
  }
  const int base = (plan.account - 1) * kEntriesPerAccount;
  for (const PlanLine& line : plan.lines) {
    if (line.status != LineStatus::Match || !line.taken) continue;
    LedgerEntry entry;
    DecodeEntry(program.ledger.entries.Record(line.matchRecord), entry);
    Remember(account, line, ContentKey(entry.date, entry.amount, entry.description));
    bool wasReconciled = IsReconciled(entry);
    if (!wasReconciled) reconcile.push_back(line.matchRecord);
    entry.mark = std::string(kReconciledMark);
    account.last.matched.push_back(Imported(line.matchRecord - base, entry, wasReconciled));
  }
  after.lastChange = {after.serial, plan.account, 0, reconcile};
  return after;
}

void Reconcile(FileState& program, int account, const std::vector<int>& records) {
  for (int record : records) {
    LedgerEntry before;
    DecodeEntry(program.ledger.entries.Record(record), before);
    // Skipping marked entries lets the same list be run again without adjusting the balance twice.
    if (IsReconciled(before)) continue;
    LedgerEntry after = before;
    after.mark = std::string(kReconciledMark);
    if (WriteEntryAt(program, record, after)) AdjustBalance(program, account, before, after);
  }
}

// The day of each slot's entry, as the ledger file holds it.
AccountOrder DateOrdered(FileState& program, int account, const AccountOrder& order,
                         int countBefore, int countAfter) {
  return InDateOrder(order, countBefore, countAfter, [&](int slot) {
    return Date(ViewEntry(program.ledger.entries.Record(RecordNumber(account, slot))).date)
        .SortNumber();
  });
}

// After the save that makes the import happen: the order before goes into the note, then the
// index is written in one call, so a stop leaves the one order or the other.
void PlaceInDateOrder(FileState& program, ImportNote note) {
  AccountOrder order = ReadAccountOrder(program, note.account);
  AccountOrder placed =
      DateOrdered(program, note.account, order, note.countBefore, note.countAfter);
  if (placed == order) return;
  note.order = order;
  NoteImport(program, note);
  WriteAccountOrder(program, note.account, placed);
  SyncLedgerFiles(program);
}

// At an open: the order before comes from the note once the reordering had begun. Before
// that the open begins it as the import would have, noting the order first: placed again
// from its own result, an account out of date order would not come out the same.
void ReplaceInDateOrder(FileState& program, const ImportNote& note) {
  if (!note.order) {
    PlaceInDateOrder(program, note);
    ChangeDone(program);
    return;
  }
  AccountOrder order = ReadAccountOrder(program, note.account);
  if (!std::is_permutation(order.begin() + 1, order.end(), note.order->begin() + 1)) return;
  WriteAccountOrder(
      program, note.account,
      DateOrdered(program, note.account, *note.order, note.countBefore, note.countAfter));
}

ImportOutcome TakenBack(FileState& program, const ImportNote& note) {
  // min can lower the count but not raise it: 125 after five appends returns to 120, while a
  // smaller count stays.
  program.data.entryCount[note.account] =
      std::min(program.data.entryCount[note.account], note.countBefore);
  MendInterruptedChanges(program);
  ChangeDone(program);
  return {};
}

bool SettleImport(FileState& program, const ImportNote& note) {
  ImportFileRead kept = LoadKeptImports(program);
  const ImportChange& change = kept.state.lastChange;
  bool happened = kept.ok && kept.state.serial == note.serial && change.serial == note.serial &&
                  change.account == note.account && change.countAfter == note.countAfter;
  if (!happened) {
    program.data.entryCount[note.account] =
        std::min(program.data.entryCount[note.account], note.countBefore);
    return true;
  }
  program.data.entryCount[note.account] = note.countAfter;
  std::vector<int> records;
  for (int record : change.reconciled)
    if (record > (note.account - 1) * kEntriesPerAccount &&
        record <= note.account * kEntriesPerAccount)
      records.push_back(record);
  Reconcile(program, note.account, records);
  ReplaceInDateOrder(program, note);
  return true;
}

}  // namespace

DateKey KeptDateLine(const DataSet& data) {
  return data.LastPostedDate.empty() ? data.LastUpdateDate
                                     : SavedUpdateDate(data, data.LastUpdateDate);
}

bool ImportOutcome::Agrees() const {
  return closingBalance && Amount(*closingBalance).SamePence(Amount(reconciledBalance));
}

ImportOutcome ApplyImportPlan(FileState& program, const ImportPlan& plan, ImportState& kept) {
  DataSet& data = program.data;
  const int account = plan.account;
  ImportOutcome outcome;
  outcome.closingBalance = plan.closingBalance;
  // A plan that takes no line is no import: nothing is written, and the last import stays
  // the one to undo.
  if (PlanCounts counts = CountPlan(plan); counts.taken_new + counts.taken_matched == 0) {
    outcome.done = true;
    outcome.reconciledBalance = data.Accounts[account].balance;
    return outcome;
  }
  std::vector<const PlanLine*> fresh = TakenNewLines(plan);
  std::vector<int> reconcile;
  ImportState after = KeptAfter(program, plan, kept, fresh, data.entryCount[account], reconcile);
  ImportNote note{after.serial, account, data.entryCount[account],
                  data.entryCount[account] + static_cast<int>(fresh.size()), std::nullopt};
  if (note.countAfter > kEntriesPerAccount) return {};
  after.lastChange.countAfter = note.countAfter;
  // What the session changed before is on the disk before the note that may take back.
  if (!SyncLedgerFiles(program)) return {};
  NoteImport(program, note);
  HeldAppends appends(program);
  for (const PlanLine* line : fresh) appends.Append(account, EntryOf(*line));
  appends.Flush();
  if (data.entryCount[account] != note.countAfter || !SyncLedgerFiles(program) ||
      !SavedKeptImports(program, after))
    return TakenBack(program, note);
  kept = std::move(after);
  Reconcile(program, account, reconcile);
  SyncLedgerFiles(program);
  PlaceInDateOrder(program, note);
  ChangeDone(program);
  if (WriteAccountsFile(program, AccountsPath(program.OpenDataPath + program.CurrentFileName),
                        KeptDateLine(data)))
    ForgetOutlivedNote(program);
  outcome.done = true;
  outcome.added = static_cast<int>(fresh.size());
  outcome.reconciled = static_cast<int>(reconcile.size());
  outcome.reconciledBalance = data.Accounts[account].balance;
  return outcome;
}

NoteRecovery InterruptedImport(FileState& program) {
  return {kImportNote, [&program](const IntentNote& intent) {
            std::optional<ImportNote> note = ImportNoteOf(intent, program.data);
            return note && SettleImport(program, *note);
          }};
}

NoteRecovery InterruptedDateOrder(FileState& program) {
  return {kDateOrderNote, [&program](const IntentNote& intent) {
            std::optional<ImportNote> note = ImportNoteOf(intent, program.data);
            return note && SettleImport(program, *note);
          }};
}

}  // namespace cw
