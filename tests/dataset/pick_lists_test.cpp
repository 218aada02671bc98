/*
 * Tests the two pick lists by queueing keys in a session, running the chooser and checking its
 * return value or the screen it leaves. Where the result matters, the keys end in Enter or Esc, so
 * the run finishes. Where the drawing matters, no such key is queued: the keys run out with the
 * list still open, and the box, highlight and status line can be read as they stand. Lines count
 * from 1, and 99 is the answer to Esc.
 */
#include "dataset/pick_lists.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "harness/session.h"

namespace cw::test {
namespace {

// Fills slots 1 to count, leaving slot 0 alone. Names are padded to 20 characters, the width the
// box tests read between the borders, so "Account 1" is followed by eleven spaces.
void AddAccounts(Session& s, int count) {
  for (int k = 1; k <= count; ++k) {
    std::string name = "Account " + std::to_string(k);
    name.resize(20, ' ');
    s.program.data.Accounts[k].name = name;
  }
  s.program.data.AccountCount = count;
}

// The work-area rows of a column in the reverse colours: where the highlight is.
std::vector<int> HighlightedRows(const Session& s, int column) {
  // Reads one column only, so a caller that cares about the width of the highlight asks again at
  // its other edge.
  std::vector<int> rows;
  for (int row = 6; row <= 24; ++row)
    if (s.RoleAt(column, row) == ColourRole::Reverse) rows.push_back(row);
  return rows;
}

// The highlight stops at both ends instead of wrapping. Mode 2 has one line more after the
// accounts, so with 3 accounts three Downs and Enter give 4, and with none Enter still gives 1. In
// mode 0 an empty list ignores Enter, and only Esc leaves it.
TEST(ChooseAccount, MovesWithinTheListAndReturnsTheLine) {
  struct Case {
    int mode, accounts;
    std::vector<Key> keys;
    int result;
  } cases[] = {
      {0, 3, {K::Enter}, 1},
      {0, 3, {K::Down, K::Down, K::Enter}, 3},
      {0, 3, {K::Down, K::Down, K::Down, K::Down, K::Enter}, 3},
      {0, 3, {K::Up, K::Enter}, 1},
      {0, 3, {K::Down, K::Down, K::Up, K::Enter}, 2},
      {0, 3, {K::Down, Ch('x'), K::PgDn, K::Right, K::Space, K::Enter}, 2},
      {0, 3, {K::Esc}, 99},
      {1, 3, {K::Esc}, 99},
      {2, 3, {K::Esc}, 99},
      {0, 3, {K::Down, K::Esc}, 99},
      {2, 3, {K::Down, K::Down, K::Down, K::Enter}, 4},
      {2, 10, std::vector<Key>(10, K::Down), 11},
      {2, 10, std::vector<Key>(15, K::Down), 11},
      {2, 0, {K::Down, K::Enter}, 1},
      {0, 0, {K::Enter, K::Down, K::Enter, K::Esc}, 99},
  };
  for (const Case& c : cases) {
    Session s;
    AddAccounts(s, c.accounts);
    for (Key key : c.keys) s.Press(key);
    // Cases built as a plain run of Downs carry no closing key, so Enter is added here; without it
    // the list would still be waiting when the keys ran out.
    if (c.keys.back().code == KeyCode::Down) s.Press(K::Enter);
    // No case expects 0, so a result that was never assigned cannot pass for a choice.
    int result = 0;
    ASSERT_TRUE(s.Run([&](Program& p) { result = ChooseAccount(p, "Account", c.mode); }));
    EXPECT_EQ(result, c.result) << c.mode << " " << c.accounts << " " << c.keys.size();
  }
}

TEST(ChooseAccount, StatusTextsPerMode) {
  struct Case {
    int mode;
    const char* prompt;
    const char* status;
  } cases[] = {{0, "Account To Delete", "Press Enter To Select Account To Delete Or Esc To Cancel"},
               {1, "Destination Account", "Press Enter To Select Destination Account"},
               {2, "For Report", "Press Enter To Select For Report Or Esc To Cancel"}};
  for (const Case& c : cases) {
    Session s;
    AddAccounts(s, 2);
    // No keys are queued, so the run stops at the open list with its status text still showing;
    // its return value says nothing of interest here.
    s.Run([&](Program& p) { ChooseAccount(p, c.prompt, c.mode); });
    EXPECT_EQ(s.console().ReadStatusLine(), c.status);
  }
}

TEST(ChooseAccount, DrawsThePopupBoxWithTheNamesAndTheHighlight) {
  Session s;
  AddAccounts(s, 10);
  s.Press(K::Down);
  s.Run([](Program& p) { ChooseAccount(p, "For Report", 2); });
  // The box is 22 wide, two borders around 20 characters, and so covers columns 29 to 50. Names
  // start at row 10 under the top border.
  EXPECT_EQ(s.Text(29, 9, 22), "\xC9" + std::string(20, '\xCD') + "\xBB");
  EXPECT_EQ(s.Text(29, 10, 22),
            "\xBA"
            "Account 1           "
            "\xBA");
  EXPECT_EQ(s.Text(30, 19, 20), "Account 10          ");
  EXPECT_EQ(s.Text(30, 20, 20), "All Accounts        ");
  EXPECT_EQ(s.Text(29, 21, 22), "\xC8" + std::string(20, '\xCD') + "\xBC");
  // One Down from the first line on row 10 gives row 11. Columns 30 and 49 are the first and last
  // inside the box, and 50 is the border, which keeps its normal colours.
  EXPECT_EQ(HighlightedRows(s, 30), std::vector<int>{11});
  EXPECT_EQ(HighlightedRows(s, 49), std::vector<int>{11});
  EXPECT_EQ(s.RoleAt(50, 11), ColourRole::Normal);
}

TEST(ChooseAccount, BoxWithoutAllAccountsEndsOnRow20) {
  Session s;
  AddAccounts(s, 2);
  s.Run([](Program& p) { ChooseAccount(p, "Account", 0); });
  // The bottom border stays at row 20 with only two accounts: rows 10 to 19 are kept for ten
  // names, and the unused ones, here from row 12, are blank.
  EXPECT_EQ(s.Text(29, 20, 22), "\xC8" + std::string(20, '\xCD') + "\xBC");
  EXPECT_EQ(s.Text(30, 12, 20), std::string(20, ' '));
  EXPECT_EQ(HighlightedRows(s, 30), std::vector<int>{10});
}

TEST(ChooseAccount, NoKeySequenceTakesTheHighlightOutsideTheList) {
  const Key pool[] = {K::Up, K::Down, K::Down, K::PgUp, K::PgDn, K::Home, K::End, Ch('9')};
  // The fixed seed gives the same sequences on each run, so a failure can be repeated.
  std::mt19937 random(12345);
  for (int round = 0; round < 100; ++round) {
    Session s;
    int accounts = static_cast<int>(random() % 11);
    int mode = static_cast<int>(random() % 3);
    AddAccounts(s, accounts);
    // The pool holds neither Enter nor Esc, so the list is still open, with its highlight on
    // screen, when the keys run out.
    for (int i = 0; i < 25; ++i) s.Press(pool[random() % std::size(pool)]);
    s.Run([&](Program& p) { ChooseAccount(p, "Account", mode); });
    // With 3 accounts in mode 2 there are 4 lines, on rows 10 to 13, and 9 + 4 gives that last
    // row. With no lines at all nothing may be highlighted.
    int lines = accounts + (mode == 2 ? 1 : 0);
    std::vector<int> rows = HighlightedRows(s, 30);
    ASSERT_EQ(rows.size(), lines > 0 ? 1u : 0u);
    if (lines > 0) {
      EXPECT_GE(rows[0], 10);
      EXPECT_LE(rows[0], 9 + lines);
    }
  }
}

// Months are numbered from 1, so three Downs give 4, and Downs past December stay at 12.
TEST(ChooseMonth, PicksAMonthOrCancels) {
  struct Case {
    std::vector<Key> keys;
    int result;
  } cases[] = {{{K::Enter}, 1},
               {{K::Down, K::Down, K::Down, K::Enter}, 4},
               {{K::Up, K::Enter}, 1},
               {std::vector<Key>(11, K::Down), 12},
               {std::vector<Key>(20, K::Down), 12},
               {{K::Esc}, 99},
               {{K::Down, K::Esc}, 99}};
  for (const Case& c : cases) {
    Session s;
    for (Key key : c.keys) s.Press(key);
    if (c.keys.back().code == KeyCode::Down) s.Press(K::Enter);
    int result = 0;
    ASSERT_TRUE(s.Run([&](Program& p) { result = ChooseMonth(p, "Year Start"); }));
    EXPECT_EQ(result, c.result) << c.keys.size();
  }
}

TEST(ChooseMonth, DrawsTheMonthBox) {
  Session s;
  s.Press(K::Down);
  s.Run([](Program& p) { ChooseMonth(p, "Year Start"); });
  EXPECT_EQ(s.console().ReadStatusLine(),
            "Press Enter To Select Start Month For Year Start Or [Esc] To Cancel");
  EXPECT_EQ(s.Text(35, 8, 13), "\xC9" + std::string(11, '\xCD') + "\xBB");
  EXPECT_EQ(s.Text(35, 9, 13),
            "\xBA"
            "January    "
            "\xBA");
  EXPECT_EQ(s.Text(36, 20, 11), "December   ");
  EXPECT_EQ(s.Text(35, 21, 13), "\xC8" + std::string(11, '\xCD') + "\xBC");
  // January is on row 9, so one Down puts the highlight on row 10; December, eleven lines below
  // January, is on row 20.
  EXPECT_EQ(HighlightedRows(s, 36), std::vector<int>{10});
  EXPECT_EQ(HighlightedRows(s, 46), std::vector<int>{10});
  EXPECT_EQ(s.RoleAt(47, 10), ColourRole::Normal);
}

}  // namespace
}  // namespace cw::test
