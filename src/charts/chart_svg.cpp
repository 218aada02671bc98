/*
 * Builds the SVG text as one growing string: ChartSvg opens the image, writes the heading, lets
 * the chart's own function from the chart table add its elements, and closes the root element. SVG
 * paints later elements over earlier ones, so the order of the calls is also the order of the
 * layers. The scales come from the functions that the screen picture uses, but bars here have
 * exact lengths instead of half cells. SvgImage escapes nothing, so text that comes from the data
 * passes through Escaped first.
 */
#include "charts/chart_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "console/number_mask.h"
#include "text/charsets.h"

namespace cw {
namespace {

constexpr double kWidth = 800, kHeight = 480;
constexpr double kTitleY = 28, kRangeY = 50, kFootY = 462;
// Where the money goes.
constexpr double kFirstRowY = 76, kRowPitch = 24, kBarHeight = 16;
constexpr double kCodeX = 20, kDescriptionX = 72, kBarX = 250, kBarWidth = 380;
constexpr double kAmountX = 716, kShareX = 780;
// The vertical charts: the plot's box.
constexpr double kPlotLeft = 90, kPlotRight = 780, kPlotTop = 70, kPlotBottom = 400;
constexpr double kPlotHeight = kPlotBottom - kPlotTop, kPlotWidth = kPlotRight - kPlotLeft;
constexpr double kLabelY = 418, kNoteY = 440;
// Room at the end of a cut bar for the sign that it runs on: the bar stops at 380 - 14 = 366, and
// the sign is centred at x = 250 + 380 - 7 = 623.
constexpr double kRunsOnWidth = 14;
constexpr double kMonthLabelWidth = 30;
constexpr double kLeastBelowZero = 3;  // a few pence overdrawn are still seen
constexpr int kFontSize = 13, kTitleSize = 18;

constexpr const char* kBudgetFill = "#a7b8cf";
constexpr const char* kActualFill = "#2f4b74";
constexpr const char* kWarningFill = "#c62828";
constexpr const char* kDipFill = "#ef9a9a";

// Every coordinate and size goes through here, so 800 is written as 800.00. A text too long for
// the buffer is cut by snprintf, not written past its end.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

// Code page 437 text as UTF-8, escaped for XML; the code 0 has no place in XML.
std::string Escaped(std::string_view cp437) {
  std::string plain(cp437);
  std::replace(plain.begin(), plain.end(), '\0', ' ');
  std::string out;
  // Going byte by byte over UTF-8 works because each byte of a multi-byte character is 0x80 or
  // above, and so never equals one of the marks escaped here.
  for (char ch : Cp437ToUtf8(plain)) {
    if (ch == '&')
      out += "&amp;";
    else if (ch == '<')
      out += "&lt;";
    else if (ch == '>')
      out += "&gt;";
    else if (ch == '"')
      out += "&quot;";
    else
      out += ch;
  }
  return out;
}

std::string Masked(double value, int width, int decimals) {
  std::string text = FormatWithMask(value, width, decimals);
  // The anchor given to Text places the figure, so leading blanks would shift it. For a text of
  // blanks alone the search gives npos, which min brings down to the size, and the result is
  // empty.
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

// The pound sign as its two UTF-8 bytes, put on after the trimming so that it stands directly
// against the figure.
std::string Pounds(double value, int decimals = 2) {
  return "\xC2\xA3" + Masked(value, 9, decimals);
}

}  // namespace

// Collects the elements in the order they are added. It stands outside the unnamed namespaces
// because the header declares it for the chart functions' signatures. The text is not well-formed
// XML until Done adds the end tag; Done returns a copy and leaves the collected text as it is.
class SvgImage {
 public:
  // The white rectangle comes first so that it lies beneath everything else; without it the image
  // would have no background.
  SvgImage() {
    out_ =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        // The footers line their figures up with runs of blanks, which SVG would collapse.
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xml:space=\"preserve\" width=\"" +
        Number(kWidth) + "\" height=\"" + Number(kHeight) + "\" viewBox=\"0 0 " + Number(kWidth) +
        " " + Number(kHeight) + "\" font-family=\"sans-serif\" font-size=\"" +
        std::to_string(kFontSize) + "\">\n" +
        "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  }
  // Text that is already UTF-8 and escaped.
  void Text(double x, double y, std::string_view anchor, const std::string& text,
            int size = kFontSize) {
    // The size is written only where it differs from the one on the root element, which the text
    // otherwise inherits.
    std::string font = size != kFontSize ? " font-size=\"" + std::to_string(size) + "\"" : "";
    out_ += "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" +
            std::string(anchor) + "\"" + font + ">" + text + "</text>\n";
  }
  // `kind` becomes the class attribute and may hold several names, as "actual over" does. `y` is
  // the top edge, since y grows downwards in SVG; width and height must not be negative.
  void Rect(std::string_view kind, double x, double y, double width, double height,
            std::string_view fill) {
    out_ += "<rect class=\"" + std::string(kind) + "\" x=\"" + Number(x) + "\" y=\"" + Number(y) +
            "\" width=\"" + Number(width) + "\" height=\"" + Number(height) + "\" fill=\"" +
            std::string(fill) + "\"/>\n";
  }
  void Line(double x1, double y1, double x2, double y2) {
    out_ += "<line x1=\"" + Number(x1) + "\" y1=\"" + Number(y1) + "\" x2=\"" + Number(x2) +
            "\" y2=\"" + Number(y2) + "\" stroke=\"#999999\" stroke-width=\"1\"/>\n";
  }
  std::string Done() { return out_ + "</svg>\n"; }

 private:
  std::string out_;
};

namespace {

void Heading(SvgImage& svg, const ChartSet& charts, ChartKind kind) {
  svg.Text(kWidth / 2, kTitleY, "middle", Escaped(ChartOf(kind).title), kTitleSize);
  svg.Text(kWidth / 2, kRangeY, "middle",
           Escaped(charts.label) + " " + DateText(charts.from) + " To " + DateText(charts.to));
}

void Message(SvgImage& svg, std::string_view text) {
  svg.Text(kWidth / 2, kHeight / 2, "middle", Escaped(text));
}

void MoneyRow(SvgImage& svg, double y, const MoneyBar& bar, std::string_view kind, double scale,
              bool share) {
  svg.Text(kCodeX, y + kBarHeight - 3, "start", Escaped(bar.code));
  svg.Text(kDescriptionX, y + kBarHeight - 3, "start", Escaped(bar.description));
  // In proportion to the scale: 50 against a scale of 200 gives 50 / 200 * 380 = 95. A scale of
  // zero gives no width instead of a division by zero.
  double width = scale > 0 ? bar.amount / scale * kBarWidth : 0;
  // MoneyScale goes by the bars with a code when there are bars, so the income and the rest
  // without a code can exceed it. Such a bar is cut short and marked.
  if (bar.amount > scale) {
    width = kBarWidth - kRunsOnWidth;
    svg.Text(kBarX + kBarWidth - kRunsOnWidth / 2, y + kBarHeight - 3, "middle", "\xC2\xBB");
  }
  svg.Rect(kind, kBarX, y, width, kBarHeight, kind == "income" ? kBudgetFill : kActualFill);
  svg.Text(kAmountX, y + kBarHeight - 3, "end", Masked(bar.amount, kMoneySumDigits, 2));
  if (share) svg.Text(kShareX, y + kBarHeight - 3, "end", Masked(bar.share, 3, 1) + "%");
}

// Grid lines and labels at every step of the scale, y from the value.
template <typename Y>
void Scale(SvgImage& svg, const ValueScale& scale, Y y) {
  // Both ends get a line. Each value is worked out from the index, not summed up, so rounding
  // errors do not build up: a bottom of -50, a step of 50 and four steps give -50, 0, 50, 100 and
  // 150.
  for (int i = 0; i <= scale.steps(); ++i) {
    double value = scale.bottom + i * scale.step;
    svg.Line(kPlotLeft, y(value), kPlotRight, y(value));
    svg.Text(kPlotLeft - 8, y(value) + 4, "end", Masked(value, 12, FigureDecimals(value)));
  }
}

// A swatch of each kind of bar and its name, across the foot of the plot.
void Legend(SvgImage& svg, std::initializer_list<std::pair<const char*, const char*>> keys) {
  // Three keys start at x = 90, 220 and 350. The names are written as they are, so they must need
  // no escaping.
  double x = kPlotLeft;
  for (const auto& [name, fill] : keys) {
    svg.Rect("key", x, kNoteY - 10, 12, 12, fill);
    svg.Text(x + 18, kNoteY, "start", name);
    x += 130;
  }
}

}  // namespace

void MoneyChartImage(SvgImage& svg, const ChartSet& charts) {
  const MoneyFigures& money = charts.money;
  double scale = MoneyScale(money);
  for (std::size_t i = 0; i < money.bars.size(); ++i)
    MoneyRow(svg, kFirstRowY + kRowPitch * static_cast<double>(i), money.bars[i], "debit", scale,
             true);
  if (money.bars.empty()) Message(svg, "Nothing Was Spent In This Range");
  // The income keeps its place however few bars there are: 76 + 24 * 13.5 = 400, half a row below
  // the end of the thirteen rows.
  MoneyRow(svg, kFirstRowY + kRowPitch * (kMostMoneyBars + 0.5), {"", "Income", money.credits, 0},
           "income", scale, false);
  svg.Text(kWidth / 2, kFootY, "middle",
           "Debits " + Pounds(money.debits) + "   Credits " + Pounds(money.credits) +
               (money.transfersLeftOut ? std::string(kTransfersLeftOut) : ""));
}

void BudgetChartImage(SvgImage& svg, const ChartSet& charts) {
  const BudgetFigures& budget = charts.budget;
  if (!charts.budgetSetUp) return Message(svg, "Budget Has Not Been Set Up");
  ValueScale scale = BudgetScale(budget);
  // The budget scale starts at zero, so zero lies on the foot of the plot. With a top of 1000, a
  // value of 250 gives 400 - 250 / 1000 * 330 = 317.5. The top must be above zero.
  auto y = [&](double value) { return kPlotBottom - value / scale.top * kPlotHeight; };
  Scale(svg, scale, y);
  // Room for twelve months, each 57.5 wide: a margin of 5.75, two bars of 20.7 side by side, and
  // 10.35 left before the next month.
  double slot = kPlotWidth / 12, bar = slot * 0.36;
  for (std::size_t i = 0; i < budget.months.size(); ++i) {
    const MonthFigures& m = budget.months[i];
    double x = kPlotLeft + slot * static_cast<double>(i) + slot * 0.1;
    // A month that meets its budget exactly is not over.
    bool over = m.actual > m.budget;
    svg.Rect("budget", x, y(m.budget), bar, kPlotBottom - y(m.budget), kBudgetFill);
    svg.Rect(over ? "actual over" : "actual", x + bar, y(m.actual), bar, kPlotBottom - y(m.actual),
             over ? kWarningFill : kActualFill);
    svg.Text(x + bar, kLabelY, "middle", std::string(MonthName(m.month).substr(0, 3)));
  }
  Legend(svg, {{"Budget", kBudgetFill}, {"Actual", kActualFill}, {"Over Budget", kWarningFill}});
  std::string type = charts.budgetType.empty() ? "All Types" : "Type " + Escaped(charts.budgetType);
  svg.Text(kWidth / 2, kFootY, "middle",
           type + "   Budget " + Pounds(budget.budget, 0) + "   Actual " + Pounds(budget.actual));
}

void BalanceChartImage(SvgImage& svg, const ChartSet& charts) {
  const BalanceFigures& balance = charts.balance;
  if (balance.points.empty()) return Message(svg, "The Date Range Holds No Days");
  ValueScale scale = BalanceScale(balance);
  double span = scale.top - scale.bottom;
  // Zero lies wherever the scale puts it: from -100 to 400 it is at 70 + 400 / 500 * 330 = 334,
  // with -100 on the foot at 400.
  auto y = [&](double value) { return kPlotTop + (scale.top - value) / span * kPlotHeight; };
  // The height of a bar hanging from the zero line. On a scale spanning 500, a value of -1 would
  // be 0.66 high and is raised to 3.
  auto below = [&](double value) { return std::max(y(value) - y(0), kLeastBelowZero); };
  Scale(svg, scale, y);
  double slot = kPlotWidth / static_cast<double>(balance.points.size());
  for (std::size_t i = 0; i < balance.points.size(); ++i) {
    const BalancePoint& point = balance.points[i];
    double x = kPlotLeft + slot * static_cast<double>(i) + slot * 0.15;
    // A week overdrawn on any day: its low below zero behind the bar, both in red.
    if (point.low < 0 && point.low < point.balance)
      svg.Rect("dip", x, y(0), slot * 0.7, below(point.low), kDipFill);
    // This bar is painted after the dip. A negative balance covers the upper part of the dip and
    // leaves the rest showing down to the week's low; a positive one stands above the zero line
    // and leaves it all in view.
    if (point.balance >= 0)
      svg.Rect(point.low < 0 ? "above overdrawn" : "above", x, y(point.balance), slot * 0.7,
               y(0) - y(point.balance), point.low < 0 ? kWarningFill : kActualFill);
    else
      svg.Rect("below", x, y(0), slot * 0.7, below(point.balance), kWarningFill);
  }
  // The label width in points, rounded up so that labels do not overlap: 66 points make slots of
  // about 10.45, and 30 / 10.45 = 2.87 becomes 3.
  int gap = static_cast<int>(std::ceil(kMonthLabelWidth / slot));
  for (const MonthLabel& label : MonthLabels(balance.months, gap))
    svg.Text(kPlotLeft + slot * label.point, kLabelY, "start", label.text);
  const BalanceDay &low = balance.lowest, &high = balance.highest;
  svg.Text(kWidth / 2, kNoteY, "middle",
           "Lowest " + Pounds(low.balance) + " On " + DateText(low.date) + "     Highest " +
               Pounds(high.balance) + " On " + DateText(high.date));
}

std::string ChartSvg(const ChartSet& charts, ChartKind kind) {
  SvgImage svg;
  Heading(svg, charts, kind);
  ChartOf(kind).image(svg, charts);
  return svg.Done();
}

}  // namespace cw
