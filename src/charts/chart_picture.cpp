/*
 * Gathers the figures of three charts into one set and draws them one at a time in text cells on
 * the console. ReadCharts does the computing; DrawChart clears the chart window, writes the
 * headings and passes the set to the drawing routine of the chosen kind. Drawing only reads the
 * set, so moving to another chart needs no new pass over the ledger. The routines share the row
 * and column constants, half-cell bars and, for the two vertical charts, a common way of choosing
 * a round scale.
 */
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
// 14 rows, which give vertical bars 28 half-cell steps.
constexpr int kChartRows = kChartBottom - kChartTop + 1;
constexpr int kMessageRow = 14;

constexpr char kFull = '\xDB', kLowerHalf = '\xDC', kLeftHalf = '\xDD', kUpperHalf = '\xDF',
               kShade = '\xB1', kLightShade = '\xB0', kPound = '\x9C', kAxis = '\xB3',
               kTick = '\xB4', kCorner = '\xC0';

// Where the money goes: one row per bar, the income at the foot.
constexpr int kMoneyTop = 9, kIncomeRow = 23;
constexpr int kCodeColumn = 2, kDescriptionColumn = 7, kDescriptionWidth = 20;
// The bar area ends where the amounts begin: 28 + 34 = 62. Changing one of the three means
// changing the others.
constexpr int kBarColumn = 28, kBarCells = 34, kAmountColumn = 62, kShareColumn = 74;

// Budget against actual: a month is a pair of bars two cells wide, and a gap.
constexpr int kScaleColumn = 2, kScaleWidth = 6, kScaleAxisColumn = 8;
// Two bars of 2 cells leave a gap of 2 in each 6. The twelfth month starts at 10 + 11 * 6 = 76 and
// its bars end at 79.
constexpr int kFirstMonthColumn = 10, kMonthWidth = 6, kBudgetBarWidth = 2;
// Every second row has a label, so a full-height scale has 7 steps.
constexpr int kScaleLabels = kChartRows / 2;

// The balance: one column per point.
constexpr int kBalanceScaleWidth = 7, kBalanceAxisColumn = 9, kFirstPointColumn = 11;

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

void HorizontalBar(Console& console, int row, int halves, ColourRole role) {
  // An odd count ends in a half block: 7 halves are three full cells and a left half.
  std::string bar(static_cast<std::size_t>(halves / 2), kFull);
  if (halves % 2 != 0) bar += kLeftHalf;
  WriteIn(console, role, kBarColumn, row, bar);
}

// A bar of `halves` half cells from the line between rows `base` and `base` + 1 (upwards) or
// `base` - 1 and `base` (downwards), `width` cells wide.
void VerticalBar(Console& console, int column, int base, int width, int halves, bool down,
                 char fill, ColourRole role) {
  console.Select(role);
  int step = down ? 1 : -1;
  int row = base;
  // A half block would read as an actual's bar on top of a budget's shade.
  char half = fill == kShade ? kLightShade : (down ? kUpperHalf : kLowerHalf);
  // Walks away from the base line two halves at a time, so an odd count leaves its half cell at
  // the far end: 5 halves fill two rows and half of a third.
  for (int h = halves; h > 0; h -= 2, row += step) {
    char ch = h >= 2 ? fill : half;
    console.Write(column, row, std::string(static_cast<std::size_t>(width), ch));
  }
  console.Select(ColourRole::Normal);
}

void MoneyRow(Console& console, int row, const MoneyBar& bar, double scale, bool share) {
  console.Write(kCodeColumn, row, bar.code);
  // Cut to 20 characters, which from column 7 leaves one blank before the bar.
  console.Write(kDescriptionColumn, row, bar.description.substr(0, kDescriptionWidth));
  HorizontalBar(console, row, HalfCells(bar.amount, scale, kBarCells), ColourRole::Normal);
  console.Write(kAmountColumn, row, FormatWithMask(bar.amount, kMoneySumDigits, 2));
  // The income row passes false, since the percentages are shares of the debits.
  if (share) console.Write(kShareColumn, row, FormatWithMask(bar.share, 3, 1) + "%");
}

// Bars start at row 9 and income stands at row 23, so there is room for 14 bars; kMostMoneyBars,
// applied in ReadCharts, must not go above that.
void DrawMoney(Console& console, const ChartSet& charts) {
  const MoneyFigures& money = charts.money;
  // Spending and income share one scale so that their bars can be compared by length. The test for
  // an empty list is needed because front() requires an element; with neither bars nor credits the
  // scale is 0 and HalfCells draws nothing.
  double scale = std::max(money.bars.empty() ? 0 : money.bars.front().amount, money.credits);
  for (std::size_t i = 0; i < money.bars.size(); ++i)
    MoneyRow(console, kMoneyTop + static_cast<int>(i), money.bars[i], scale, true);
  if (money.bars.empty()) console.PrintCentred("Nothing Was Spent In This Range", kMessageRow);
  MoneyRow(console, kIncomeRow, {"", "Income", money.credits, 0}, scale, false);
  console.ShowStatus("Debits " + Pounds(money.debits, 9, 2) + "   Credits " +
                     Pounds(money.credits, 9, 2));
}

// A figure of the scale in `unit`s with its letter, or "%" where even that is too wide.
std::string ScaleLabel(double value, double unit, char letter, int width) {
  // The unit letter takes one of the columns, leaving one fewer for digits.
  int digits = letter != 0 ? width - 1 : width;
  std::string text = FormatWithMask(value / unit, digits, 0);
  if (static_cast<int>(text.size()) > digits) return std::string(width - 1, ' ') + '%';
  return letter != 0 ? text + letter : text;
}

// Figures too wide for the scale in thousands, millions and so on: the largest unit no
// larger than the step, which keeps every figure whole (a step is 1, 2 or 5 times a power
// of ten).
std::pair<double, char> ScaleUnit(double top, double bottom, double step, int width) {
  // Tries the plain figure at full width with no letter; units come in only when the top or the
  // bottom label fails.
  auto fits = [&](double value) { return ScaleLabel(value, 1, 0, width).back() != '%'; };
  double unit = 1;
  char letter = 0;
  if (fits(top) && fits(bottom)) return {unit, letter};
  for (char next : std::string_view("kMGTPEZY")) {
    // With a step of 20000 the unit becomes 1000, and a million would exceed the step, so labels
    // run 20k, 40k, 60k. A unit above the step would give fractions that the label's zero decimals
    // cannot show.
    if (unit * 1000 > step) break;
    unit *= 1000;
    letter = next;
  }
  return {unit, letter};
}

// Labels every other row from the base line up (and down), and the axis beside them.
void DrawScale(Console& console, int column, int width, int axis, int rowsAbove, double step) {
  // The whole-number halving picks the outermost labelled rows: 9 rows above and 5 below give
  // labels up to 4 steps and down to -2 steps.
  auto [unit, letter] =
      ScaleUnit(rowsAbove / 2 * step, -((kChartRows - rowsAbove) / 2) * step, step, width);
  for (int row = kChartTop; row <= kChartBottom; ++row) {
    // Counts rows from the zero line, which lies between two rows, so 0 itself never occurs. With
    // 10 rows above, row 17 is 1, row 8 is 10, row 18 is -1 and row 21 is -4.
    int fromBase = row < kChartTop + rowsAbove ? kChartTop + rowsAbove - row
                                               : -(row - (kChartTop + rowsAbove) + 1);
    bool labelled = fromBase % 2 == 0;
    console.Write(axis, row, std::string(1, labelled ? kTick : kAxis));
    // Two rows make one step, so a row at -4 is labelled -2 steps.
    if (labelled) console.Write(column, row, ScaleLabel(fromBase / 2 * step, unit, letter, width));
  }
}

void DrawBudget(Console& console, const ChartSet& charts) {
  const BudgetFigures& budget = charts.budget;
  // Leaves before the scale is drawn, so the message has the chart area to itself.
  if (!charts.budgetSetUp) {
    console.PrintCentred("Budget Has Not Been Set Up", kMessageRow);
    return;
  }
  double largest = 0;
  for (const MonthFigures& m : budget.months) largest = std::max({largest, m.budget, m.actual});
  // Chosen so that the 7 steps reach the largest figure: 1234 needs 176.3 a step, which rounds up
  // to 200, and the full height is then 100 * 14 = 1400.
  double step = ScaleStep(largest / kScaleLabels);
  double full = step / 2 * kChartRows;
  DrawScale(console, kScaleColumn, kScaleWidth, kScaleAxisColumn, kChartRows, step);
  // The zero label fills the 6 columns up to the axis, so the corner lands directly under the axis
  // line.
  console.Write(kScaleColumn, kAxisRow, FormatWithMask(0, kScaleWidth, 0) + kCorner);
  for (std::size_t i = 0; i < budget.months.size(); ++i) {
    const MonthFigures& m = budget.months[i];
    int column = kFirstMonthColumn + kMonthWidth * static_cast<int>(i);
    // Only spending strictly above the budget warns; the same colour serves the bar and the
    // month's name.
    ColourRole actual = m.actual > m.budget ? ColourRole::Warning : ColourRole::Normal;
    VerticalBar(console, column, kChartBottom, kBudgetBarWidth,
                HalfCells(m.budget, full, kChartRows), false, kShade, ColourRole::Normal);
    VerticalBar(console, column + kBudgetBarWidth, kChartBottom, kBudgetBarWidth,
                HalfCells(m.actual, full, kChartRows), false, kFull, actual);
    WriteIn(console, actual, column, kAxisRow, MonthName(m.month).substr(0, 3));
  }
  constexpr std::string_view kLegend = "\xB1\xB1 Budget   \xDB\xDB Actual   ";
  console.Write(kFirstMonthColumn, kNoteRow, kLegend);
  WriteIn(console, ColourRole::Warning, kFirstMonthColumn + static_cast<int>(kLegend.size()),
          kNoteRow, "\xDB\xDB Over Budget");
  std::string type = charts.budgetType.empty() ? "All Types" : "Type " + charts.budgetType;
  console.ShowStatus(type + "   Budget " + Pounds(budget.budget, 9, 0) + "   Actual " +
                     Pounds(budget.actual, 9, 2));
}

// The rows above the zero line: all of them without a balance below zero, none without one
// above, otherwise in proportion with at least one each side.
int RowsAbove(double highest, double lowest) {
  if (lowest >= 0) return kChartRows;
  if (highest <= 0) return 0;
  // For 3000 and -1000 this is 14 * 3000 / 4000 = 10.5, rounded to 11 rows above and 3 below. The
  // clamp matters for lopsided ranges: 10000 and -10 would round to 14 and leave the negative
  // balance no row.
  int rows = static_cast<int>(std::lround(kChartRows * highest / (highest - lowest)));
  return std::clamp(rows, 1, kChartRows - 1);
}

void DrawBalance(Console& console, const ChartSet& charts) {
  const BalanceFigures& balance = charts.balance;
  if (balance.points.empty()) {
    console.PrintCentred("The Date Range Holds No Days", kMessageRow);
    return;
  }
  // Zero is brought into the range at both ends, because the bars grow from the zero line even
  // when the balances lie on one side of it.
  double highest = std::max(0.0, balance.points[balance.highest].balance);
  double lowest = std::min(0.0, balance.points[balance.lowest].balance);
  int above = RowsAbove(highest, lowest), below = kChartRows - above;
  // Takes the larger need of the two sides so that both fit one scale, and avoids dividing by a
  // side without rows. With 3000 over 11 rows and 1000 over 3, the lower side decides at 333.3 a
  // row; the step becomes 1000 and each row 500.
  double perRow = std::max(above > 0 ? highest / above : 0, below > 0 ? -lowest / below : 0);
  double step = ScaleStep(2 * perRow);
  double row = step / 2;
  DrawScale(console, kScaleColumn, kBalanceScaleWidth, kBalanceAxisColumn, above, step);
  int zeroRow = kChartTop + above;  // the first row below zero
  for (std::size_t i = 0; i < balance.points.size(); ++i) {
    double value = balance.points[i].balance;
    int column = kFirstPointColumn + static_cast<int>(i);
    // Each side's full scale is its row count times the value of a row, so a cell is worth the
    // same above and below. A zero balance takes the first branch and draws nothing.
    if (value >= 0)
      VerticalBar(console, column, zeroRow - 1, 1, HalfCells(value, row * above, above), false,
                  kFull, ColourRole::Normal);
    else
      VerticalBar(console, column, zeroRow, 1, HalfCells(value, row * below, below), true, kFull,
                  ColourRole::Warning);
  }
  // The last date is 8 characters wide and ends under the last point. With few points it is held
  // at column 20, one blank after the first date.
  int last = kFirstPointColumn + static_cast<int>(balance.points.size()) - 1;
  console.Write(kFirstPointColumn, kAxisRow, DateText(balance.points.front().date));
  if (balance.points.size() > 1)
    console.Write(std::max(last - 7, kFirstPointColumn + 9), kAxisRow,
                  DateText(balance.points.back().date));
  const BalancePoint& low = balance.points[balance.lowest];
  const BalancePoint& high = balance.points[balance.highest];
  console.PrintCentred("Lowest " + Pounds(low.balance, 9, 2) + " On " + DateText(low.date) +
                           "     Highest " + Pounds(high.balance, 9, 2) + " On " +
                           DateText(high.date),
                       kNoteRow);
  console.ShowStatus("Balance On " + DateText(balance.points.back().date) + " " +
                     Pounds(balance.points.back().balance, 9, 2));
}

}  // namespace

// Finds the smallest of 1, 2, 5, 10, 20, 50 and so on that is not below least: 300 gives 500, 600
// gives 1000. Anything up to 1 gives 1, so a chart of zeros still has a usable scale.
double ScaleStep(double least) {
  double step = 1;
  while (step < least) {
    if (step * 2 >= least) return step * 2;
    if (step * 5 >= least) return step * 5;
    step *= 10;
  }
  return step;
}

ChartSet ReadCharts(Program& program, int choice, std::string_view budgetType) {
  ChartSet charts;
  charts.budgetType = std::string(budgetType);
  charts.label = ChartAccountLabel(program, choice);
  charts.from = program.criteria.StartDate;
  charts.to = program.criteria.EndDate;
  charts.money =
      WhereTheMoneyGoes(program.data, SumIncomeExpenditure(program, choice), kMostMoneyBars);
  // Lets the drawing tell a missing budget from months whose budget is zero.
  charts.budgetSetUp = program.data.BudgetCount > 0;
  charts.budget = BudgetAgainstActual(program, choice, charts.budgetType);
  charts.balance = BalanceThroughTheYear(program, choice, kMostBalancePoints);
  return charts;
}

std::string_view ChartTitle(ChartKind kind) {
  switch (kind) {
    case ChartKind::Budget:
      return "Budget Against Actual";
    case ChartKind::Balance:
      return "Balance Through The Year";
    case ChartKind::Money:
      // Leaves the switch for the return below, which also gives any other value a title.
      break;
  }
  return "Where The Money Goes";
}

void DrawChart(Console& console, const ChartSet& charts, ChartKind kind, bool keys) {
  console.Select(ColourRole::Normal);
  // The charts use different rows and columns, so remains of the last one would show through
  // without this.
  console.ClearWindow(1, kTitleRow, kScreenColumns, kHintRow);
  // The budget and balance charts can return after a message without writing a status, and the
  // previous chart's totals would then stay.
  console.ShowStatus("");
  console.PrintCentred(std::string(ChartTitle(kind)), kTitleRow);
  console.PrintCentred(charts.label + "   " + DateText(charts.from) + " To " + DateText(charts.to),
                       kRangeRow);
  if (kind == ChartKind::Money) DrawMoney(console, charts);
  if (kind == ChartKind::Budget) DrawBudget(console, charts);
  if (kind == ChartKind::Balance) DrawBalance(console, charts);
  // Without keys the hint row stays blank, as cleared above.
  if (!keys) return;
  std::string hint = "Left, Right Or Tab: Next Chart   Esc: Return";
  // Only the budget chart depends on the type that ReadCharts was given.
  if (kind == ChartKind::Budget) hint += "   F1: Type";
  console.PrintCentred(hint, kHintRow);
}

}  // namespace cw
