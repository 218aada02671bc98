// The manual transactions report for all accounts of a full data set (10 accounts, 5000
// entries) printed to the PRN file, piece by piece as the printer sink opens it, against
// the floor of writing the same bytes to PRN in one go.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "device/printer_sink.h"
#include "full_data_set.h"
#include "reports/manual_transactions_report.h"
#include "reports/report_writer.h"

namespace {

using namespace cw;
using bench::FullDataSet;

FullDataSet& ReportDataSet() {
  static FullDataSet dataSet;
  return dataSet;
}

// The generated ledger with accounts, a year and the criteria of a whole-ledger report.
Program& ReadyProgram() {
  Program& program = ReportDataSet().program();
  DataSet& data = program.data;
  if (data.AccountCount == 0) {
    bench::FillAccounts(data);
    program.WorkingDate = "311290";
    program.criteria = {"010190", "311291", "", "B", "N", ""};
    program.services.printer = [](std::string_view bytes) { AppendToPrinterFile(bytes); };
  }
  return program;
}

// Runs in the data set's directory, where the report's PRN is written.
class InDataSetDirectory {
 public:
  InDataSetDirectory() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(ReportDataSet().dir());
  }
  ~InDataSetDirectory() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

void PrintTheReport(Program& program) {
  std::filesystem::remove(kPrinterFileName);
  ReportWriter writer(program, std::make_unique<PrinterPaper>(program));
  WriteManualTransactionsReport(writer, kMaxAccounts + 1, false);
  writer.Finish();
}

void ManualTransactionsReportToPrn(benchmark::State& state) {
  Program& program = ReadyProgram();
  InDataSetDirectory here;
  for (auto _ : state) PrintTheReport(program);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(kPrinterFileName));
}
BENCHMARK(ManualTransactionsReportToPrn)->Unit(benchmark::kMillisecond);

void FloorWriteTheReportToPrnInOneGo(benchmark::State& state) {
  Program& program = ReadyProgram();
  InDataSetDirectory here;
  PrintTheReport(program);
  std::ifstream in(kPrinterFileName, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (auto _ : state) {
    std::filesystem::remove(kPrinterFileName);
    int fd = ::open(kPrinterFileName, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    benchmark::DoNotOptimize(::write(fd, bytes.data(), bytes.size()));
    ::close(fd);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(FloorWriteTheReportToPrnInOneGo)->Unit(benchmark::kMillisecond);

}  // namespace
