#include "shell/batch_import.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <ostream>

#include "console/number_mask.h"
#include "dataset/open_close.h"
#include "files/accounts_file.h"
#include "files/backup.h"
#include "files/books_reader.h"
#include "files/data_set_lock.h"
#include "files/kept_imports.h"
#include "files/ledger_store.h"
#include "import/apply_import.h"
#include "import/import_plan.h"
#include "import/undo_import.h"
#include "model/type_table.h"
#include "program/program.h"
#include "shell/batch_run.h"
#include "shell/batch_session.h"
#include "statements/statement_reader.h"
#include "text/charsets.h"

namespace cw {
namespace {

constexpr int kLayoutSampleRows = 40;
constexpr std::string_view kDryRunNotClosedText =
    "the data set was not closed properly; import it without --dry-run or open it in Coinwick "
    "first";

// How far the writes have got. A write that began and did not end leaves the lock file's
// mark and note for the next open, as a failed save in a session does.
struct ImportWrites {
  bool marked = false;  // the in-use mark is this run's to take away at the close
  bool unfinished = false;
};

void BeginWrites(Program& program, ImportWrites& writes) {
  writes.unfinished = true;
  if (!writes.marked) MarkDataSetInUse(program);
  writes.marked = true;
}

// Locked and read whole, and mended when the last session stopped part way (the mend being
// the first of the writes); a dry run reads as report mode does.
void OpenForImport(Program& program, const ImportRequest& request, ImportWrites& writes) {
  std::string stem = program.services.dataFolder + request.dataSet;
  if (request.dryRun) {
    OpenDataSetForReading(program, stem, request.passwordFile, kDryRunNotClosedText);
  } else {
    RequireFile(program, AccountsPath(stem), kFileMissingText);
    LockResult lock = LockDataSet(program, stem);
    if (lock == LockResult::InUse)
      throw BatchFailure{kExitCannotReport, std::string(kFileInUseText)};
    if (lock != LockResult::Locked)
      throw BatchFailure{kExitCannotReport, "cannot lock the data set"};
    LoadDataSetForBatch(program, stem, request.passwordFile, FileAccess::ReadWrite);
    if (DataSetWasInterrupted(program)) {
      BeginWrites(program, writes);
      MendDataSet(program, stem);
      writes.unfinished = false;
    }
  }
  program.OpenDataPath.clear();
}

// A name other than MDY or YMD, whatever it is, gives DMY.
DateOrder OrderNamed(const std::string& name) {
  return name == "MDY" ? DateOrder::MDY : name == "YMD" ? DateOrder::YMD : DateOrder::DMY;
}

// The options over the layout; a debit or credit column replaces the one amount column.
CsvLayout WithOptions(CsvLayout layout, const ImportRequest& r) {
  // An option that was not given leaves the layout's own value, so a user can correct one column
  // and keep the rest.
  auto set = [](int& part, const std::optional<int>& option) {
    if (option) part = *option;
  };
  set(layout.dateColumn, r.dateColumn);
  set(layout.yearDigits, r.yearDigits);
  set(layout.descriptionColumn, r.descriptionColumn);
  set(layout.descriptionColumn2, r.descriptionColumn2);
  // The order of these steps matters: the old amount column is cleared before the new ones are
  // set. With amount in column 4 and options debit 5 and credit 6, the result is amount 0, debit
  // 5, credit 6. When an amount column is given as well, the later step clears debit and credit,
  // so the amount column wins.
  if (r.debitColumn || r.creditColumn) layout.amountColumn = 0;
  set(layout.debitColumn, r.debitColumn);
  set(layout.creditColumn, r.creditColumn);
  if (r.amountColumn) layout.debitColumn = layout.creditColumn = 0;
  set(layout.amountColumn, r.amountColumn);
  set(layout.skipLines, r.skipLines);
  set(layout.typeColumn, r.typeColumn);
  set(layout.balanceColumn, r.balanceColumn);
  if (r.dateOrder) layout.dateOrder = OrderNamed(*r.dateOrder);
  if (r.dateSeparator) layout.dateSeparator = (*r.dateSeparator)[0];
  if (r.decimalMark) layout.decimalMark = (*r.decimalMark)[0];
  // The option can only turn reversal on; a kept layout that is already reversed stays so without
  // it.
  if (r.signsReversed) layout.signsReversed = true;
  return layout;
}

// The bank changed its columns: refused as a wrong layout option is, naming the columns.
void RequireKeptLayoutFits(const ImportRequest& request, const CsvLayout& layout,
                           std::string_view bytes) {
  std::vector<std::string> misfits = MisfitCsvColumns(layout, ReadCsvTable(bytes));
  if (misfits.empty()) return;
  throw BatchFailure{kExitUsage, request.file + ": the account's CSV layout does not fit: " +
                                     JoinedNames(misfits) + " (--detect-layout detects it again)"};
}

// A CSV file is read with the account's kept layout, else (or with --detect-layout) the one
// its first rows suggest.
Statement ReadStatement(const ImportRequest& request, AccountImports& kept, std::ostream& err) {
  std::string bytes;
  if (std::string message = ReadStatementFileBytes(request.file, bytes); !message.empty())
    throw BatchFailure{kExitCannotReport, request.file + ": " + message};
  std::optional<CsvLayout> layout;
  if (DetectStatementFormat(bytes) == StatementFormat::Csv) {
    CsvTable sample = ReadCsvTable(bytes, kLayoutSampleRows);
    bool detected = !kept.layout || request.detectLayout;
    layout = WithOptions(detected ? DetectCsvLayout(sample) : *kept.layout, request);
    if (!detected) RequireKeptLayoutFits(request, *layout, bytes);
    int columns = 0;
    for (const CsvRow& row : sample.rows) columns = std::max(columns, static_cast<int>(row.fields.size()));
    if (std::string wrong = CheckCsvLayout(*layout, columns); !wrong.empty())
      throw BatchFailure{kExitUsage, wrong};
    if (detected) err << "coinwick: " << request.file << ": CSV layout " << CsvLayoutText(*layout) << "\n";
    kept.layout = layout;
  }
  StatementRead read = ReadStatementBytes(bytes, layout, BatchStopRequested);
  if (read.stopped) throw BatchStopped{};
  if (!read) throw BatchFailure{kExitCannotReport, request.file + ": " + read.message};
  return read.statement;
}

std::string Money(double amount) { return PlainNumber(amount, 2); }

// Blanks after or before `text` up to `width` characters; a longer text is kept whole.
std::string Padded(std::string_view text, std::size_t width, bool right) {
  std::string blanks(width > text.size() ? width - text.size() : 0, ' ');
  return right ? blanks + std::string(text) : std::string(text) + blanks;
}

// A row built in the code page, so that its columns count characters, then written in the
// locale's charset as a report is.
std::string Row(std::string_view label, std::size_t width, std::string_view date,
                std::string_view type, double amount, std::string_view rest) {
  std::string row = Padded(label, width, false) + " " + DateText(date) + " " +
                    Padded(type, 4, false) + " " + Padded(Money(amount), 12, true) + " " +
                    std::string(rest);
  return Cp437ToCharset(row, LocaleCharset());
}

std::string PlanRow(const PlanLine& line) {
  bool leftOut =
      (line.status == LineStatus::New || line.status == LineStatus::Match) && !line.taken;
  return Row(StatusName(line.status), 5, line.line.date, line.type, line.line.amount,
             line.line.description + (leftOut ? "  (left out)" : ""));
}

void PrintPlan(const ImportPlan& plan, std::ostream& out) {
  for (const PlanLine& line : plan.lines) out << PlanRow(line) << "\n";
  PlanCounts c = CountPlan(plan);
  out << "New " << c.fresh << ", Match " << c.match << ", Seen " << c.seen << ", Year " << c.year
      << ", Full " << c.full << "\n";
}

void ApplyDefaultType(Program& program, ImportPlan& plan, const std::string& code) {
  int slot = FindType(program.data, code);
  if (code == kTransferType || slot < 1 || slot >= kTypeNotFound)
    throw BatchFailure{kExitUsage, "no transaction type " + MessageText(code) + " to give a line"};
  for (PlanLine& line : plan.lines)
    if (line.type.empty() && (line.status == LineStatus::New || line.status == LineStatus::Full)) {
      line.type = code;
      if (line.status == LineStatus::New) line.taken = true;
    }
  RecountFull(plan);
}

void ReportOutcome(const ImportPlan& plan, const ImportOutcome& outcome, std::ostream& out) {
  if (AnyLineTakable(CountPlan(plan)))
    out << "Imported " << outcome.added << " New, Reconciled " << outcome.reconciled << " Matched\n";
  else
    out << "Nothing to import: every line is Seen, Year or Full\n";
  if (!outcome.closingBalance) return;
  out << "Statement balance " << Money(*outcome.closingBalance) << ", reconciled balance "
      << Money(outcome.reconciledBalance) << (outcome.Agrees() ? ": they agree" : ": they differ") << "\n";
}

// Standard output's failure is known where it happens: the preview's before anything is written.
void FlushOutput(std::ostream& out) {
  if (!out.flush()) throw BatchFailure{kExitCannotReport, OutputFailureText(errno)};
  CheckStandardOutput();  // `out` is standard output in the command
}

// Backed up and carried out; a plan that takes no line writes nothing, not even a backup.
ImportOutcome Write(Program& program, const ImportRequest& request, const ImportPlan& plan,
                    ImportState& state, ImportWrites& writes, std::ostream& err) {
  PlanCounts counts = CountPlan(plan);
  if (counts.taken_new + counts.taken_matched == 0) return ApplyImportPlan(program, plan, state);
  BeginWrites(program, writes);
  if (!BackUpDataSet(program, program.services.dataFolder, request.dataSet))
    err << "coinwick: " << request.dataSet << ": " << kBackupFailedText << "\n";
  ImportOutcome outcome = ApplyImportPlan(program, plan, state);
  if (!outcome.done) throw BatchFailure{kExitCannotReport, "the import could not be written"};
  writes.unfinished = false;
  return outcome;
}

void Import(Program& program, const ImportRequest& request, ImportWrites& writes,
            std::ostream& out, std::ostream& err) {
  OpenForImport(program, request, writes);
  StopIfRequested();
  int account = AccountOfCode(program, request.account);
  ImportFileRead kept = LoadKeptImports(program);
  if (!kept) throw BatchFailure{kExitCannotReport, kept.message};
  ImportState state = kept.state;
  Statement statement = ReadStatement(request, state.accounts[account], err);
  StopIfRequested();
  ImportPlan plan =
      BuildImportPlan(ReadBooks(program), account, statement, kept.state.accounts[account],
                      kept.state.rules);
  if (!request.defaultType.empty()) ApplyDefaultType(program, plan, request.defaultType);
  PrintPlan(plan, out);
  FlushOutput(out);
  if (request.dryRun) return;
  for (const PlanLine& line : plan.lines)
    if (line.status == LineStatus::New && line.type.empty())
      err << "coinwick: " << request.file << ": line " << line.line.sourceLine
          << " left out: no type (give --default-type CODE)\n";
  StopIfRequested();  // the last point at which the set is as it was found
  ReportOutcome(plan, Write(program, request, plan, state, writes, err), out);
  FlushOutput(out);
}

// A row of what an undo takes back, laid out as a plan's row is.
std::string UndoRow(std::string_view action, const ImportedEntry& imported) {
  LedgerEntry entry;
  DecodeEntry(imported.record.data(), entry);
  return Row(action, 12, entry.date, entry.type, entry.amount, entry.description);
}

void PrintUndo(const LastImport& last, std::ostream& out) {
  for (const ImportedEntry& e : last.added) out << UndoRow("Remove", e) << "\n";
  for (const ImportedEntry& e : last.matched)
    if (!e.wasReconciled) out << UndoRow("Unreconcile", e) << "\n";
}

// `--undo`: the account's last import taken back, or the reason it cannot be (status 1).
void Undo(Program& program, const ImportRequest& request, ImportWrites& writes, std::ostream& out,
          std::ostream& err) {
  OpenForImport(program, request, writes);
  StopIfRequested();
  int account = AccountOfCode(program, request.account);
  ImportFileRead kept = LoadKeptImports(program);
  if (!kept) throw BatchFailure{kExitCannotReport, kept.message};
  if (UndoRefusal refusal = RefuseUndo(program, account, kept.state))
    throw BatchFailure{kExitCannotReport, MessageText(refusal.Text())};
  PrintUndo(kept.state.accounts[account].last, out);
  FlushOutput(out);
  if (request.dryRun) return;
  StopIfRequested();  // the last point at which the set is as it was found
  BeginWrites(program, writes);
  if (!BackUpDataSet(program, program.services.dataFolder, request.dataSet))
    err << "coinwick: " << request.dataSet << ": " << kBackupFailedText << "\n";
  UndoOutcome outcome = UndoLastImport(program, account, kept.state);
  if (!outcome.done) throw BatchFailure{kExitCannotReport, "the undo could not be written"};
  writes.unfinished = false;
  out << "Removed " << outcome.removed << ", Unreconciled " << outcome.unreconciled
      << ", reconciled balance " << Money(outcome.reconciledBalance) << "\n";
  FlushOutput(out);
}

// The apply has saved what it changed; a close saves nothing more, so the date line stays.
void CloseAfterImport(Program& program, const ImportWrites& writes) {
  if (writes.marked && !writes.unfinished && program.lock.Held()) MarkDataSetClosed(program);
  CloseLedgerFiles(program);
  UnlockDataSet(program);
  program.FileOpen = 0;
}

}  // namespace

int RunBatchImport(const ImportRequest& request, Services& services, std::ostream& out,
                   std::ostream& err) {
  ImportWrites writes;
  return RunWithoutTerminal(
      services, request.dataSet, err,
      [&](Program& program) {
        if (request.undo)
          Undo(program, request, writes, out, err);
        else
          Import(program, request, writes, out, err);
      },
      [&](Program& program) { CloseAfterImport(program, writes); });
}

}  // namespace cw
