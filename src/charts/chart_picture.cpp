#include "charts/chart_picture.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "console/number_mask.h"
#include "program/program.h"

namespace cw {
namespace {

constexpr int kTitleRow = 6, kRangeRow = 7, kHintRow = 24;
constexpr int kChartTop = 8, kChartBottom = 21, kAxisRow = 22, kNoteRow = 23;
static_assert(kChartRows == kChartBottom - kChartTop + 1);
constexpr int kMessageRow = 14;

constexpr char kFull = '\xDB', kLowerHalf = '\xDC', kLeftHalf = '\xDD', kUpperHalf = '\xDF',
               kShade = '\xB1', kLightShade = '\xB0', kDarkShade = '\xB2', kPound = '\x9C',
               kAxis = '\xB3', kTick = '\xB4', kCorner = '\xC0', kRunsOn = '\xAF';

// Where the money goes: one row per bar, the income at the foot.
constexpr int kMoneyTop = 9, kIncomeRow = 23;
constexpr int kCodeColumn = 2, kDescriptionColumn = 7, kDescriptionWidth = 20;
// The bar area ends where the amounts begin: 28 + 34 = 62. Changing one of the three means
// changing the others.
constexpr int kBarColumn = 28, kBarCells = 34, kAmountColumn = 62, kShareColumn = 74;

// Budget against actual: a month is a pair of bars two cells wide, and a gap.
constexpr int kScaleColumn = 2, kScaleWidth = 6, kScaleAxisColumn = 8;
constexpr int kFirstMonthColumn = 10, kMonthWidth = 6, kBudgetBarWidth = 2;

// The balance: one column per point.
constexpr int kBalanceScaleWidth = 7, kBalanceAxisColumn = 9, kFirstPointColumn = 11;
constexpr int kMonthLabelGap = 4;  // "Jan" and a blank

std::string Pounds(double value, int width, int decimals) {
  std::string text = FormatWithMask(value, width, decimals);
  // Drops the padding so the pound sign sits against the first digit. For text of blanks only, the
  // search gives npos and the size limits the erase to the whole text.
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return std::string(1, kPound) + text;
}

void WriteIn(Console& console, ColourRole role, int column, int row, std::string_view text) {
  console.Select(role);
  console.Write(column, row, text);
  // Puts the normal colour back, so callers can go on writing without selecting it themselves.
  console.Select(ColourRole::Normal);
}

// A bar longer than the cells is cut, its last cell saying that it runs on.
void HorizontalBar(Console& console, int row, double amount, double scale) {
  std::string bar;
  if (amount > scale) {
    bar.assign(kBarCells - 1, kFull);
    bar += kRunsOn;
  } else {
    int halves = HalfCells(amount, scale, kBarCells);
    bar.assign(static_cast<std::size_t>(halves / 2), kFull);
    if (halves % 2 != 0) bar += kLeftHalf;
  }
  WriteIn(console, ColourRole::Normal, kBarColumn, row, bar);
}

// A bar of `halves` half cells from the line between rows `base` and `base` + 1 (upwards) or
// `base` - 1 and `base` (downwards), `width` cells wide.
void VerticalBar(Console& console, int column, int base, int width, int halves, bool down,
                 char fill, ColourRole role) {
  console.Select(role);
  int step = down ? 1 : -1;
  int row = base;
  // A half block would read as an actual's bar on top of a shade.
  char half = fill == kShade       ? kLightShade
              : fill == kDarkShade ? kDarkShade
                                   : (down ? kUpperHalf : kLowerHalf);
  for (int h = halves; h > 0; h -= 2, row += step) {
    char ch = h >= 2 ? fill : half;
    console.Write(column, row, std::string(static_cast<std::size_t>(width), ch));
  }
  console.Select(ColourRole::Normal);
}

void MoneyRow(Console& console, int row, const MoneyBar& bar, double scale, bool share) {
  console.Write(kCodeColumn, row, bar.code);
  console.Write(kDescriptionColumn, row, bar.description.substr(0, kDescriptionWidth));
  HorizontalBar(console, row, bar.amount, scale);
  console.Write(kAmountColumn, row, FormatWithMask(bar.amount, kMoneySumDigits, 2));
  if (share) console.Write(kShareColumn, row, FormatWithMask(bar.share, 3, 1) + "%");
}

// A figure of the scale in `unit`s with its letter, or "%" where even that is too wide.
std::string ScaleLabel(double value, double unit, char letter, int width) {
  int digits = letter != 0 ? width - 1 : width;
  std::string text = FormatWithMask(value / unit, digits, FigureDecimals(value / unit));
  if (static_cast<int>(text.size()) > digits) return std::string(width - 1, ' ') + '%';
  return letter != 0 ? text + letter : text;
}

// Figures too wide for the scale in thousands, millions and so on: the largest unit no
// larger than the step, which keeps every figure within two decimals.
std::pair<double, char> ScaleUnit(const ValueScale& scale, int width) {
  auto fits = [&](double value) { return ScaleLabel(value, 1, 0, width).back() != '%'; };
  double unit = 1;
  char letter = 0;
  if (fits(scale.top) && fits(scale.bottom)) return {unit, letter};
  for (char next : std::string_view("kMGTPEZY")) {
    if (unit * 1000 > scale.step) break;
    unit *= 1000;
    letter = next;
  }
  return {unit, letter};
}

// The axis beside the rows and a figure at every step, each on the row whose top edge is
// nearest its value; the lowest on the axis row with the corner.
void DrawScale(Console& console, int column, int width, int axis, const ValueScale& scale) {
  auto [unit, letter] = ScaleUnit(scale, width);
  for (int row = kChartTop; row <= kChartBottom; ++row)
    console.Write(axis, row, std::string(1, kAxis));
  for (int i = 0; i <= scale.steps(); ++i) {
    double value = scale.bottom + i * scale.step;
    int row = kChartTop + ScaleRows(scale, scale.top - value);
    console.Write(axis, row, std::string(1, row > kChartBottom ? kCorner : kTick));
    console.Write(column, row, ScaleLabel(value, unit, letter, width));
  }
}

// A bar of one point: the week's low below zero in the shade, the balance on it in blocks,
// both in the warning colours when any day of the week was below zero.
void BalanceBar(Console& console, int column, const BalancePoint& point, const ValueScale& scale) {
  int above = ScaleRows(scale, scale.top), below = kChartRows - above;
  int zeroRow = kChartTop + above;  // the first row below zero
  double rowValue = (scale.top - scale.bottom) / kChartRows;
  ColourRole role = point.low < 0 ? ColourRole::Warning : ColourRole::Normal;
  if (point.low < point.balance && point.low < 0)
    VerticalBar(console, column, zeroRow, 1, HalfCells(point.low, rowValue * below, below), true,
                kShade, role);
  if (point.balance >= 0)
    VerticalBar(console, column, zeroRow - 1, 1, HalfCells(point.balance, rowValue * above, above),
                false, kFull, role);
  else
    VerticalBar(console, column, zeroRow, 1, HalfCells(point.balance, rowValue * below, below),
                true, kFull, role);
}

}  // namespace

void DrawMoneyChart(Console& console, const ChartSet& charts) {
  const MoneyFigures& money = charts.money;
  double scale = MoneyScale(money);
  for (std::size_t i = 0; i < money.bars.size(); ++i)
    MoneyRow(console, kMoneyTop + static_cast<int>(i), money.bars[i], scale, true);
  if (money.bars.empty()) console.PrintCentred("Nothing Was Spent In This Range", kMessageRow);
  MoneyRow(console, kIncomeRow, {"", "Income", money.credits, 0}, scale, false);
  console.ShowStatus("Debits " + Pounds(money.debits, 9, 2) + "   Credits " +
                     Pounds(money.credits, 9, 2) +
                     (money.transfersLeftOut ? std::string(kTransfersLeftOut) : ""));
}

void DrawBudgetChart(Console& console, const ChartSet& charts) {
  const BudgetFigures& budget = charts.budget;
  if (!charts.budgetSetUp) {
    console.PrintCentred("Budget Has Not Been Set Up", kMessageRow);
    return;
  }
  ValueScale scale = BudgetScale(budget);
  DrawScale(console, kScaleColumn, kScaleWidth, kScaleAxisColumn, scale);
  for (std::size_t i = 0; i < budget.months.size(); ++i) {
    const MonthFigures& m = budget.months[i];
    int column = kFirstMonthColumn + kMonthWidth * static_cast<int>(i);
    bool over = m.actual > m.budget;
    ColourRole actual = over ? ColourRole::Warning : ColourRole::Normal;
    VerticalBar(console, column, kChartBottom, kBudgetBarWidth,
                HalfCells(m.budget, scale.top, kChartRows), false, kShade, ColourRole::Normal);
    VerticalBar(console, column + kBudgetBarWidth, kChartBottom, kBudgetBarWidth,
                HalfCells(m.actual, scale.top, kChartRows), false, over ? kDarkShade : kFull,
                actual);
    WriteIn(console, actual, column, kAxisRow, MonthName(m.month).substr(0, 3));
  }
  constexpr std::string_view kLegend = "\xB1\xB1 Budget   \xDB\xDB Actual   ";
  console.Write(kFirstMonthColumn, kNoteRow, kLegend);
  WriteIn(console, ColourRole::Warning, kFirstMonthColumn + static_cast<int>(kLegend.size()),
          kNoteRow, "\xB2\xB2 Over Budget");
  std::string type = charts.budgetType.empty() ? "All Types" : "Type " + charts.budgetType;
  console.ShowStatus(type + "   Budget " + Pounds(budget.budget, 9, 0) + "   Actual " +
                     Pounds(budget.actual, 9, 2));
}

void DrawBalanceChart(Console& console, const ChartSet& charts) {
  const BalanceFigures& balance = charts.balance;
  if (balance.points.empty()) {
    console.PrintCentred("The Date Range Holds No Days", kMessageRow);
    return;
  }
  ValueScale scale = BalanceScale(balance);
  DrawScale(console, kScaleColumn, kBalanceScaleWidth, kBalanceAxisColumn, scale);
  for (std::size_t i = 0; i < balance.points.size(); ++i)
    BalanceBar(console, kFirstPointColumn + static_cast<int>(i), balance.points[i], scale);
  for (const MonthLabel& label : MonthLabels(balance.months, kMonthLabelGap)) {
    int column = kFirstPointColumn + label.point;
    if (column + static_cast<int>(label.text.size()) - 1 <= kScreenColumns)
      console.Write(column, kAxisRow, label.text);
  }
  const BalanceDay &low = balance.lowest, &high = balance.highest;
  console.PrintCentred("Lowest " + Pounds(low.balance, 9, 2) + " On " + DateText(low.date) +
                           "     Highest " + Pounds(high.balance, 9, 2) + " On " +
                           DateText(high.date),
                       kNoteRow);
  console.ShowStatus("Balance On " + DateText(balance.points.back().date) + " " +
                     Pounds(balance.points.back().balance, 9, 2));
}

double MoneyScale(const MoneyFigures& money) {
  double largest = 0;
  // "Other", the rest, is no type: it is cut as the income is.
  for (const MoneyBar& bar : money.bars)
    if (!bar.code.empty()) largest = std::max(largest, bar.amount);
  return money.bars.empty() ? money.credits : largest;
}

ValueScale BudgetScale(const BudgetFigures& budget) {
  double largest = 0;
  for (const MonthFigures& m : budget.months) largest = std::max({largest, m.budget, m.actual});
  return RoundScale(largest, 0, kChartRows);
}

// To the tallest bar: a higher day inside a week is in the figures under the bars, no bar.
// The lowest day is always drawn, as its week's low.
ValueScale BalanceScale(const BalanceFigures& balance) {
  double tallest = balance.lowest.balance;
  for (const BalancePoint& point : balance.points) tallest = std::max(tallest, point.balance);
  return RoundScale(tallest, balance.lowest.balance, kChartRows);
}

int ScaleRows(const ValueScale& scale, double extent) {
  double span = scale.top - scale.bottom;
  if (!(span > 0)) return 0;
  return static_cast<int>(std::lround(extent / span * kChartRows));
}

int FigureDecimals(double value) {
  for (int decimals = 0; decimals < 2; ++decimals) {
    double shifted = value * std::pow(10.0, decimals);
    if (std::fabs(shifted - std::round(shifted)) < 1e-6 * std::max(1.0, std::fabs(shifted)))
      return decimals;
  }
  return 2;
}

ChartSet ReadCharts(Program& program, int choice, std::string_view budgetType) {
  ChartSet charts;
  charts.budgetType = std::string(budgetType);
  charts.label = ChartAccountLabel(program, choice);
  charts.from = program.criteria.StartDate;
  charts.to = program.criteria.EndDate;
  for (const ChartEntry& chart : ChartTable()) chart.figures(program, choice, charts);
  return charts;
}

void DrawChart(Console& console, const ChartSet& charts, ChartKind kind, bool keys) {
  console.Select(ColourRole::Normal);
  console.ClearWindow(1, kTitleRow, kScreenColumns, kHintRow);
  console.ShowStatus("");
  const ChartEntry& chart = ChartOf(kind);
  console.PrintCentred(std::string(chart.title), kTitleRow);
  console.PrintCentred(charts.label + "   " + DateText(charts.from) + " To " + DateText(charts.to),
                       kRangeRow);
  chart.picture(console, charts);
  if (!keys) return;
  std::string hint = "Left, Right Or Tab: Next Chart   Esc: Return";
  if (chart.picksType) hint += "   F1: Type";
  console.PrintCentred(hint, kHintRow);
}

}  // namespace cw
