// Runs every benchmark, then prints each one's ratio to the floor that does the same kind
// of work.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Runs the registered benchmarks and ends with a summary of ratios. While they run, the reporter
// prints the usual console table and files a Figure under the benchmark's function name. After the
// run, PrintRatios walks the table of pairs, looks both names up in that map and prints the two
// times and their quotient. The names in the table are the link to the benchmarks, so they must
// match the registered ones character for character. The run has to finish before the printing
// starts, because it is the run that fills the map.
struct Figure {
  double seconds = 0;  // per iteration; the median for repeated benchmarks
  // By counter name, with the value the library hands to the reporter; PrintRatios looks for
  // "program_cpu_ms" here.
  std::map<std::string, double> counters;
};

// Keeps each benchmark's time per iteration so that the ratios can be printed at the end.
class RecordingReporter : public benchmark::ConsoleReporter {
 public:
  // The library calls this as results come in, a batch of runs at a time. The base class prints
  // the batch first, so the console table stays as usual and the recording only adds to it.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      // Repeated benchmarks also arrive as aggregates such as mean, median and stddev; one slow
      // repetition hardly moves the median.
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // The other aggregates must not get through: they carry the same function name, so a stddev
      // arriving after the median would replace it. A run without iterations is dropped because
      // the time is divided by that count below.
      if ((run.run_type != Run::RT_Iteration && !median) || run.iterations <= 0) continue;
      // function_name leaves out the suffixes for iterations, repetitions and manual time that the
      // console shows, so the key is plain "MeasureImport/Csv". The entry is made on first sight
      // and reused later, so the last accepted run of a name wins.
      Figure& figure = figures[run.run_name.function_name];
      // The accumulated time covers the whole run: 0.5 s over 1000 iterations is stored as 0.0005
      // s. The library scales a median's time by its iteration count as well, so the same division
      // holds for both kinds.
      figure.seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
      for (const auto& [name, counter] : run.counters) figure.counters[name] = counter.value;
    }
  }
  std::map<std::string, Figure> figures;
};

// One line of the summary. The measured and floor names are keys into the recorded figures; the
// other two are text for the reader and take no part in the lookup.
struct Ratio {
  const char* what;
  const char* measured;
  const char* floor;
  const char* floorText;
};

// Rows print in this order. A floor may serve several rows, as MeasureProcess/Version does, and a
// measured benchmark may be the floor of another: MeasureImport/Csv is set against the version run
// and is itself the floor for 5000 CSV lines. A goal in the text is there to be read; nothing
// compares the ratio with it. A name that matches no benchmark makes its row vanish without a
// message, so look for the new line after adding a row.
const Ratio kRatios[] = {
    {"Display-order read of 5000 entries", "ReadAllInDisplayOrder",
     "FloorReadAllInDisplayOrderFromMemory", "the same walk over plain copies"},
    {"Opening the ledger files", "OpenLedgerFilesOnce", "FloorReadBothFilesWhole",
     "both files read whole"},
    {"Posting 5000 of 18 250 occurrences", "BM_PostFiftyDailyRegularsOverAYear",
     "FloorWriteTheFiveThousandRecords", "their records encoded and written, one call per account"},
    {"Manual transactions report, 10 accounts of 500 entries, to PRN",
     "ManualTransactionsReportToPrn", "FloorWriteTheReportToPrnInOneGo",
     "the same bytes written to PRN in one go"},
    {"List of transaction types, 60 types", "MeasureReport/TypeList",
     "Floor/TypeList", "its lines sent again"},
    {"List of regular transactions, 50 definitions", "MeasureReport/RegularList",
     "Floor/RegularList", "its lines sent again, its amounts by to_chars"},
    {"List of the budget, 60 lines", "MeasureReport/BudgetList", "Floor/BudgetList",
     "its lines sent again, its amounts by to_chars"},
    {"Account summary, 10 accounts", "MeasureReport/AccountSummary",
     "Floor/AccountSummary", "its lines sent again, its amounts by to_chars"},
    {"Manual transactions report, all accounts, kept", "MeasureReport/Transactions",
     "Floor/Transactions",
     "every entry read twice, its amounts by to_chars, its lines sent"},
    {"Manual transactions report as CSV, all accounts, kept", "MeasureReport/TransactionsCsv",
     "Floor/TransactionsCsv",
     "every entry read twice, its amounts by to_chars, its records sent"},
    {"Income/expenditure summary, all accounts, a year", "MeasureReport/Income",
     "Floor/Income",
     "every entry read once, its amounts by to_chars, its lines sent"},
    {"Budget progress report, all accounts, 12 months", "MeasureReport/Progress",
     "Floor/Progress",
     "every entry read once, its amounts by to_chars, its lines sent"},
    {"Export journal, 10 accounts of 500 entries, in process", "MeasureReport/ExportJournal",
     "Floor/ExportJournal", "every entry read once, its amounts by to_chars, its text sent"},
    {"Export csv, 10 accounts of 500 entries, in process", "MeasureReport/ExportCsv",
     "Floor/ExportCsv", "every entry read once, its amounts by to_chars, its text sent"},
    {"Chart screen, where the money goes, drawn after a key", "ChartDrawAfterKey/Money",
     "FloorDrawAReportPage", "a report page drawn"},
    {"Chart screen, budget against actual, drawn after a key", "ChartDrawAfterKey/Budget",
     "FloorDrawAReportPage", "a report page drawn"},
    {"Chart screen, the balance, drawn after a key", "ChartDrawAfterKey/Balance",
     "FloorDrawAReportPage", "a report page drawn"},
    {"Chart screen, a new budget type read and drawn (F1)", "ChartNewBudgetType",
     "FloorReadEveryEntryOnce", "every entry read once"},
    {"Chart screen, all three charts read after the form", "ReadAllThreeCharts",
     "FloorReadEveryEntryOnce", "every entry read once"},
    {"Balance read day by day, a year", "BalanceDayByDay/OneYear", "FloorReadEveryEntryOnce",
     "every entry read once"},
    {"Balance read day by day, ten years", "BalanceDayByDay/TenYears",
     "FloorReadEveryEntryOnce", "every entry read once"},
    {"Balance read day by day, a hundred years", "BalanceDayByDay/HundredYears",
     "FloorReadEveryEntryOnce", "every entry read once"},
    {"One confirmed entry on a full data set, written and saved (fsync)",
     "ConfirmOneEntryOnAFullDataSet", "FloorDurableRecordAndFileReplace",
     "the same durable writes as bare system calls"},
    {"Whole process: coinwick report types (median, goal 3)", "MeasureProcess/Types",
     "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick report regulars (median, goal 3)", "MeasureProcess/Regulars",
     "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick report budget (median, goal 3)", "MeasureProcess/Budget",
     "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick report summary (median, goal 3)", "MeasureProcess/Summary",
     "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick report transactions (median, goal 3)", "MeasureProcess/Transactions",
     "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick report income (median, goal 3)", "MeasureProcess/Income",
     "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick report progress (median, goal 3)", "MeasureProcess/Progress",
     "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick report types --format csv (median, goal 3)",
     "MeasureProcess/TypesCsv", "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick report regulars --format csv (median, goal 3)",
     "MeasureProcess/RegularsCsv", "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick report budget --format csv (median, goal 3)",
     "MeasureProcess/BudgetCsv", "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick report summary --format csv (median, goal 3)",
     "MeasureProcess/SummaryCsv", "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick report transactions --format csv (median, goal 3)",
     "MeasureProcess/TransactionsCsv", "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick report income --format csv (median, goal 3)",
     "MeasureProcess/IncomeCsv", "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick report progress --format csv (median, goal 3)",
     "MeasureProcess/ProgressCsv", "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick export journal, 5000 entries (median; goal at most 3)",
     "MeasureProcess/ExportJournal", "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick export csv, 5000 entries (median; goal at most 3)",
     "MeasureProcess/ExportCsv", "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick import --dry-run, 500 CSV lines into 500 entries (median, goal 3)",
     "MeasureImport/Csv", "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick import --dry-run, 500 QIF lines into 500 entries (median, goal 3)",
     "MeasureImport/Qif", "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick import --dry-run, 500 OFX 1 lines into 500 entries (median, goal 5)",
     "MeasureImport/Ofx", "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: coinwick import --dry-run, 500 OFX 2 lines into 500 entries (median, goal 5)",
     "MeasureImport/OfxXml", "MeasureProcess/Version", "coinwick --version"},
    {"Whole process: import --dry-run, 5000 CSV lines (median, goal 10)", "MeasureImport/Csv5000",
     "MeasureImport/Csv", "500 CSV lines"},
    {"Whole process: import --dry-run, 5000 QIF lines (median, goal 10)", "MeasureImport/Qif5000",
     "MeasureImport/Qif", "500 QIF lines"},
    {"Whole process: import --dry-run, 5000 OFX 1 lines (median, goal 10)",
     "MeasureImport/Ofx5000", "MeasureImport/Ofx", "500 OFX 1 lines"},
    {"Whole process: import --dry-run, 5000 OFX 2 lines (median, goal 10)",
     "MeasureImport/OfxXml5000", "MeasureImport/OfxXml", "500 OFX 2 lines"},
    {"OFX preparation, 100 000 transactions (13 MB)", "PrepareOfx/Transactions",
     "FloorPrepareOfx/Transactions", "the same bytes copied and each '<' found"},
    {"OFX preparation, 16 MiB of bare <DTPOSTED> tags", "PrepareOfx/BareDays",
     "FloorPrepareOfx/BareDays", "the same bytes copied and each '<' found"},
    {"Whole process: open + post + close + exit (median)", "WholeProcessOpenPostCloseAndExit",
     "WholeProcessStartAndExit", "start and exit at the main menu"},
};

void PrintRatios(const std::map<std::string, Figure>& figures) {
  std::printf("\n");
  for (const Ratio& ratio : kRatios) {
    // find leaves the map as it is and tells a missing benchmark apart from one with a zero time.
    auto measured = figures.find(ratio.measured), floor = figures.find(ratio.floor);
    // With a benchmark filter on the command line, one or both sides may not have run; the row is
    // then left out.
    if (measured == figures.end() || floor == figures.end()) continue;
    // Times are kept in seconds and shown in milliseconds, while the ratio is taken from the
    // unrounded seconds: 0.006 s against 0.002 s prints 6.000 ms, 2.000 ms and ratio 3.00.
    std::printf("%s: %.3f ms; floor (%s): %.3f ms; ratio %.2f\n", ratio.what,
                measured->second.seconds * 1e3, ratio.floorText, floor->second.seconds * 1e3,
                measured->second.seconds / floor->second.seconds);
    // Printed without the factor 1e3 used for the times, as this counter is recorded in
    // milliseconds.
    auto cpu = measured->second.counters.find("program_cpu_ms");
    auto floorCpu = floor->second.counters.find("program_cpu_ms");
    // The extra line needs the counter on both sides; benchmarks that don't set it get the first
    // line alone.
    if (cpu != measured->second.counters.end() && floorCpu != floor->second.counters.end())
      std::printf("  the program's own CPU time: %.2f ms against %.2f ms\n", cpu->second,
                  floorCpu->second);
  }
  // This benchmark is held against a fixed time instead of a floor, so it has no row in the table
  // and is looked up on its own.
  auto open = figures.find("BM_OpenPostAndCloseAFullDataSet");
  if (open != figures.end())
    std::printf("Open + post + close in process: %.3f ms (goal: at most 8 ms)\n",
                open->second.seconds * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  // Takes the flags the library knows out of argc and argv, so that what remains for the next
  // check is foreign to it.
  benchmark::Initialize(&argc, argv);
  // A mistyped flag ends the program with status 1 before a benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RecordingReporter reporter;
  // A reporter passed here takes the place of the default console one, which is why
  // RecordingReporter derives from ConsoleReporter.
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter.figures);
  benchmark::Shutdown();
  // The status doesn't reflect the ratios: one above its goal still ends with 0.
  return 0;
}
