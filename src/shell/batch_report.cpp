/*
 * Writes one report of a data set for a script. RunBatch opens the set read-only and hands the
 * program to Report, which first turns the request into program.criteria and an account choice.
 * WriteReport then either passes a request with a format to WriteBatchChart, or finds the report
 * in kReports by name and runs its function on a ReportWriter. The writer's output goes to a paper
 * sink chosen for CSV or for text. Bad options leave as BatchFailure, which the batch frame turns
 * into an exit status and a line on standard error.
 */
#include "shell/batch_report.h"

#include <memory>
#include <ostream>
#include <span>

#include "console/field_editor.h"
#include "device/printer_sink.h"
#include "model/date.h"
#include "model/type_table.h"
#include "program/program.h"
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
#include "shell/batch_run.h"
#include "text/charsets.h"

namespace cw {
namespace {

// Printer codes win over a charset given in the request: the text then stays in the code page.
// Without them the request's charset is used, and the locale's when it names none.
Charset OutputCharset(const ReportRequest& request) {
  if (request.printerCodes) return Charset::Cp437;
  return request.charset.value_or(LocaleCharset());
}

// The paper form's pieces to Services::printer in the charset of the output.
class TextPaper : public PaperSink {
 public:
  TextPaper(Program& program, Charset charset) : program_(program), charset_(charset) {}
  // Each piece is converted by itself. Code page 437 has one byte per character, so a piece may
  // end anywhere without splitting one.
  void Send(std::string_view bytes) override {
    PrintBytes(program_, Cp437ToCharset(bytes, charset_));
  }

 private:
  Program& program_;
  Charset charset_;
};

// The request is matched on `name`; `screenName` and `needs` go to StartReport. `write` receives
// the choice made by ChooseCriteria, which the plain lists ignore.
struct BatchReport {
  std::string_view name;
  std::string_view screenName;
  std::span<const ReportNeeds> needs;
  void (*write)(ReportWriter& writer, int choice);
};

// The lambdas capture nothing, so they convert to the plain function pointer in BatchReport. Names
// must stay distinct: the search in WriteReport runs to the end, and a later duplicate would win.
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

// An empty date passes, since ChooseCriteria has defaults filled in afterwards. The message's
// range starts on the first day of the financial year, unless the rules allow an earlier date:
// with a year from 1 April and an earliest date of 15 February before it, the text names 15
// February.
void CheckDateOption(Program& program, std::string_view option, const DateKey& date) {
  DateFieldRules rules = CriteriaDateRules(program);
  if (date.empty() || DateKeepsRules(rules, date)) return;
  const FinancialYear& year = program.data.Year;
  DateKey first = MakeDateKey(1, year.FinancialYearStartMonth, year.FinancialYearStartYear);
  std::string range = "in the financial year";
  if (!rules.earliest.empty() && Date(rules.earliest) < Date(first)) {
    first = rules.earliest;
    range = "between the earliest entry and the year's end";
  }
  throw BatchFailure{kExitUsage, std::string(option) + " " + DateText(date) + " is not " + range +
                                     " (" + DateText(first) + " to " +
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
  // Runs after the request's values are stored, so it works on the fields the request left blank
  // without hiding a bad date, which was refused above.
  FillCriteriaDefaults(program);
  const DataSet& data = program.data;
  if (!criteria.TypeCode.empty() && FindType(data, criteria.TypeCode) >= kTypeNotFound)
    throw BatchFailure{kExitUsage, "no transaction type " + MessageText(criteria.TypeCode)};
  // With no account named the choice is one past the last account, for example 6 in a set of 5, so
  // it cannot be mistaken for a single account.
  if (request.account.empty()) return data.AccountCount + 1;
  return AccountOfCode(program, request.account);
}

void WriteReport(Program& program, const ReportRequest& request, int choice) {
  if (!request.format.empty())
    return WriteBatchChart(program, request, choice, OutputCharset(request));
  const BatchReport* report = nullptr;
  for (const BatchReport& known : kReports)
    if (known.name == request.name) report = &known;
  if (report == nullptr) throw BatchFailure{kExitUsage, "no report " + request.name};
  if (!StartReport(program, report->screenName, report->needs)) return;
  std::unique_ptr<PaperSink> paper;
  if (request.csv) {
    paper = std::make_unique<PrinterPaper>(program);  // the records are UTF-8 already
  } else {
    paper = std::make_unique<TextPaper>(program, OutputCharset(request));
    // The pound-sign string is for the printer too: plain text keeps its own "£".
    paper->options.controlStrings = paper->options.translatePound = request.printerCodes;
  }
  // The writer takes over the paper here, so the paper's options have to be set before this line.
  ReportWriter writer(program, std::move(paper),
                      request.csv ? ReportFormat::Csv : ReportFormat::Text);
  report->write(writer, choice);
  writer.Finish();
}

// The criteria are chosen while the argument is evaluated, so they are in place for charts as well
// as for reports.
void Report(Program& program, const ReportRequest& request) {
  WriteReport(program, request, ChooseCriteria(program, request));
}

}  // namespace

// The `true` has the set-up file's printer strings read before the data set is opened, for
// requests that want printer codes.
int RunBatchReport(const ReportRequest& request, Services& services, std::ostream& err) {
  return RunBatch(request.dataSet, request.passwordFile, true, services, err,
                  [&](Program& program) { Report(program, request); });
}

}  // namespace cw
