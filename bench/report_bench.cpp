// Each report over a full data set (10 accounts of 500 entries, 60 types, 50 regular
// transactions, 60 budget lines) printed to a sink that keeps the bytes, against a floor of
// the same kind of work; and the batch mode and the exports as whole processes on the same
// data set.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "export/entries_csv.h"
#include "export/journal_export.h"
#include "files/accounts_file.h"
#include "files/books_reader.h"
#include "full_data_set.h"
#include "model/type_table.h"
#include "process_run.h"
#include "reports/account_summary.h"
#include "reports/budget_list_report.h"
#include "reports/budget_progress_report.h"
#include "reports/income_expenditure_summary.h"
#include "reports/manual_transactions_report.h"
#include "reports/regular_list_report.h"
#include "reports/report_writer.h"
#include "reports/type_list_report.h"

namespace {

using namespace cw;
using bench::FullDataSet;

// Measures the reports and exports in two ways over one shared data set, which ReportDataSet fills
// on first use. In process, PrintTo runs a report function through a ReportWriter into a string;
// MeasureReport times that, while Floor prints once untimed and then times only replayed lines,
// entry reads and number formatting. As whole processes, MeasureProcess starts the real program in
// the data set's directory, where it works from the files on disk. A change to the tables
// therefore shifts the reports, their floors and the process runs together.
constexpr int kProcessRuns = 15;

// Keeps every piece, as a spooled print job does.
class KeptPaper : public PaperSink {
 public:
  // Holds a reference, so the string must outlive the paper; pieces are appended and emptying the
  // string between runs is left to the caller.
  explicit KeptPaper(std::string& bytes) : bytes_(bytes) {}
  void Send(std::string_view bytes) override { bytes_ += bytes; }

 private:
  std::string& bytes_;
};

const char* const kEntryTypes[] = {"FOOD", "PAY", "CAR", "TRAN", "HOUS", "MISC"};

// The first six types are the codes that the regulars and budget lines below refer to; the rest
// are fillers, from T107 for t = 7 to T160 for t = 60.
void FillTables(DataSet& data) {
  bench::FillAccounts(data);
  data.LastUpdateDate = "311290";
  data.TypeCount = kMaxTypes;
  for (int t = 1; t <= kMaxTypes; ++t)
    data.Types[t] = t <= 6 ? TransactionType{kEntryTypes[t - 1], "Generated type"}
                           : TransactionType{"T" + std::to_string(100 + t), "Another type"};
  // The codes went in unsorted, FOOD before CAR, so the table is sorted once it is full.
  SortTypes(data);
  data.RegularCount = kMaxRegulars;
  // The codes rotate: r = 1 takes PAY, r = 5 MISC and r = 6 FOOD. The amounts grow with r, from
  // -12.50 to -625.00 at r = 50.
  for (int r = 1; r <= kMaxRegulars; ++r)
    data.Regulars[r] = {"010190", "311290", kEntryTypes[r % 6], "M", "*", "Standing order",
                        "BX",     "",       -12.5 * r};
  data.BudgetCount = kMaxBudgetLines;
  for (int b = 1; b <= kMaxBudgetLines; ++b) {
    // Ten lines per type, in type order: one for all accounts, then one per account.
    BudgetLine& line = data.Budget[b];
    line.typeCode = kEntryTypes[(b - 1) / 10];
    int k = (b - 1) % 10;
    line.accountCode = k == 0 ? "**" : data.Accounts[k].code;
    for (int m = 1; m <= kBudgetMonths; ++m) line.amounts[m] = 10 * m + b;
  }
  data.ResetOrders();
}

// The tables are filled on the first call only; later calls return the same object, so benchmarks
// must leave its data as they found it.
FullDataSet& ReportDataSet() {
  static FullDataSet dataSet;
  static bool filled = false;
  if (!filled) {
    Program& program = dataSet.program();
    // The ledger's entry counts are kept aside and put back, so that filling the tables cannot
    // change how many entries the reports walk through.
    std::array<int, kMaxAccounts + 1> counts = program.data.entryCount;
    FillTables(program.data);
    program.data.entryCount = counts;
    program.WorkingDate = "311290";
    program.criteria = {"010190", "311290", "", "B", "N", ""};
    // Written after the tables are complete and the counts restored, because the whole-process
    // runs read the data set from disk rather than from this Program.
    WriteAccountsFile(program, dataSet.base() + ".CW", "311290");
    filled = true;
  }
  return dataSet;
}

using WriteReport = void (*)(ReportWriter& writer);

// 11 is kMaxAccounts + 1, one past the last account, and selects all accounts.
void AllAccountsTransactions(ReportWriter& w) { WriteManualTransactionsReport(w, 11, false); }
void AllAccountsIncome(ReportWriter& w) {
  // The totals are worked out inside the call, so their cost is part of the measured time.
  WriteIncomeExpenditureSummary(w, 11, TotalIncomeExpenditure(w.program(), 11));
}
void AllAccountsProgress(ReportWriter& w) { WriteBudgetProgressReport(w, 11); }
// The exports through the same sink, piece by piece.
void JournalExport(ReportWriter& w) {
  // The books are read again on each call, so the timing covers reading as well as exporting; the
  // text goes straight to the paper.
  ExportJournal(ReadBooks(w.program()), 0, [&w](std::string_view text) { w.Paper()->Send(text); });
}
void CsvExport(ReportWriter& w) {
  ExportEntriesCsv(ReadBooks(w.program()), 0,
                   [&w](std::string_view text) { w.Paper()->Send(text); });
}

// Clears the string first, so each run holds one report and repeated runs can reuse its capacity.
// The size is taken only after Finish, when the report is complete.
std::size_t PrintTo(std::string& bytes, WriteReport write,
                    ReportFormat format = ReportFormat::Text) {
  Program& program = ReportDataSet().program();
  bytes.clear();
  ReportWriter writer(program, std::make_unique<KeptPaper>(bytes), format);
  write(writer);
  writer.Finish();
  return bytes.size();
}

void MeasureReport(benchmark::State& state, WriteReport write,
                   ReportFormat format = ReportFormat::Text) {
  // Declared outside the loop so that the counter can give the size of the last run's output.
  std::string bytes;
  for (auto _ : state) benchmark::DoNotOptimize(PrintTo(bytes, write, format));
  state.counters["bytes"] = static_cast<double>(bytes.size());
}

// The floor of a report: its finished lines handed to the sink again, `reads` passes over
// every entry in display order, and as many amounts written with to_chars as it prints
// (`amounts`, or -1 for one per decimal point in its bytes).
void Floor(benchmark::State& state, WriteReport write, int reads, int amounts,
           ReportFormat format = ReportFormat::Text) {
  // This one print happens before the timed loop and supplies both the lines to replay and the
  // count of decimal points.
  std::string report, bytes;
  PrintTo(report, write, format);
  if (amounts < 0) amounts = static_cast<int>(std::count(report.begin(), report.end(), '.'));
  std::vector<std::string> lines;
  // Each line keeps its CR LF: "AB\r\nCD\r\n" gives "AB\r\n" at 0, then "CD\r\n" at 4. Text after
  // the last CR LF is not replayed.
  for (std::size_t at = 0, end; (end = report.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(report.substr(at, end + 2 - at));
  Program& program = ReportDataSet().program();
  char text[32];
  for (auto _ : state) {
    // With 500 entries in each of ten accounts a pass reads 5000 entries; reads = 0 skips this
    // step for reports that need no ledger.
    for (int pass = 0; pass < reads; ++pass)
      for (int a = 1; a <= kMaxAccounts; ++a)
        for (int p = 1; p <= program.data.entryCount[a]; ++p)
          benchmark::DoNotOptimize(ReadReportEntry(program, a, p).amount);
    // Varying the value with n gives numbers of different lengths; handing the end pointer to
    // DoNotOptimize keeps the formatting from being dropped.
    for (int n = 0; n < amounts; ++n)
      benchmark::DoNotOptimize(
          std::to_chars(text, text + sizeof text, n * 1.25, std::chars_format::fixed, 2).ptr);
    KeptPaper paper(bytes);
    bytes.clear();
    for (const std::string& line : lines) paper.Send(line);
    benchmark::DoNotOptimize(bytes.data());
  }
}

BENCHMARK_CAPTURE(MeasureReport, TypeList, WriteTypeList);
BENCHMARK_CAPTURE(Floor, TypeList, WriteTypeList, 0, 0);
BENCHMARK_CAPTURE(MeasureReport, RegularList, WriteRegularList);
BENCHMARK_CAPTURE(Floor, RegularList, WriteRegularList, 0, -1);
BENCHMARK_CAPTURE(MeasureReport, BudgetList, WriteBudgetList);
// An explicit count replaces the decimal points here: (60 + 1) * 13 = 793 amounts.
BENCHMARK_CAPTURE(Floor, BudgetList, WriteBudgetList, 0, (kMaxBudgetLines + 1) * 13);
BENCHMARK_CAPTURE(MeasureReport, AccountSummary, WriteAccountSummary);
BENCHMARK_CAPTURE(Floor, AccountSummary, WriteAccountSummary, 0, -1);
BENCHMARK_CAPTURE(MeasureReport, Transactions, AllAccountsTransactions)
    ->Unit(benchmark::kMillisecond);
// Two passes over the entries here, against one for the income, progress and export floors.
BENCHMARK_CAPTURE(Floor, Transactions, AllAccountsTransactions, 2, -1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureReport, TransactionsCsv, AllAccountsTransactions, ReportFormat::Csv)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, TransactionsCsv, AllAccountsTransactions, 2, -1, ReportFormat::Csv)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureReport, Income, AllAccountsIncome)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, Income, AllAccountsIncome, 1, -1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureReport, Progress, AllAccountsProgress)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, Progress, AllAccountsProgress, 1, -1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureReport, ExportJournal, JournalExport)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, ExportJournal, JournalExport, 1, -1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MeasureReport, ExportCsv, CsvExport)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Floor, ExportCsv, CsvExport, 1, -1)->Unit(benchmark::kMillisecond);

// The program is given the bare name BENCH, so it has to start in the data set's directory; asking
// for that directory also makes sure the files exist before the first run.
void MeasureProcess(benchmark::State& state, std::vector<std::string> args) {
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(ReportDataSet().dir());
  for (auto _ : state) {
    bool ok = false;
    state.SetIterationTime(bench::RunProgramSeconds(args, ok));
    if (!ok) {
      state.SkipWithError("the program did not end with status 0");
      // Leaves the loop rather than the function, so the working directory is still put back for
      // the benchmarks that follow.
      break;
    }
  }
  std::filesystem::current_path(previous);
}

// One iteration per repetition makes each process run a sample of its own, and the 15 samples are
// reported as aggregates. Manual time means the figure is the one RunProgramSeconds returns,
// without the work around it.
#define COINWICK_PROCESS(name, ...)                         \
  BENCHMARK_CAPTURE(MeasureProcess, name, {__VA_ARGS__})    \
      ->UseManualTime()                                     \
      ->Iterations(1)                                       \
      ->Repetitions(kProcessRuns)                           \
      ->ReportAggregatesOnly(true)                          \
      ->Unit(benchmark::kMillisecond)

COINWICK_PROCESS(Types, "report", "types", "BENCH");
COINWICK_PROCESS(Regulars, "report", "regulars", "BENCH");
COINWICK_PROCESS(Budget, "report", "budget", "BENCH");
COINWICK_PROCESS(Summary, "report", "summary", "BENCH");
COINWICK_PROCESS(Transactions, "report", "transactions", "BENCH");
COINWICK_PROCESS(Income, "report", "income", "BENCH");
COINWICK_PROCESS(Progress, "report", "progress", "BENCH");
COINWICK_PROCESS(TypesCsv, "report", "types", "BENCH", "--format", "csv");
COINWICK_PROCESS(RegularsCsv, "report", "regulars", "BENCH", "--format", "csv");
COINWICK_PROCESS(BudgetCsv, "report", "budget", "BENCH", "--format", "csv");
COINWICK_PROCESS(SummaryCsv, "report", "summary", "BENCH", "--format", "csv");
COINWICK_PROCESS(TransactionsCsv, "report", "transactions", "BENCH", "--format", "csv");
COINWICK_PROCESS(IncomeCsv, "report", "income", "BENCH", "--format", "csv");
COINWICK_PROCESS(ProgressCsv, "report", "progress", "BENCH", "--format", "csv");
COINWICK_PROCESS(ExportJournal, "export", "journal", "BENCH");
COINWICK_PROCESS(ExportCsv, "export", "csv", "BENCH");
// Opens no named data set, so it serves as a measure of little more than starting and ending the
// process.
COINWICK_PROCESS(Version, "--version");

}  // namespace
