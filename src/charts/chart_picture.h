// The charts drawn into the screen model (rows 6 to 25), for the chart screen and for the
// terminal picture of report mode.
#pragma once
#include <string>

#include "charts/chart_figures.h"
#include "charts/chart_table.h"
#include "console/console.h"

namespace cw {

// Bars and points the screen has room for; the image shows the same.
inline constexpr int kMostMoneyBars = 13;
inline constexpr int kMostBalancePoints = 66;
// A type's sum has the income summary's eight digits.
inline constexpr int kMoneySumDigits = 8;

// Everything a visit shows, read once; the budget chart again when its type changes.
struct ChartSet {
  std::string label;  // "All Accounts" or the account's name
  DateKey from, to;
  MoneyFigures money;
  bool budgetSetUp = false;
  std::string budgetType;  // "" for every budgeted type
  BudgetFigures budget;
  BalanceFigures balance;
};

// Every chart's figures.
ChartSet ReadCharts(Program& program, int choice, std::string_view budgetType = "");
// The title, the range and the chart's picture; keys: the hint of the keys the chart screen
// takes, on row 24.
void DrawChart(Console& console, const ChartSet& charts, ChartKind kind, bool keys);
// Each chart's own picture.
void DrawMoneyChart(Console& console, const ChartSet& charts);
void DrawBudgetChart(Console& console, const ChartSet& charts);
void DrawBalanceChart(Console& console, const ChartSet& charts);

inline constexpr int kChartRows = 14;
inline constexpr std::string_view kTransfersLeftOut = "   Transfers Left Out";

// The amount that fills a bar of where the money goes: the largest type's; the income alone
// when nothing was spent.
double MoneyScale(const MoneyFigures& money);
// The scales of the vertical charts: the screen's rows hold a figure at every step.
ValueScale BudgetScale(const BudgetFigures& budget);
ValueScale BalanceScale(const BalanceFigures& balance);
// The whole rows of the chart that `extent` of the scale takes.
int ScaleRows(const ValueScale& scale, double extent);
// The decimals a scale figure needs: 0, 1 or 2.
int FigureDecimals(double value);

}  // namespace cw
