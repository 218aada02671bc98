#include "shell/batch_import.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>

#include "console/cp437.h"
#include "dataset/open_close.h"
#include "files/accounts_file.h"
#include "files/backup.h"
#include "files/data_set_lock.h"
#include "files/ledger_store.h"
#include "import/apply_import.h"
#include "import/import_plan.h"
#include "import/kept_imports.h"
#include "model/type_table.h"
#include "program/program.h"
#include "shell/batch_session.h"
#include "statements/statement_reader.h"

namespace cw {
namespace {

constexpr int kLayoutSampleRows = 40;

std::string Utf8(std::string_view cp437) { return Cp437ToUtf8(cp437); }

// Locked, read whole, mended when the last session stopped part way, and backed up.
void OpenForImport(Program& program, const ImportRequest& request, std::ostream& err) {
  std::string stem = program.services.dataFolder + request.dataSet;
  std::string path = AccountsPath(stem);
  RequireFile(program, path, kFileMissingText);
  LockResult lock = LockDataSet(program, stem);
  if (lock == LockResult::InUse) throw BatchFailure{kExitCannotReport, std::string(kFileInUseText)};
  if (lock != LockResult::Locked) throw BatchFailure{kExitCannotReport, "cannot lock the data set"};
  if (request.dryRun && DataSetWasInterrupted(program))
    throw BatchFailure{kExitCannotReport,
                       "the data set was not closed properly; import it without --dry-run or "
                       "open it in Coinwick first"};
  LoadDataSetForBatch(program, stem, request.passwordFile,
                      request.dryRun ? FileAccess::ReadOnly : FileAccess::ReadWrite);
  program.OpenDataPath.clear();
  if (request.dryRun) return;
  if (MarkDataSetInUse(program)) MendDataSet(program, stem);
  if (!BackUpDataSet(program, program.services.dataFolder, request.dataSet))
    err << "coinwick: " << request.dataSet << ": " << kBackupFailedText << "\n";
}

int FindAccount(const DataSet& data, const std::string& given) {
  // As the account form stores it: a one-character code is followed by "*".
  std::string code = given.size() == 1 ? given + "*" : given;
  for (int a = 1; a <= data.AccountCount; ++a)
    if (data.Accounts[a].code == code) return a;
  throw BatchFailure{kExitUsage, "no account " + Utf8(given)};
}

DateOrder OrderNamed(const std::string& name) {
  return name == "MDY" ? DateOrder::MDY : name == "YMD" ? DateOrder::YMD : DateOrder::DMY;
}

// The options over the layout; a debit or credit column replaces the one amount column.
CsvLayout WithOptions(CsvLayout layout, const ImportRequest& r) {
  auto set = [](int& part, const std::optional<int>& option) {
    if (option) part = *option;
  };
  set(layout.dateColumn, r.dateColumn);
  set(layout.yearDigits, r.yearDigits);
  set(layout.descriptionColumn, r.descriptionColumn);
  set(layout.descriptionColumn2, r.descriptionColumn2);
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
  if (r.signsReversed) layout.signsReversed = true;
  return layout;
}

// A CSV file is read with the account's kept layout, else the one its first rows suggest.
Statement ReadStatement(const ImportRequest& request, AccountImports& kept, std::ostream& err) {
  std::string bytes;
  if (std::string message = ReadStatementFileBytes(request.file, bytes); !message.empty())
    throw BatchFailure{kExitCannotReport, request.file + ": " + message};
  std::optional<CsvLayout> layout;
  if (DetectStatementFormat(bytes) == StatementFormat::Csv) {
    CsvTable sample = ReadCsvTable(bytes, kLayoutSampleRows);
    bool detected = !kept.layout;
    layout = WithOptions(detected ? DetectCsvLayout(sample) : *kept.layout, request);
    int columns = 0;
    for (const CsvRow& row : sample.rows) columns = std::max(columns, static_cast<int>(row.fields.size()));
    if (std::string wrong = CheckCsvLayout(*layout, columns); !wrong.empty())
      throw BatchFailure{kExitUsage, wrong};
    if (detected) err << "coinwick: " << request.file << ": CSV layout " << CsvLayoutText(*layout) << "\n";
    kept.layout = layout;
  }
  StatementRead read = ReadStatementBytes(bytes, layout);
  if (!read) throw BatchFailure{kExitCannotReport, request.file + ": " + read.message};
  return read.statement;
}

std::string Money(double amount) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", amount);
  return text;
}

void PrintPlan(const ImportPlan& plan, std::ostream& out) {
  for (const PlanLine& line : plan.lines) {
    char row[160];
    std::snprintf(row, sizeof row, "%-5s %s %-4s %12s %s%s", std::string(StatusName(line.status)).c_str(),
                  DateText(line.line.date).c_str(), line.type.c_str(), Money(line.line.amount).c_str(),
                  Utf8(line.description).c_str(),
                  (line.status == LineStatus::New || line.status == LineStatus::Match) && !line.taken
                      ? "  (left out)"
                      : "");
    out << row << "\n";
  }
  PlanCounts c = CountPlan(plan);
  out << "New " << c.fresh << ", Match " << c.match << ", Seen " << c.seen << ", Year " << c.year
      << ", Full " << c.full << "\n";
}

void ApplyDefaultType(Program& program, ImportPlan& plan, const std::string& code) {
  int slot = FindType(program.data, code);
  if (code == kTransferType || slot < 1 || slot >= kTypeNotFound)
    throw BatchFailure{kExitUsage, "no transaction type " + Utf8(code) + " to give a line"};
  for (PlanLine& line : plan.lines)
    if (line.type.empty() && (line.status == LineStatus::New || line.status == LineStatus::Full)) {
      line.type = code;
      if (line.status == LineStatus::New) line.taken = true;
    }
  RecountFull(plan);
}

void ReportOutcome(const ImportOutcome& outcome, std::ostream& out) {
  out << "Imported " << outcome.added << " New, Reconciled " << outcome.reconciled << " Matched\n";
  if (!outcome.closingBalance) return;
  out << "Statement balance " << Money(*outcome.closingBalance) << ", reconciled balance "
      << Money(outcome.reconciledBalance) << (outcome.Agrees() ? ": they agree" : ": they differ") << "\n";
}

void Import(Program& program, const ImportRequest& request, std::ostream& out, std::ostream& err) {
  program.WorkingDate = TodayKey(program.services);
  program.CurrentYear = YearOf(program.WorkingDate);
  program.ActiveHandler = ErrorHandler::Reports;
  OpenForImport(program, request, err);
  int account = FindAccount(program.data, request.account);
  ImportFileRead kept = LoadKeptImports(program);
  if (!kept) throw BatchFailure{kExitCannotReport, kept.message};
  ImportState state = kept.state;
  Statement statement = ReadStatement(request, state.accounts[account], err);
  ImportPlan plan = BuildImportPlan(program, account, statement, kept.state.accounts[account]);
  if (!request.defaultType.empty()) ApplyDefaultType(program, plan, request.defaultType);
  PrintPlan(plan, out);
  if (request.dryRun) return;
  for (const PlanLine& line : plan.lines)
    if (line.status == LineStatus::New && line.type.empty())
      err << "coinwick: " << request.file << ": line " << line.line.sourceLine
          << " left out: no type (give --default-type CODE)\n";
  ImportOutcome outcome = ApplyImportPlan(program, plan, state);
  if (!outcome.done) throw BatchFailure{kExitCannotReport, "the import could not be written"};
  ReportOutcome(outcome, out);
}

// The apply has saved what it changed; a close saves nothing more, so the date line stays.
void CloseAfterImport(Program& program, bool dryRun) {
  if (!dryRun && program.FileOpen && program.lock.Held()) MarkDataSetClosed(program);
  CloseLedgerFiles(program);
  UnlockDataSet(program);
  program.FileOpen = 0;
}

}  // namespace

int RunBatchImport(const ImportRequest& request, Services& services, std::ostream& out,
                   std::ostream& err) {
  return RunWithoutTerminal(
      services, request.dataSet, err, [&](Program& program) { Import(program, request, out, err); },
      [&](Program& program) { CloseAfterImport(program, request.dryRun); });
}

int RunBatchImport(const ImportRequest& request, const std::string& dataFolder,
                   std::function<CalendarDate()> today, std::ostream& out, std::ostream& err) {
  Services services;
  services.today = std::move(today);
  services.dataFolder = dataFolder;
  int status = RunBatchImport(request, services, out, err);
  out.flush();
  if (!out && status == 0) {
    err << "coinwick: cannot write to standard output\n";
    return kExitCannotReport;
  }
  return status;
}

}  // namespace cw
