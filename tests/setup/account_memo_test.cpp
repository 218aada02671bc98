/*
 * Runs AccountMemo with queued keys: an account is chosen first, then its eight memo lines are
 * edited in a box, and Esc leads to a save question. Memo text is held as memo[account][line],
 * both counted from 1. Edits reach the data set on Y, so tests that stop earlier can judge just
 * the screen.
 */
#include "setup/account_memo.h"

#include <gtest/gtest.h>

#include "setup_fixtures.h"

namespace cw::test {
namespace {

// Two accounts; the second has memo lines 1 and 8 filled.
void TwoAccounts(Session& s) {
  OpenHome(s);
  AddTestAccount(s, "Cash", "CA");
  AddTestAccount(s, "Bank", "BK");
  s.program.data.memo[2][1] = "Sort code 12-34-56";
  s.program.data.memo[2][8] = "Branch: High St";
}

int HighlightedLine(const Session& s) {
  for (int line = 1; line <= kMemoLines; ++line)
    if (s.RoleAt(33, 9 + line) == ColourRole::Reverse) return line;
  return 0;
}

TEST(AccountMemo, FirstDrawingOfTheBox) {
  Session s;
  TwoAccounts(s);
  s.Press(K::Down).Press(K::Enter);
  EXPECT_FALSE(s.Run(AccountMemo));
  ExpectScreen(s, "account_memo");
  EXPECT_EQ(s.RoleAt(30, 8), ColourRole::Reverse);  // the name over the top border
  EXPECT_EQ(s.RoleAt(51, 8), ColourRole::Reverse);
  EXPECT_EQ(HighlightedLine(s), 1);
}

TEST(AccountMemo, CursorMovesByEnterDownUpAndAfterTypedEdits) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    int line;
  } cases[] = {
      {"Up stops at line 1", {K::Up}, 1},
      {"Enter moves down", {K::Enter, K::Enter}, 3},
      {"Down stops at line 8", std::vector<Key>(10, K::Down), 8},
      {"typing on line 8 and Enter stays",
       {K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, Ch('x'), K::Enter},
       8},
      {"typing moves down", {Ch('x'), K::Enter}, 2},
      {"F1 keeps the line", {K::Down, K::F1, Ch('x'), K::Enter}, 2},
      {"other keys do nothing", {K::PgDn, K::Right, K::F10}, 1},
  };
  for (const auto& c : cases) {
    Session s;
    TwoAccounts(s);
    s.Press(K::Down).Press(K::Enter);
    for (Key key : c.keys) s.Press(key);
    EXPECT_FALSE(s.Run(AccountMemo));
    EXPECT_EQ(HighlightedLine(s), c.line) << c.name;
  }
}

// In the F1 case, Right steps past the S and four Dels remove "ort ", which turns "Sort code" into
// "Scode". The cases without edits show that Y alone rewrites nothing.
TEST(AccountMemo, YKeepsTheEditsAndNDiscardsThem) {
  struct Case {
    std::vector<Key> keys;
    char answer;
    const char* line1;
    const char* line2;
  } cases[] = {
      {{}, 'N', "Sort code 12-34-56", ""},
      {{}, 'Y', "Sort code 12-34-56", ""},
      {{Ch('A'), K::Enter, Ch('b'), K::Enter}, 'n', "Sort code 12-34-56", ""},
      {{Ch('A'), K::Enter, Ch('b'), K::Enter}, 'y', "A", "b"},
      {{K::F1, K::Right, K::Del, K::Del, K::Del, K::Del, K::Enter}, 'Y', "Scode 12-34-56", ""},
  };
  for (const auto& c : cases) {
    Session s;
    TwoAccounts(s);
    s.Press(K::Down).Press(K::Enter);
    for (Key key : c.keys) s.Press(key);
    s.Press(K::Esc).Type(std::string(1, c.answer));
    ASSERT_TRUE(s.Run(AccountMemo));
    EXPECT_EQ(s.console().ReadStatusLine(), "Please Confirm To Save Memo (Y/N)?");
    const auto& memo = s.program.data.memo;
    EXPECT_EQ(memo[2][1], c.line1) << c.answer << c.keys.size();
    EXPECT_EQ(memo[2][2], c.line2) << c.answer << c.keys.size();
    EXPECT_EQ(memo[2][8], "Branch: High St");
    EXPECT_EQ(memo[1][1], "");
  }
}

// With no accounts the message comes before the heading on row 3. Esc at the choice of account
// returns normally with the memo untouched.
TEST(AccountMemo, RefusedOrCancelledBeforeTheBox) {
  Session none;
  OpenHome(none);
  EXPECT_FALSE(none.Run(AccountMemo));
  EXPECT_EQ(none.console().ReadStatusLine(),
            "No Accounts Have Been Set UP... Press Space To Continue");
  EXPECT_EQ(none.Row(3), "");

  Session cancelled;
  TwoAccounts(cancelled);
  cancelled.Press(K::Esc);
  ASSERT_TRUE(cancelled.Run(AccountMemo));
  EXPECT_EQ(cancelled.program.data.memo[2][1], "Sort code 12-34-56");
}

}  // namespace
}  // namespace cw::test
