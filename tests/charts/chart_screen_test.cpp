// The chart screen as a user drives it from the Reports menu's choice: the account, the form,
// then the three charts, each a golden screen in colour and in monochrome.
#include "charts/chart_screen.h"

#include <gtest/gtest.h>

#include "charts/chart_fixture.h"

namespace cw::test {
namespace {

std::string Trimmed(std::string text) {
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

class ChartScreenTest : public ::testing::Test, public ChartBooks {
 protected:
  // All accounts (the third line of the list), the form confirmed as it stands.
  void OpenCharts(int accountLine = 3) {
    s.Press(K::Down, accountLine - 1).Press(K::Enter);
    s.Press(K::Esc);
  }
  // The count of cells from `column` on the row holding only these characters.
  int CellsOf(int column, int row, std::string_view of) {
    int count = 0;
    while (column + count <= kScreenColumns &&
           of.find(s.Text(column + count, row, 1)[0]) != std::string_view::npos)
      ++count;
    return count;
  }
};

TEST_F(ChartScreenTest, EachChartInColourAndInMonochrome) {
  Entries();
  Budget();
  SetCriteria(p, "010126", "310326");
  for (bool colour : {false, true}) {
    Session& session = s;
    if (colour) session.UseColourMonitor();
    std::string suffix = colour ? "_colour" : "_mono";
    OpenCharts();
    s.Check([&] { ExpectColourScreen(s, "chart_money" + suffix); });
    s.Press(K::Right);
    s.Check([&] { ExpectColourScreen(s, "chart_budget" + suffix); });
    s.Press(K::Right);
    s.Check([&] { ExpectColourScreen(s, "chart_balance" + suffix); });
    s.Press(K::Esc);
    EXPECT_TRUE(s.Run(Charts));
    EXPECT_EQ(s.KeysLeft(), 0u);
  }
}

TEST_F(ChartScreenTest, LeftRightAndTabTurnThroughTheChartsAndEscLeaves) {
  Entries();
  struct Step {
    Key key;
    const char* title;
  } steps[] = {{K::Tab, "Budget Against Actual"},   {K::Tab, "Balance Through The Year"},
               {K::Tab, "Where The Money Goes"},    {K::Left, "Balance Through The Year"},
               {K::Left, "Budget Against Actual"},  {K::Right, "Balance Through The Year"},
               {K::Right, "Where The Money Goes"},  {Ch('x'), "Where The Money Goes"}};
  OpenCharts();
  for (const Step& step : steps) {
    s.Press(step.key);
    s.Check([&, title = std::string(step.title)] { EXPECT_EQ(Trimmed(s.Row(6)), title); });
  }
  s.Press(K::Esc);
  EXPECT_TRUE(s.Run(Charts));
  EXPECT_EQ(s.KeysLeft(), 0u);
}

// The current account's year: income 910 fills the 34 cells (68 halves); rent 800 takes
// 59.8 halves, 60; the transfer 250 takes 18.7, 19: nine cells and a half.
TEST_F(ChartScreenTest, MoneyBarsAreProportionalAtHalfCellPrecision) {
  Entries();
  SetCriteria(p, "010126", "311226");
  OpenCharts(1);
  s.Check([&] {
    EXPECT_EQ(s.Text(2, 9, 4), "RENT");
    EXPECT_EQ(CellsOf(28, 9, "\xDB"), 30);
    EXPECT_EQ(s.Text(58, 9, 1), " ");
    EXPECT_EQ(s.Text(63, 9, 17), "    800.00  62.2%");
    EXPECT_EQ(s.Text(2, 10, 4), "TRAN");
    EXPECT_EQ(CellsOf(28, 10, "\xDB"), 9);
    EXPECT_EQ(s.Text(37, 10, 2), "\xDD ");
    EXPECT_EQ(s.Text(2, 11, 4), "FOOD");
    EXPECT_EQ(CellsOf(28, 11, "\xDB"), 9);
    EXPECT_EQ(s.Text(37, 11, 1), " ");
    EXPECT_EQ(s.Text(7, 23, 6), "Income");
    EXPECT_EQ(CellsOf(28, 23, "\xDB"), 34);
    EXPECT_EQ(s.Text(63, 23, 17), "    910.00       ");
    EXPECT_EQ(s.console().ReadStatusLine(), "Debits \x9C" "1285.60   Credits \x9C" "910.00");
  });
  s.Press(K::Esc);
  EXPECT_TRUE(s.Run(Charts));
}

}  // namespace
}  // namespace cw::test
