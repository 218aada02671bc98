// The table of charts: every entry found by its name and kind, turned to, read and drawn on
// the screen and as an image; an unknown name refused.
#include "charts/chart_table.h"

#include <gtest/gtest.h>

#include <set>

#include "charts/chart_fixture.h"
#include "charts/chart_picture.h"
#include "charts/chart_svg.h"

namespace cw::test {
namespace {

TEST(ChartTable, EachChartIsFoundByItsNameAndKindAndAnUnknownNameIsRefused) {
  std::set<std::string_view> names;
  for (const ChartEntry& chart : ChartTable()) {
    // The addresses are compared, so both lookups must give the table's own entry and not an equal
    // copy.
    EXPECT_EQ(ChartNamed(chart.name), &chart);
    EXPECT_EQ(&ChartOf(chart.kind), &chart);
    EXPECT_TRUE(names.insert(chart.name).second) << chart.name;
  }
  // The whole name has to match: another case, a blank after it, an added word or an empty text
  // gives a null pointer.
  for (const char* unknown : {"", "pie", "Money", "money ", "moneybudget"})
    EXPECT_EQ(ChartNamed(unknown), nullptr) << unknown;
}

TEST(ChartTable, TurningGoesThroughEveryChartAndRoundAgain) {
  std::span<const ChartEntry> charts = ChartTable();
  ChartKind kind = charts.front().kind;
  for (const ChartEntry& chart : charts) {
    EXPECT_EQ(kind, chart.kind);
    // One turn per entry, so after the loop the kind has been turned as many times as the table is
    // long and must be the first again.
    kind = TurnedChart(kind, 1);
  }
  EXPECT_EQ(kind, charts.front().kind);
  EXPECT_EQ(TurnedChart(charts.front().kind, -1), charts.back().kind);
  EXPECT_EQ(TurnedChart(charts.back().kind, static_cast<int>(charts.size())), charts.back().kind);
}

class ChartTableBooks : public testing::Test, public ChartBooks {};

TEST_F(ChartTableBooks, EachChartIsDrawnUnderItsTitleAndWrittenAsAnImage) {
  Entries();
  ChartSet charts = ReadCharts(p, p.data.AccountCount + 1);  // all accounts
  for (const ChartEntry& chart : ChartTable()) {
    DrawChart(p.console, charts, chart.kind, true);
    std::string title = p.console.screen().RowText(6);
    EXPECT_NE(title.find(chart.title), std::string::npos) << chart.name;
    std::string hint = p.console.screen().RowText(24);
    // Both sides are true or false together: the hint stands on row 24 for a chart that picks a
    // type and is absent for the others.
    EXPECT_EQ(hint.find("F1: Type") != std::string::npos, chart.picksType) << chart.name;
    std::string image = ChartSvg(charts, chart.kind);
    EXPECT_NE(image.find(">" + std::string(chart.title) + "<"), std::string::npos) << chart.name;
    EXPECT_TRUE(image.ends_with("</svg>\n")) << chart.name;
  }
}

}  // namespace
}  // namespace cw::test
