#include "import/apply_import.h"

#include <algorithm>
#include <cmath>

#include "files/accounts_file.h"
#include "files/data_set_lock.h"
#include "files/file_state.h"
#include "files/intent_note.h"
#include "files/kept_imports.h"
#include "files/ledger_store.h"
#include "statements/content_key.h"

namespace cw {
namespace {

// The note names the import by the serial its kept file carries once saved: that save is
// the moment the import happened.
struct ImportNote {
  long long serial = 0;
  int account = 0, countBefore = 0, countAfter = 0;
};

// I serial account countBefore countAfter
constexpr NoteKind kImportNote{'I', 4};

void NoteImport(FileState& program, const ImportNote& note) {
  NoteIntent(program, kImportNote,
             {{note.serial, note.account, note.countBefore, note.countAfter}, {}});
}

std::optional<ImportNote> ImportNoteOf(const IntentNote& note, const DataSet& data) {
  long long account = note.numbers[1], before = note.numbers[2], after = note.numbers[3];
  if (account < 1 || account > data.AccountCount || before < 0 || before > after ||
      after > kEntriesPerAccount)
    return std::nullopt;
  return ImportNote{note.numbers[0], static_cast<int>(account), static_cast<int>(before),
                    static_cast<int>(after)};
}

std::vector<const PlanLine*> TakenNewLines(const ImportPlan& plan) {
  std::vector<const PlanLine*> lines;
  for (const PlanLine& line : plan.lines)
    if (line.status == LineStatus::New && line.taken) lines.push_back(&line);
  std::stable_sort(lines.begin(), lines.end(), [](const PlanLine* a, const PlanLine* b) {
    return SortNumberOf(a->line.date) < SortNumberOf(b->line.date);
  });
  return lines;
}

LedgerEntry EntryOf(const PlanLine& line) {
  return {line.line.date, line.type, std::string(kReconciledMark), line.line.description,
          std::round(line.line.amount * 100) / 100};
}

void Remember(AccountImports& kept, const PlanLine& line, const std::string& entryKey) {
  if (!line.line.bankId.empty()) kept.ids.insert(line.line.bankId);
  ++kept.keys[line.line.contentKey];
  ++kept.entries[entryKey];
}

// The kept file as it will be once the import is done.
ImportState KeptAfter(FileState& program, const ImportPlan& plan, const ImportState& kept,
                      const std::vector<const PlanLine*>& fresh, std::vector<int>& reconcile) {
  ImportState after = kept;
  after.serial = kept.serial + 1;
  after.accountCount = program.data.AccountCount;
  AccountImports& account = after.accounts[plan.account];
  for (const PlanLine* line : fresh) {
    LedgerEntry entry = EntryOf(*line);
    Remember(account, *line, ContentKey(entry.date, entry.amount, entry.description));
  }
  for (const PlanLine& line : plan.lines) {
    if (line.status != LineStatus::Match || !line.taken) continue;
    LedgerEntryView view = ViewEntry(program.ledger.entries.Record(line.matchRecord));
    Remember(account, line, ContentKey(view.date, view.amount, view.description));
    if (!IsReconciledMark(view.mark)) reconcile.push_back(line.matchRecord);
  }
  after.lastChange = {after.serial, plan.account, 0, reconcile};
  return after;
}

void Reconcile(FileState& program, int account, const std::vector<int>& records) {
  for (int record : records) {
    LedgerEntry before;
    DecodeEntry(program.ledger.entries.Record(record), before);
    if (IsReconciled(before)) continue;
    LedgerEntry after = before;
    after.mark = std::string(kReconciledMark);
    if (WriteEntryAt(program, record, after)) AdjustBalance(program, account, before, after);
  }
}

// The date line as this session's posting left it, or as it was when none ran.
DateKey KeptDateLine(const DataSet& data) {
  return data.LastPostedDate.empty() ? data.LastUpdateDate : SavedUpdateDate(data, data.LastUpdateDate);
}

// A save given up after its rename (only the directory sync failed) has happened all the same.
bool SavedKeptImports(FileState& program, const ImportState& after) {
  if (SaveKeptImports(program, after)) return true;
  ImportFileRead onDisk = LoadKeptImports(program);
  return onDisk && onDisk.state.serial == after.serial;
}

ImportOutcome TakenBack(FileState& program, const ImportNote& note) {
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
    if (record > (note.account - 1) * kEntriesPerAccount && record <= note.account * kEntriesPerAccount)
      records.push_back(record);
  Reconcile(program, note.account, records);
  return true;
}

}  // namespace

bool ImportOutcome::Agrees() const {
  return closingBalance && std::llround(*closingBalance * 100) == std::llround(reconciledBalance * 100);
}

ImportOutcome ApplyImportPlan(FileState& program, const ImportPlan& plan, ImportState& kept) {
  DataSet& data = program.data;
  const int account = plan.account;
  std::vector<const PlanLine*> fresh = TakenNewLines(plan);
  std::vector<int> reconcile;
  ImportState after = KeptAfter(program, plan, kept, fresh, reconcile);
  ImportNote note{after.serial, account, data.entryCount[account],
                  data.entryCount[account] + static_cast<int>(fresh.size())};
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
  ChangeDone(program);
  if (WriteAccountsFile(program, AccountsPath(program.OpenDataPath + program.CurrentFileName),
                        KeptDateLine(data)))
    ForgetOutlivedNote(program);
  ImportOutcome outcome;
  outcome.done = true;
  outcome.added = static_cast<int>(fresh.size());
  outcome.reconciled = static_cast<int>(reconcile.size());
  outcome.reconciledBalance = data.Accounts[account].balance;
  outcome.closingBalance = plan.closingBalance;
  return outcome;
}

NoteRecovery InterruptedImport(FileState& program) {
  return {kImportNote, [&program](const IntentNote& intent) {
            std::optional<ImportNote> note = ImportNoteOf(intent, program.data);
            return note && SettleImport(program, *note);
          }};
}

}  // namespace cw
