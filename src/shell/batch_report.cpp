#include "shell/batch_report.h"

#include <memory>
#include <ostream>
#include <span>

#include "console/cp437.h"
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
#include "shell/batch_run.h"

namespace cw {
namespace {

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

// The criteria as the selection form would leave them, and the account choice.
int ChooseCriteria(Program& program, const ReportRequest& request) {
  ReportCriteria& criteria = program.criteria;
  criteria.StartDate = request.from;
  criteria.EndDate = request.to;
  criteria.TypeCode = request.type;
  criteria.ReconciledFilter = request.reconciled;
  criteria.ReconcileAll = request.allReconciled ? "Y" : "";
  criteria.SearchText = request.search;
  FillCriteriaDefaults(program);
  const DataSet& data = program.data;
  if (!criteria.TypeCode.empty() && FindType(data, criteria.TypeCode) >= kTypeNotFound)
    throw BatchFailure{kExitUsage, "no transaction type " + Cp437ToUtf8(criteria.TypeCode)};
  if (request.account.empty()) return data.AccountCount + 1;
  return AccountOfCode(program, request.account);
}

void WriteReport(Program& program, const ReportRequest& request, int choice) {
  const BatchReport* report = nullptr;
  for (const BatchReport& known : kReports)
    if (known.name == request.name) report = &known;
  if (report == nullptr) throw BatchFailure{kExitUsage, "no report " + request.name};
  if (!StartReport(program, report->screenName, report->needs)) return;
  auto paper = std::make_unique<PrinterPaper>(program);
  paper->options.controlStrings = request.printerCodes;
  ReportWriter writer(program, std::move(paper),
                      request.csv ? ReportFormat::Csv : ReportFormat::Text);
  report->write(writer, choice);
  writer.Finish();
}

void Report(Program& program, const ReportRequest& request, std::ostream& err) {
  ReadPrinterSettings(program, err);
  WriteReport(program, request, ChooseCriteria(program, request));
}

}  // namespace

int RunBatchReport(const ReportRequest& request, Services& services, std::ostream& err) {
  return RunBatch(request.dataSet, request.passwordFile, services, err,
                  [&](Program& program) { Report(program, request, err); });
}

int RunBatchReport(const ReportRequest& request, std::function<CalendarDate()> today,
                   std::ostream& err) {
  Services services = StandardOutputServices(std::move(today));
  return FlushStandardOutput(RunBatchReport(request, services, err), err);
}

}  // namespace cw
