// The chart screen on a full data set: the work between a key and the drawn chart (Left,
// Right or Tab redraw from the figures read once; F1 reads the budget chart again), and the
// reading of all three charts after the form, against a report page drawn and one reading of
// every entry.
#include <benchmark/benchmark.h>

#include <array>

#include "charts/chart_figures.h"
#include "charts/chart_picture.h"
#include "files/books_reader.h"
#include "full_data_set.h"
#include "model/type_table.h"

namespace {

using namespace cw;
using bench::FullDataSet;

constexpr int kAllAccounts = kMaxAccounts + 1;

FullDataSet& ChartDataSet() {
  static FullDataSet dataSet;
  static bool filled = false;
  if (!filled) {
    DataSet& data = dataSet.program().data;
    std::array<int, kMaxAccounts + 1> counts = data.entryCount;
    bench::FillAccounts(data);
    data.entryCount = counts;
    const char* const types[] = {"FOOD", "PAY", "CAR", "TRAN", "HOUS", "MISC"};
    data.TypeCount = 6;
    for (int t = 1; t <= 6; ++t) data.Types[t] = {types[t - 1], "Generated type"};
    SortTypes(data);
    data.BudgetCount = 6;
    for (int b = 1; b <= 6; ++b) {
      data.Budget[b] = {types[b - 1], "**", {}};
      for (int m = 1; m <= 12; ++m) data.Budget[b].amounts[m] = 50.0 * b;
      data.BudgetOrder[b] = b;
    }
    dataSet.program().criteria = {"010190", "311290", "", "B", "N", ""};
    filled = true;
  }
  return dataSet;
}

// The cells that differ between two screens: what the terminal sends again.
int ChangedCells(const Screen& before, const Screen& after) {
  int changed = 0;
  for (int row = 1; row <= kScreenRows; ++row)
    for (int column = 1; column <= kScreenColumns; ++column)
      if (!(before.At(column, row) == after.At(column, row))) ++changed;
  return changed;
}

// Each chart drawn over the one before it (Right); the counter is the cells that change,
// against the 1520 of a full report page.
void ChartDrawAfterKey(benchmark::State& state, ChartKind kind) {
  Program& program = ChartDataSet().program();
  ChartSet charts = ReadCharts(program, kAllAccounts);
  DrawChart(program.console, charts, TurnedChart(kind, -1), true);
  Screen before = program.console.screen();
  for (auto _ : state) {
    DrawChart(program.console, charts, kind, true);
    benchmark::DoNotOptimize(program.console.screen());
  }
  state.counters["cells_changed"] = ChangedCells(before, program.console.screen());
}
BENCHMARK_CAPTURE(ChartDrawAfterKey, Money, ChartKind::Money);
BENCHMARK_CAPTURE(ChartDrawAfterKey, Budget, ChartKind::Budget);
BENCHMARK_CAPTURE(ChartDrawAfterKey, Balance, ChartKind::Balance);

void ChartNewBudgetType(benchmark::State& state) {
  Program& program = ChartDataSet().program();
  ChartSet charts = ReadCharts(program, kAllAccounts);
  for (auto _ : state) {
    charts.budget = BudgetAgainstActual(program, kAllAccounts, "FOOD");
    DrawChart(program.console, charts, ChartKind::Budget, true);
    benchmark::DoNotOptimize(program.console.screen());
  }
}
BENCHMARK(ChartNewBudgetType);

void ReadAllThreeCharts(benchmark::State& state) {
  Program& program = ChartDataSet().program();
  for (auto _ : state) benchmark::DoNotOptimize(ReadCharts(program, kAllAccounts));
}
BENCHMARK(ReadAllThreeCharts);

// The balance read day by day over a range: every entry once and every day once, so the
// time grows with the days no faster than in proportion.
void BalanceDayByDay(benchmark::State& state, const char* from, const char* to) {
  Program& program = ChartDataSet().program();
  AccountRange accounts = AccountsOfChoice(program, kAllAccounts);
  Date first(from), last(to);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        BalanceThroughTheYear(ReadBooks(program), accounts, first, last, kMostBalancePoints));
}
BENCHMARK_CAPTURE(BalanceDayByDay, OneYear, "010190", "311290");
BENCHMARK_CAPTURE(BalanceDayByDay, TenYears, "010190", "311299");
BENCHMARK_CAPTURE(BalanceDayByDay, HundredYears, "010180", "311279");

// A report page: the work area cleared, nineteen lines of eighty characters, a status.
void FloorDrawAReportPage(benchmark::State& state) {
  Console& console = ChartDataSet().program().console;
  std::string line(kScreenColumns, 'x');
  for (auto _ : state) {
    console.ClearWindow(1, 6, kScreenColumns, 24);
    for (int row = 6; row <= 24; ++row) console.Write(1, row, line);
    console.ShowStatus("Press Space Bar To Continue Or [Esc] To Abort");
    benchmark::DoNotOptimize(console.screen());
  }
}
BENCHMARK(FloorDrawAReportPage);

// Every entry of every account read once, as the income summary reads them.
void FloorReadEveryEntryOnce(benchmark::State& state) {
  Program& program = ChartDataSet().program();
  for (auto _ : state) benchmark::DoNotOptimize(SumIncomeExpenditure(program, kAllAccounts));
}
BENCHMARK(FloorReadEveryEntryOnce);

}  // namespace
