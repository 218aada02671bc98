#include "budget/budget_totals.h"

#include <gtest/gtest.h>

#include "budget_fixtures.h"

namespace cw::test {
namespace {

// The window's inside from column 18, rows 11 to 18, trailing blanks trimmed (CP437).
std::vector<std::string> WindowRows(Session& s) {
  std::vector<std::string> rows;
  for (int row = 11; row <= 18; ++row) {
    std::string text = s.Text(18, row, 45);
    rows.push_back(text.erase(text.find_last_not_of(' ') + 1));
  }
  return rows;
}

TEST(ShowBudgetTotals, EmptyBudgetShowsNoughtsFromTheStartMonth) {
  Session s;
  OpenHomeForBudget(s);
  EXPECT_FALSE(s.Run(ShowBudgetTotals));
  EXPECT_EQ(s.Text(33, 9, 13), "Budget Totals");
  std::vector<std::string> expected = {
      "April      \x9C      0     October    \x9C      0",
      "May        \x9C      0     November   \x9C      0",
      "June       \x9C      0     December   \x9C      0",
      "July       \x9C      0     January    \x9C      0",
      "August     \x9C      0     February   \x9C      0",
      "September  \x9C      0     March      \x9C      0",
      "",
      "           Yearly Total: \x9C       0"};
  EXPECT_EQ(WindowRows(s), expected);
  EXPECT_EQ(s.console().ReadStatusLine(), "Press The Space Bar To Continue...");
}

TEST(ShowBudgetTotals, CountsEveryLineWhateverItsAccount) {
  Session s;
  OpenHomeForBudget(s);
  s.program.data.YearStartMonth = 1;
  AddBudgetLine(s, "FOOD", "**", 100, 1);
  AddBudgetLine(s, "FOOD", "BK", 50);
  AddBudgetLine(s, "RENT", "CA", 1000);
  EXPECT_FALSE(s.Run(ShowBudgetTotals));
  EXPECT_EQ(s.Text(18, 11, 19), "January    \x9C   1150");
  EXPECT_EQ(s.Text(42, 16, 19), "December   \x9C   1161");
  EXPECT_EQ(s.Text(29, 18, 23), "Yearly Total: \x9C   13866");
}

// Seven and eight digit positions; the sums are single precision, so an odd amount past
// 2^24 comes out even; wider than the mask is written in full after "%".
TEST(ShowBudgetTotals, SumsAreSinglePrecisionAndRoundedToWholeUnits) {
  Session s;
  OpenHomeForBudget(s);
  BudgetLine& line = AddBudgetLine(s, "FOOD", "**", 0.4);
  line.amounts[1] = 16777217;
  line.amounts[2] = 2.5;
  line.amounts[3] = 12345678;
  EXPECT_FALSE(s.Run(ShowBudgetTotals));
  EXPECT_EQ(s.Text(29, 11, 10), "\x9C%16777216");
  EXPECT_EQ(s.Text(29, 12, 8), "\x9C      3");
  EXPECT_EQ(s.Text(29, 14, 8), "\x9C      0");
  EXPECT_EQ(s.Text(29, 18, 23), "Yearly Total: \x9C" "29122896");
}

// Amounts beyond single precision's range come only from a damaged file; the window still
// shows, with the masks' rule for a value that is not a number (0).
TEST(ShowBudgetTotals, AmountsBeyondSinglePrecisionStillShow) {
  Session s;
  OpenHomeForBudget(s);
  BudgetLine& line = AddBudgetLine(s, "FOOD", "**", 1);
  line.amounts[1] = 1e39;
  line.amounts[2] = -1e300;
  EXPECT_FALSE(s.Run(ShowBudgetTotals));
  EXPECT_EQ(s.Text(29, 11, 8), "\x9C      0");
  EXPECT_EQ(s.Text(29, 12, 8), "\x9C      0");
  EXPECT_EQ(s.Text(29, 13, 8), "\x9C      1");
}

TEST(ShowBudgetTotals, DrawnInReverseAndOnlySpaceCloses) {
  Session s;
  s.UseColourMonitor();
  OpenHomeForBudget(s);
  s.Press({K::Esc, K::Enter, Ch('q')});
  s.Check([&] {
    for (int row = 8; row <= 19; ++row) EXPECT_EQ(s.RoleAt(15, row), ColourRole::Reverse) << row;
    EXPECT_EQ(s.RoleAt(40, 14), ColourRole::Reverse);
    EXPECT_EQ(s.RoleAt(64, 12), ColourRole::Reverse);  // the margin
    EXPECT_EQ(s.Text(64, 12, 2), "  ");
    EXPECT_EQ(s.RoleAt(41, 25), ColourRole::Status);
  });
  s.Press(K::Space);
  EXPECT_TRUE(s.Run(ShowBudgetTotals));
  EXPECT_EQ(s.KeysLeft(), 0u);
}

}  // namespace
}  // namespace cw::test
