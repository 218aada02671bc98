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
  // Esc from the chart, then the whole visit run.
  void LeaveAndRun() {
    s.Press(K::Esc);
    EXPECT_TRUE(s.Run(Charts));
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
  } steps[] = {{K::Tab, "Budget Against Actual"},  {K::Tab, "Balance Through The Year"},
               {K::Tab, "Where The Money Goes"},   {K::Left, "Balance Through The Year"},
               {K::Left, "Budget Against Actual"}, {K::Right, "Balance Through The Year"},
               {K::Right, "Where The Money Goes"}, {Ch('x'), "Where The Money Goes"}};
  OpenCharts();
  for (const Step& step : steps) {
    s.Press(step.key);
    s.Check([&, title = std::string(step.title)] { EXPECT_EQ(Trimmed(s.Row(6)), title); });
  }
  s.Press(K::Esc);
  EXPECT_TRUE(s.Run(Charts));
  EXPECT_EQ(s.KeysLeft(), 0u);
}

TEST_F(ChartScreenTest, TheHelpKeyShowsTheChartKeys) {
  Entries();
  OpenCharts();
  PressHelpAndBack(s, "The Budget Chart's Transaction Type");
  s.Press(K::Tab).Check([&] { EXPECT_EQ(Trimmed(s.Row(6)), "Budget Against Actual"); });
  LeaveAndRun();
}

// The current account's year: rent 800, the largest type, fills the 34 cells (68 halves);
// the transfer 250 takes 21.25 halves, 21: ten cells and a half; food 235.60 takes 20.02.
// The income, 910, runs past the width: cut, with the mark that it runs on and its figure.
TEST_F(ChartScreenTest, MoneyBarsAreProportionalToTheLargestTypeAndTheIncomeIsCut) {
  Entries();
  SetCriteria(p, "010126", "311226");
  OpenCharts(1);
  s.Check([&] {
    EXPECT_EQ(s.Text(2, 9, 4), "RENT");
    EXPECT_EQ(CellsOf(28, 9, "\xDB"), 34);
    EXPECT_EQ(s.Text(63, 9, 17), "    800.00  62.2%");
    EXPECT_EQ(s.Text(2, 10, 4), "TRAN");  // money leaving this account
    EXPECT_EQ(CellsOf(28, 10, "\xDB"), 10);
    EXPECT_EQ(s.Text(38, 10, 2), "\xDD ");
    EXPECT_EQ(s.Text(2, 11, 4), "FOOD");
    EXPECT_EQ(CellsOf(28, 11, "\xDB"), 10);
    EXPECT_EQ(s.Text(38, 11, 1), " ");
    EXPECT_EQ(s.Text(7, 23, 6), "Income");
    EXPECT_EQ(CellsOf(28, 23, "\xDB"), 33);
    EXPECT_EQ(s.Text(61, 23, 1), "\xAF");
    EXPECT_EQ(s.Text(63, 23, 17), "    910.00       ");
    EXPECT_EQ(s.console().ReadStatusLine(),
              "Debits \x9C"
              "1285.60   Credits \x9C"
              "910.00");
  });
  s.Press(K::Esc);
  EXPECT_TRUE(s.Run(Charts));
}

// Twenty types of much the same size: the eight smallest summed as "Other" are more than the
// largest type, but the types keep the scale and "Other" is cut as the income is.
TEST_F(ChartScreenTest, TheRestOfTheTypesIsCutAndTheLargestTypeKeepsTheScale) {
  DataSet& d = p.data;
  std::vector<TypedEntry> entries;
  for (int t = 1; t <= 20; ++t) {
    std::string code = "T" + std::to_string(t + 10);
    d.Types[++d.TypeCount] = {code, "Type " + std::to_string(t)};
    entries.push_back({"100126", code, "", "Spent", -(100.0 + t)});
  }
  SortTypes(d);
  Prefill(1, entries);
  SetCriteria(p, "010126", "311226");
  OpenCharts(1);
  s.Check([&] {
    EXPECT_EQ(s.Text(2, 9, 3), "T30");
    EXPECT_EQ(CellsOf(28, 9, "\xDB"), 34);
    EXPECT_EQ(s.Text(2, 20, 3), "T19");  // 109 of 120: 62 halves
    EXPECT_EQ(CellsOf(28, 20, "\xDB"), 31);
    EXPECT_EQ(s.Text(7, 21, 5), "Other");  // 101 to 108
    EXPECT_EQ(CellsOf(28, 21, "\xDB"), 33);
    EXPECT_EQ(s.Text(61, 21, 1), "\xAF");
    EXPECT_EQ(s.Text(63, 21, 10), "    836.00");
  });
  LeaveAndRun();
}

// For all accounts a transfer is neither spent nor earned: no TRAN bar, the salary and the
// refund alone as income, and the status line says so.
TEST_F(ChartScreenTest, TransfersAreLeftOutForAllAccounts) {
  Entries();
  SetCriteria(p, "010126", "311226");
  OpenCharts();
  s.Check([&] {
    for (int row = 9; row <= 22; ++row) EXPECT_EQ(s.Row(row).find("TRAN"), std::string::npos);
    EXPECT_EQ(s.Text(2, 11, 4), "FOOD");
    EXPECT_EQ(s.Text(63, 23, 10), "    910.00");
    EXPECT_EQ(s.console().ReadStatusLine(),
              "Debits \x9C"
              "1648.59   Credits \x9C"
              "910.00   Transfers Left Out");
  });
  LeaveAndRun();
}

// A type's sum takes the eight digits the income summary gives it, clear of the share.
TEST_F(ChartScreenTest, AnEightDigitSumShowsWholeBesideItsShare) {
  Prefill(1, {{"020126", "FOOD", "", "Feast", -9999999.99},
              {"030126", "FOOD", "", "Feast", -9999999.99},
              {"040126", "PAY", "", "Pay", 12345678.9}});
  OpenCharts(1);
  s.Check([&] {
    EXPECT_EQ(s.Text(62, 9, 18), "19999999.98 100.0%");
    EXPECT_EQ(s.Text(62, 23, 11), "12345678.90");
  });
  LeaveAndRun();
}

// F1 asks for the type on the hint row: a known one narrows the chart, an unknown one is
// refused with the form's message, Esc and a blank one bring back all types.
TEST_F(ChartScreenTest, F1ChoosesTheTypeOfTheBudgetChart) {
  Entries();
  Budget();
  SetCriteria(p, "010126", "310326");
  OpenCharts();
  s.Press(K::Right).Press(K::F1);
  s.Check([&] { EXPECT_EQ(Trimmed(s.Row(24)).substr(0, 32), "Type Code (Blank For All Types):"); });
  s.Type("rent").Press(K::Enter);
  s.Check([&] {
    EXPECT_EQ(s.console().ReadStatusLine(),
              "Type RENT   Budget \x9C"
              "1200   Actual \x9C"
              "800.00");
    EXPECT_EQ(s.RoleAt(12, 21), ColourRole::Normal);  // 400 is not over 400
  });
  s.Press(K::F1).Type("XYZ").Press(K::Enter);
  s.Check([&] {
    EXPECT_EQ(s.console().ReadStatusLine(),
              "Transaction Type Is Undefined... Press Space To Continue");
  });
  s.Press(K::Space);
  s.Check([&] { EXPECT_EQ(s.console().ReadStatusLine().substr(0, 9), "Type RENT"); });
  s.Press(K::F1).Press(K::Esc);
  s.Check([&] { EXPECT_EQ(s.console().ReadStatusLine().substr(0, 9), "Type RENT"); });
  s.Press(K::F1).Press(K::Del, 4).Press(K::Enter);
  s.Check([&] {
    EXPECT_EQ(s.console().ReadStatusLine().substr(0, 9), "All Types");
    EXPECT_EQ(s.RoleAt(12, 21), ColourRole::Warning);  // January's 555.55 is over 550
    EXPECT_EQ(s.RoleAt(18, 21), ColourRole::Normal);
    EXPECT_EQ(s.RoleAt(10, 21), ColourRole::Normal);  // the budget's own bar
  });
  // F1 means nothing on the other charts.
  s.Press(K::Right).Press(K::F1);
  s.Check([&] { EXPECT_EQ(Trimmed(s.Row(6)), "Balance Through The Year"); });
  s.Press(K::Esc);
  EXPECT_TRUE(s.Run(Charts));
  EXPECT_EQ(s.KeysLeft(), 0u);
}

// A budget's bar is a shade to its top: its last half cell in the light shade, not in the
// half block the actual bars end in. 72 of a scale of 80 is 25 half cells.
TEST_F(ChartScreenTest, ABudgetBarEndsInALightShadeNotInABlock) {
  p.data.BudgetCount = 1;
  p.data.Budget[1] = {"RENT", "CU", {}};
  p.data.Budget[1].amounts[1] = 72;
  p.data.BudgetOrder = {0, 1};
  SetCriteria(p, "010126", "310126");
  OpenCharts(1);
  s.Press(K::Right);
  s.Check([&] {
    for (auto [row, cells] :
         {std::pair{21, "\xB1\xB1"}, {10, "\xB1\xB1"}, {9, "\xB0\xB0"}, {8, "  "}})
      EXPECT_EQ(s.Text(10, row, 2), cells) << "row " << row;
  });
  LeaveAndRun();
}

// The type typed in the form is the budget chart's first, as in report mode; F1 changes it.
TEST_F(ChartScreenTest, TheFormsTypeIsTheBudgetChartsFirst) {
  Entries();
  Budget();
  SetCriteria(p, "010126", "310326", "rent");
  OpenCharts();
  s.Check([&] { EXPECT_EQ(s.Text(2, 9, 4), "RENT"); });
  s.Press(K::Right);
  s.Check([&] {
    EXPECT_EQ(s.console().ReadStatusLine(),
              "Type RENT   Budget \x9C"
              "1200   Actual \x9C"
              "800.00");
  });
  s.Press(K::F1).Press(K::Del, 4).Press(K::Enter);
  s.Check([&] { EXPECT_EQ(s.console().ReadStatusLine().substr(0, 9), "All Types"); });
  LeaveAndRun();
}

TEST_F(ChartScreenTest, AnEmptyRangeAndAMissingBudgetSayWhy) {
  SetCriteria(p, "311226", "010126");
  OpenCharts();
  s.Check([&] { EXPECT_EQ(Trimmed(s.Row(14)), "Nothing Was Spent In This Range"); });
  s.Press(K::Right);
  s.Check([&] { EXPECT_EQ(Trimmed(s.Row(14)), "Budget Has Not Been Set Up"); });
  s.Press(K::F1);  // no budget: nothing to ask
  s.Press(K::Right);
  s.Check([&] { EXPECT_EQ(Trimmed(s.Row(14)), "The Date Range Holds No Days"); });
  s.Press(K::Esc);
  EXPECT_TRUE(s.Run(Charts));
  EXPECT_EQ(s.KeysLeft(), 0u);
  EXPECT_EQ(p.criteria.StartDate, "311226");  // the criteria stay as typed
}

// A balance below zero hangs from the zero line in the warning colours, and so does a week
// that ends above zero after a day below it: its low in the shade below the line.
TEST_F(ChartScreenTest, BalancesBelowZeroAndWeeksThatDipBelowItAreInTheWarningColours) {
  Prefill(1, {{"030126", "RENT", "", "Rent", -150}, {"100126", "PAY", "", "Pay", 300}});
  SetCriteria(p, "010126", "140126");
  s.UseColourMonitor();
  OpenCharts(1);
  s.Press(K::Left);
  s.Check([&] {
    // -100 from 03/01 to 09/01, then 200 (the account opens at 50): steps of 50 from -100 to
    // 200 on fourteen rows, nine above zero; a row is worth 300 / 14.
    EXPECT_EQ(s.Text(11, 16, 1), " ");
    EXPECT_EQ(s.Text(11, 17, 1), "\xDB");
    EXPECT_EQ(s.Text(11, 20, 1), "\xDB");
    EXPECT_EQ(s.Text(11, 21, 1), "\xDF");
    EXPECT_EQ(s.RoleAt(11, 17), ColourRole::Warning);
    EXPECT_EQ(s.Text(12, 16, 1), "\xDB");
    EXPECT_EQ(s.Text(12, 8, 1), "\xDB");
    EXPECT_EQ(s.RoleAt(12, 12), ColourRole::Warning);
    EXPECT_EQ(s.Text(12, 17, 1), "\xB1");  // the week's low, -100
    EXPECT_EQ(s.Text(12, 20, 1), "\xB1");
    EXPECT_EQ(s.Text(12, 21, 1), "\xB0");
    EXPECT_EQ(s.RoleAt(12, 17), ColourRole::Warning);
    EXPECT_EQ(Trimmed(s.Row(8)).substr(0, 4), "200\xE2");  // the scale beside the top
    EXPECT_EQ(Trimmed(s.Row(17)).substr(0, 2), "0\xE2");   // zero where it falls
    EXPECT_EQ(Trimmed(s.Row(22)).substr(0, 5), "-100\xE2");
    EXPECT_EQ(s.Text(11, 22, 3), "Jan");
    EXPECT_EQ(Trimmed(s.Row(23)),
              "Lowest \xC2\xA3-100.00 On 03/01/26     Highest \xC2\xA3"
              "200.00 On 10/01/26");
  });
  s.Press(K::Esc);
  EXPECT_TRUE(s.Run(Charts));
}

// A financial year's balance names every month where it begins; the scale's top is the first
// step above the highest day, the tallest bar at least 80% of the rows.
TEST_F(ChartScreenTest, TheBalanceChartNamesTheMonthsAndFillsItsHeight) {
  Prefill(1, {{"080426", "PAY", "", "Pay", 7339}, {"200526", "RENT", "", "Rent", -3000}});
  SetCriteria(p, "010426", "310327");
  OpenCharts(1);
  s.Press(K::Left);
  s.Check([&] {
    // 53 weekly points from 01/04; each month's first day in the point that holds it.
    EXPECT_EQ(s.Text(11, 22, 70),
              "Apr May Jun  Jul Aug Sep  Oct Nov Dec  Jan Feb Mar" + std::string(20, ' '));
    EXPECT_EQ(Trimmed(s.Row(8)).substr(0, 5), "8000\xE2");  // 7389 on 08/04: steps of 1000
    int tallest = 0;
    for (int row = 8; row <= 21; ++row)
      if (s.Text(12, row, 1) != " ") ++tallest;
    EXPECT_GE(tallest, 14 * 8 / 10);
    EXPECT_NE(Trimmed(s.Row(23)).find("Highest \xC2\xA3"
                                      "7389.00 On 08/04/26"),
              std::string::npos);
  });
  LeaveAndRun();
}

// The pay in and the rent out in one week: the day between is the highest, but no bar shows
// it, so the scale runs to the tallest bar and that bar still fills its height.
TEST_F(ChartScreenTest, TheBalanceScaleIsTheTallestBarsNotADayInsideAWeek) {
  Prefill(1, {{"050126", "PAY", "", "Pay", 2000}, {"060126", "RENT", "", "Rent", -1500}});
  SetCriteria(p, "010126", "140126");
  OpenCharts(1);
  s.Press(K::Left);
  s.Check([&] {
    // Both weeks end at 550: steps of 100 to 600, not of 500 to 2500.
    EXPECT_EQ(Trimmed(s.Row(8)).substr(0, 4), "600\xE2") << s.ScreenText();
    for (int column : {11, 12}) {
      int tallest = 0;
      for (int row = 8; row <= 21; ++row)
        if (s.Text(column, row, 1) != " ") ++tallest;
      EXPECT_GE(tallest, 14 * 8 / 10) << column;
    }
    EXPECT_NE(Trimmed(s.Row(23)).find("Highest \xC2\xA3"
                                      "2050.00 On 05/01/26"),
              std::string::npos);
  });
  LeaveAndRun();
}

// Scale figures too wide for their column count in thousands or millions and never cover
// the axis: thirty million spent and the balance as far below zero.
TEST_F(ChartScreenTest, WideScaleFiguresTurnToMillionsBesideTheAxis) {
  Prefill(1, {{"020126", "FOOD", "", "Feast", -9999999.99},
              {"030126", "RENT", "", "Rent", -9999999.99},
              {"040126", "RENT", "", "Rent", -9999999.99}});
  Budget();
  SetCriteria(p, "010126", "310126");
  struct Case {
    Key key;
    int axis, row;
    const char* label;
  } cases[] = {{K::Right, 8, 8, "   30M\xB4"}, {K::Right, 9, 20, "   -25M\xB4"}};
  OpenCharts(1);
  for (const Case& c : cases) {
    s.Press(c.key);
    s.Check([&] {
      for (int row = 8; row <= 21; ++row)
        EXPECT_NE(std::string("\xB3\xB4").find(s.Text(c.axis, row, 1)[0]), std::string::npos)
            << s.ScreenText();
      EXPECT_EQ(s.Text(2, c.row, c.axis - 1), c.label);
    });
  }
  LeaveAndRun();
}

// Sums past the range of a double (amounts near its limit) still draw, within the chart.
TEST_F(ChartScreenTest, AmountsThatOverflowTheirSumsStillDraw) {
  Prefill(1, {{"020126", "PAY", "", "Huge", 1.7e308},
              {"030126", "PAY", "", "Huge", 1.7e308},
              {"040126", "RENT", "", "Huge", -1.7e308},
              {"050126", "RENT", "", "Huge", -1.7e308},
              {"060126", "FOOD", "", "Tiny", -0.01}});
  Budget();
  p.data.Budget[3].amounts[1] = 1.7e308;
  SetCriteria(p, "010126", "311226");
  OpenCharts(1);
  for (int chart = 0; chart < 3; ++chart) {
    s.Check([&] {
      for (int row = 6; row <= 25; ++row) EXPECT_EQ(s.Text(1, row, 80).size(), 80u);
      EXPECT_FALSE(s.console().ReadStatusLine().empty()) << s.ScreenText();
    });
    s.Press(K::Right);
  }
  s.Press(K::Esc);
  EXPECT_TRUE(s.Run(Charts));
  EXPECT_EQ(s.KeysLeft(), 0u);
}

}  // namespace
}  // namespace cw::test
