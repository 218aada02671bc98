#include "shell/batch_report.h"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <ostream>
#include <span>
#include <stdexcept>

#include "console/cp437.h"
#include "console/field_editor.h"
#include "console/text_fit.h"
#include "reports/account_summary.h"
#include "reports/budget_list_report.h"
#include "reports/budget_progress_report.h"
#include "reports/income_expenditure_summary.h"
#include "reports/manual_transactions_report.h"
#include "reports/regular_list_report.h"
#include "reports/report_selection_form.h"
#include "reports/report_writer.h"
#include "reports/type_list_report.h"
#include "shell/batch_chart.h"
#include "files/accounts_file.h"
#include "files/data_set_lock.h"
#include "dataset/file_selection.h"
#include "files/ledger_store.h"
#include "device/printer_sink.h"
#include "dataset/open_close.h"
#include "program/program.h"
#include "files/setup_file.h"
#include "model/type_table.h"
#include "shell/batch_session.h"

namespace cw {
namespace {

void WriteToStandardOutput(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
    throw BatchFailure{kExitCannotReport, "cannot write to standard output"};
}

Charset LocaleCharset() {
  const char* codeset = nl_langinfo(CODESET);
  if (std::strcmp(codeset, "UTF-8") == 0) return Charset::Utf8;
  if (std::strcmp(codeset, "ISO-8859-1") == 0) return Charset::Latin1;
  return Charset::Ascii;
}

// A code echoed on standard error, which goes to the terminal whatever --encoding says: in
// an ISO 8859-1 locale as its bytes, elsewhere as UTF-8.
std::string MessageText(std::string_view cp437) {
  return LocaleCharset() == Charset::Latin1 ? Cp437ToCharset(cp437, Charset::Latin1)
                                            : Cp437ToUtf8(cp437);
}

Charset OutputCharset(const ReportRequest& request) {
  if (request.printerCodes) return Charset::Cp437;
  return request.charset.value_or(LocaleCharset());
}

// The paper form's pieces to Services::printer in the charset of the output.
class TextPaper : public PaperSink {
 public:
  TextPaper(Program& program, Charset charset) : program_(program), charset_(charset) {}
  void Send(std::string_view bytes) override {
    PrintBytes(program_, Cp437ToCharset(bytes, charset_));
  }

 private:
  Program& program_;
  Charset charset_;
};

struct BatchReport {
  std::string_view name;
  std::string_view screenName;
  std::span<const ReportNeeds> needs;
  void (*write)(ReportWriter& writer, int choice);
};

const BatchReport kReports[] = {
    {"types", kTypeListName, kTypeListNeeds, [](ReportWriter& w, int) { WriteTypeList(w); }},
    {"regulars", kRegularListName, kRegularListNeeds,
     [](ReportWriter& w, int) { WriteRegularList(w); }},
    {"budget", kBudgetListName, kBudgetListNeeds, [](ReportWriter& w, int) { WriteBudgetList(w); }},
    {"summary", kAccountSummaryName, kAccountSummaryNeeds,
     [](ReportWriter& w, int) { WriteAccountSummary(w); }},
    {"transactions", kManualTransactionsName, kManualTransactionsNeeds,
     [](ReportWriter& w, int choice) { WriteManualTransactionsReport(w, choice, false); }},
    {"income", kIncomeSummaryName, kIncomeSummaryNeeds,
     [](ReportWriter& w, int choice) {
       WriteIncomeExpenditureSummary(w, choice, TotalIncomeExpenditure(w.program(), choice));
     }},
    {"progress", kBudgetProgressName, kBudgetProgressNeeds, WriteBudgetProgressReport},
};

// The data set loaded, its password checked and its ledger files open (read-only), without
// posting due regular transactions. A refusal changes nothing.
void LoadForReport(Program& program, const ReportRequest& request) {
  LoadDataSetForBatch(program, request.dataSet, request.passwordFile, FileAccess::ReadOnly);
}

// A set without a lock file is checked before one is made, so a refused set gets none; it
// is read again under the lock, since a session may have changed it in between.
void OpenForReport(Program& program, const ReportRequest& request) {
  LockResult lock = LockDataSetForReading(program, request.dataSet, false);
  if (lock == LockResult::NoLockFile) {
    LoadForReport(program, request);
    lock = LockDataSetForReading(program, request.dataSet, true);
    if (lock == LockResult::NoLockFile) return;  // a folder nothing can write to
  }
  if (lock == LockResult::InUse) throw BatchFailure{kExitCannotReport, std::string(kFileInUseText)};
  if (lock != LockResult::Locked) throw BatchFailure{kExitCannotReport, "cannot lock the data set"};
  // Mending would change the files: that is for the next interactive open.
  if (DataSetWasInterrupted(program))
    throw BatchFailure{kExitCannotReport,
                       "the data set was not closed properly; open it in Coinwick first"};
  LoadForReport(program, request);
}

// The set-up file's printer strings, as the interactive program reads them; a set-up file
// that would need an answer leaves the defaults.
void ReadPrinterSettings(Program& program, std::ostream& err) {
  try {
    ReadSetupFile(program);
  } catch (const WouldAsk&) {
    err << "coinwick: " << kSetupFileName << ": " << AskedMessage(program.console)
        << "; using the default printer strings\n";
  }
}

void CheckDateOption(const Program& program, std::string_view option, const DateKey& date) {
  if (date.empty() || DateKeepsRules(CriteriaDateRules(program), date)) return;
  const FinancialYear& year = program.data.Year;
  DateKey first = MakeDateKey(1, year.FinancialYearStartMonth, year.FinancialYearStartYear);
  throw BatchFailure{kExitUsage, std::string(option) + " " + DateText(date) +
                                     " is not in the financial year (" + DateText(first) + " to " +
                                     DateText(FinancialYearLastDay(year)) + ")"};
}

// The criteria as the selection form would leave them, and the account choice.
int ChooseCriteria(Program& program, const ReportRequest& request) {
  CheckDateOption(program, "--from", request.from);
  CheckDateOption(program, "--to", request.to);
  ReportCriteria& criteria = program.criteria;
  criteria.StartDate = request.from;
  criteria.EndDate = request.to;
  criteria.TypeCode = request.type;
  criteria.ReconciledFilter = request.reconciled;
  criteria.ReconcileAll = request.allReconciled ? "Y" : "";
  criteria.SearchText = TrimText(request.search);
  FillCriteriaDefaults(program);
  const DataSet& data = program.data;
  if (!criteria.TypeCode.empty() && FindType(data, criteria.TypeCode) >= kTypeNotFound)
    throw BatchFailure{kExitUsage, "no transaction type " + MessageText(criteria.TypeCode)};
  if (request.account.empty()) return data.AccountCount + 1;
  // As the account form stores it: a one-character code is followed by "*".
  std::string code = request.account.size() == 1 ? request.account + "*" : request.account;
  for (int a = 1; a <= data.AccountCount; ++a)
    if (SameCode(data.Accounts[a].code, code)) return a;
  throw BatchFailure{kExitUsage, "no account " + MessageText(request.account)};
}

void WriteReport(Program& program, const ReportRequest& request, int choice) {
  if (!request.format.empty())
    return WriteBatchChart(program, request, choice, OutputCharset(request));
  const BatchReport* report = nullptr;
  for (const BatchReport& known : kReports)
    if (known.name == request.name) report = &known;
  if (report == nullptr) throw BatchFailure{kExitUsage, "no report " + request.name};
  if (!StartReport(program, report->screenName, report->needs)) return;
  auto paper = std::make_unique<TextPaper>(program, OutputCharset(request));
  // The pound-sign string is for the printer too: plain text keeps its own "£".
  paper->options.controlStrings = paper->options.translatePound = request.printerCodes;
  ReportWriter writer(program, std::move(paper));
  report->write(writer, choice);
  writer.Finish();
}

void Report(Program& program, const ReportRequest& request, std::ostream& err) {
  program.WorkingDate = TodayKey(program.services);
  program.CurrentYear = YearOf(program.WorkingDate);
  program.ActiveHandler = ErrorHandler::Reports;
  ReadPrinterSettings(program, err);
  OpenForReport(program, request);
  WriteReport(program, request, ChooseCriteria(program, request));
}

// A report changes nothing: the data set is closed without writing its accounts file.
void CloseAfterReport(Program& program) {
  CloseLedgerFiles(program);
  UnlockDataSet(program);
  program.FileOpen = 0;
}

}  // namespace

int RunBatchReport(const ReportRequest& request, Services& services, std::ostream& err) {
  return RunWithoutTerminal(
      services, request.dataSet, err, [&](Program& program) { Report(program, request, err); },
      [&](Program& program) { CloseAfterReport(program); });
}

int RunBatchReport(const ReportRequest& request, std::function<CalendarDate()> today,
                   std::ostream& err) {
  std::setlocale(LC_CTYPE, "");
  Services services;
  services.today = std::move(today);
  services.printer = WriteToStandardOutput;
  int status = RunBatchReport(request, services, err);
  if (std::fflush(stdout) != 0 && status == 0) {
    err << "coinwick: cannot write to standard output\n";
    return kExitCannotReport;
  }
  return status;
}

}  // namespace cw
