/*
 * Ties each chart to its name, its titles, the function that reads its figures and the two that
 * draw it, so that callers need no switch over the kinds. The figures functions each fill their
 * own part of a shared ChartSet. The order of the rows is the order in which the keys turn the
 * charts.
 */
#include "charts/chart_table.h"

#include <array>

#include "charts/chart_picture.h"
#include "charts/chart_svg.h"
#include "files/books_reader.h"
#include "program/program.h"
#include "reports/report_selection_form.h"

namespace cw {
namespace {

void MoneyFigures(Program& program, int choice, ChartSet& charts) {
  charts.money = WhereTheMoneyGoes(program.data, SumIncomeExpenditure(program, choice),
                                   kMostMoneyBars, IsAllAccounts(program, choice));
}

void BudgetFigures(Program& program, int choice, ChartSet& charts) {
  charts.budgetSetUp = program.data.BudgetCount > 0;
  // Reads budgetType from the set, so the caller must store the type before this call.
  charts.budget = BudgetAgainstActual(program, choice, charts.budgetType);
}

// The limit on points fits the screen: the last of 66 falls in column 11 + 65 = 76.
void BalanceFigures(Program& program, int choice, ChartSet& charts) {
  charts.balance = BalanceThroughTheYear(ReadBooks(program), AccountsOfChoice(program, choice),
                                         Date(charts.from), Date(charts.to), kMostBalancePoints);
}

// The closing `true` marks the budget chart as the one that takes a type at F1.
constexpr auto kCharts = std::to_array<ChartEntry>({
    {ChartKind::Money, "money", "Where The Money Goes", "where the money goes", MoneyFigures,
     DrawMoneyChart, MoneyChartImage},
    {ChartKind::Budget, "budget", "Budget Against Actual", "budget against actual", BudgetFigures,
     DrawBudgetChart, BudgetChartImage, true},
    {ChartKind::Balance, "balance", "Balance Through The Year", "the balance through the year",
     BalanceFigures, DrawBalanceChart, BalanceChartImage},
});

std::size_t PlaceOf(ChartKind kind) {
  for (std::size_t i = 0; i < kCharts.size(); ++i)
    if (kCharts[i].kind == kind) return i;
  return 0;  // every kind has its entry
}

}  // namespace

std::span<const ChartEntry> ChartTable() { return kCharts; }

const ChartEntry& ChartOf(ChartKind kind) { return kCharts[PlaceOf(kind)]; }

// Null when no chart has exactly this name; otherwise a pointer into the constant table, valid
// throughout the run.
const ChartEntry* ChartNamed(std::string_view name) {
  for (const ChartEntry& chart : kCharts)
    if (chart.name == name) return &chart;
  return nullptr;
}

ChartKind TurnedChart(ChartKind kind, int by) {
  int count = static_cast<int>(kCharts.size());
  int place = static_cast<int>(PlaceOf(kind));
  // In C++ the remainder keeps the sign of the dividend, so the count is added before the second
  // one: back from place 0 gives -1, then 2, the last chart.
  return kCharts[static_cast<std::size_t>(((place + by) % count + count) % count)].kind;
}

}  // namespace cw
