// The chart screen in a real terminal: Reports 8, all accounts, the form as it stands, then
// Right, Tab and Left through the three charts; once at 80x25 in UTF-8 and once at 80x24 in
// the C locale, where blocks, half blocks and shades show as "#", "=" and ":", the dark shade
// of over budget as "X" and the mark of a bar that runs on as ">".
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_steps.h"
#include "e2e/tmux_pane.h"
#include "files/accounts_file.h"
#include "files/ledger_store.h"
#include "harness/session.h"

namespace cw::test {
namespace {

// A year from January 26: rent and food from the current account, over the food budget in
// February, and a salary.
void WriteChartDataSet(const std::filesystem::path& dir) {
  Session writer;
  Program& program = writer.program;
  DataSet& data = program.data;
  data.YearStartMonth = 1;
  data.YearStartYear = 26;
  data.Year = DeriveFinancialYear(1, 26);
  data.AccountCount = 1;
  data.Accounts[1] = {"12-34-56", "Current Account", "CU", 0, 0, 100, 100, 0, 0};
  data.TypeCount = 3;
  data.Types[1] = {"FOOD", "Food"};
  data.Types[2] = {"PAY", "Salary"};
  data.Types[3] = {"RENT", "Rent"};
  data.BudgetCount = 1;
  data.Budget[1] = {"FOOD", "**", {}};
  for (int m = 1; m <= 12; ++m) data.Budget[1].amounts[m] = 100;
  data.BudgetOrder[1] = 1;
  std::string stem = (dir / "CHART").string();
  ASSERT_TRUE(CreateLedgerFiles(program, stem));
  for (const LedgerEntry& entry : {LedgerEntry{"100126", "RENT", "", "Rent", -400},
                                   LedgerEntry{"150126", "FOOD", "", "Shop", -60.5},
                                   LedgerEntry{"120226", "FOOD", "", "Shop", -140},
                                   LedgerEntry{"280226", "PAY", "", "Salary", 900}})
    ASSERT_TRUE(AppendEntry(program, 1, entry));
  ASSERT_TRUE(WriteAccountsFile(program, stem + ".CW", "010126"));
  CloseLedgerFiles(program);
}

// The Reports menu's Charts for all accounts, the form left as it stands.
void OpenCharts(TmuxPane& pane) {
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, "010326"));
  WriteChartDataSet(pane.dir());
  ASSERT_NO_FATAL_FAILURE(ChooseOpenFile(pane, "CHART"));
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
  pane.Literal("4");
  ASSERT_TRUE(pane.WaitFor("(8) Charts"));
  pane.Literal("8");
  ASSERT_TRUE(pane.WaitFor("All Accounts"));
  pane.Keys("Down");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Start Date"));
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Where The Money Goes"));
}

// The line of the pane that holds `text`, or "".
std::string LineWith(TmuxPane& pane, const std::string& text) {
  for (const std::string& line : pane.Lines())
    if (line.find(text) != std::string::npos) return line;
  return "";
}

struct Glyphs {
  std::string full, half, shade, over, runsOn;
};

void TurnThroughTheCharts(TmuxPane& pane, const Glyphs& glyph) {
  // Rent 400, the largest type, fills the 34 cells; the income, 900, runs on past them.
  auto cells = [&](int count) {
    std::string bar;
    for (int i = 0; i < count; ++i) bar += glyph.full;
    return bar;
  };
  std::string rent = LineWith(pane, "RENT Rent");
  EXPECT_NE(rent.find(cells(34) + " "), std::string::npos) << rent;
  EXPECT_NE(rent.find("400.00  66.6%"), std::string::npos) << rent;
  std::string income = LineWith(pane, "Income");
  EXPECT_NE(income.find(cells(33) + glyph.runsOn + " "), std::string::npos) << income;
  EXPECT_NE(income.find("900.00"), std::string::npos) << income;
  EXPECT_NE(LineWith(pane, "Debits").find("Transfers Left Out"), std::string::npos);
  pane.Keys("Right");
  ASSERT_TRUE(pane.WaitFor("Budget Against Actual"));
  EXPECT_NE(LineWith(pane, "Budget   ").find(glyph.shade + glyph.shade), std::string::npos);
  EXPECT_NE(LineWith(pane, "Budget   ").find(glyph.over + glyph.over + " Over Budget"),
            std::string::npos);
  EXPECT_NE(LineWith(pane, "All Types").find("Actual"), std::string::npos);
  pane.Keys("Tab");
  ASSERT_TRUE(pane.WaitFor("Balance Through The Year"));
  // Day by day: the lowest is the day of February's shopping, not the end of its week.
  EXPECT_NE(LineWith(pane, "Lowest").find("-500.50 On 12/02/26"), std::string::npos);
  EXPECT_NE(LineWith(pane, " Jan ").find("Feb"), std::string::npos);
  pane.Keys("Left");
  ASSERT_TRUE(pane.WaitFor("Budget Against Actual"));
  pane.Keys("Left");
  ASSERT_TRUE(pane.WaitFor("Where The Money Goes"));
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Coinwick Reports Menu"));
  CloseFromSubMenu(pane);
}

TEST(EndToEnd, TheThreeChartsTurnWithTheArrowsAndTab) {
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(OpenCharts(pane));
  TurnThroughTheCharts(
      pane, {"\xE2\x96\x88", "\xE2\x96\x8C", "\xE2\x96\x92", "\xE2\x96\x93", "\xC2\xBB"});
}

TEST(EndToEnd, TheChartsInTheCLocaleOnTwentyFourRows) {
  TmuxPane pane(80, 24, "LANG=C LC_ALL=C");
  ASSERT_NO_FATAL_FAILURE(OpenCharts(pane));
  TurnThroughTheCharts(pane, {"#", "=", ":", "X", ">"});
}

}  // namespace
}  // namespace cw::test
