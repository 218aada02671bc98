/*
 * Plays keys into the menus and the start-up screens and compares what they leave on the screen
 * and in the program's fields. Keys are queued on a Session first, and Run then feeds them to the
 * function under test. Run is true when that function returns by itself and false when the keys
 * run out while it still waits, which leaves its screen standing to be examined. A test that needs
 * a clean start therefore makes a second Session. Choices that work on a data set respond only
 * once FileOpen is set, so the tests set it directly instead of opening a file.
 */
#include "shell/menus.h"

#include <gtest/gtest.h>

#include "harness/session.h"
#include "shell/menu_table.h"
#include "shell/startup.h"

namespace cw::test {
namespace {

// Items stand on every second row, so the rows also fix the number of items: the main menu runs
// from row 8 to row 22, which is 8 + 2 * 7, hence eight items. Adding an item to a menu moves its
// last row and needs a new figure here.
TEST(MenuLayout, ColumnsRowsAndLabels) {
  struct Case {
    int menu, column, firstRow, lastRow;
    const char* last;
  } cases[] = {{kMainMenu, 31, 8, 22, "(0) Exit Program"},
               {kSetUpMenu, 25, 7, 23, "(0) Return To Main Menu"},
               {kTransactionsMenu, 25, 9, 21, "(0) Return To Main Menu"},
               {kReportsMenu, 27, 7, 23, "(0) Return To Main Menu"}};
  for (auto c : cases) {
    Session s;
    s.program.WorkingDate = "221226";
    ShowOptionMenu(s.program, c.menu);
    int highest = HighestOption(c.menu);
    EXPECT_EQ(s.Text(c.column, c.firstRow, 4), "(1) ") << c.menu;
    EXPECT_EQ(s.Text(c.column, c.lastRow, static_cast<int>(std::string(c.last).size())), c.last);
    // The last item is labelled (0) but is kept under the highest number, so in the main menu item
    // 8 is the one on row 22.
    EXPECT_EQ(MenuItem(c.menu, highest).row, c.lastRow);
    // A blank just left of the label proves that it starts in this column and not earlier.
    EXPECT_EQ(s.Text(c.column - 1, c.firstRow, 1), " ");
    // the main menu names the help key, once
    EXPECT_EQ(s.console().ReadStatusLine(), c.menu == kMainMenu
                                                ? "Please Select Required Option   [F12] Help"
                                                : "Please Select Required Option");
  }
}

TEST(MainMenu, GoldenScreen) {
  Session s;
  s.program.WorkingDate = "221226";
  ShowOptionMenu(s.program, kMainMenu);
  ExpectScreen(s, "main_menu");
}

struct ChoiceCase {
  const char* name;
  std::vector<Key> keys;
  std::string choice;
};

// The choice comes back as the item's number, not as the key pressed: 0 gives "8" in a menu of
// eight, while the keys 8 and 9 are refused. Of the nine Downs in the bottom case, seven reach
// item 8 and the other two must not wrap round to the top.
TEST(ReadOptionChoice, DigitsArrowsAndEnter) {
  std::vector<ChoiceCase> cases = {
      {"digit", {Ch('3')}, "3"},
      {"zero is the last item", {Ch('0')}, "8"},
      {"the last digit itself is refused", {Ch('8'), Ch('9'), Ch('2')}, "2"},
      {"enter takes the first item", {K::Enter}, "1"},
      {"down twice", {K::Down, K::Down, K::Enter}, "3"},
      {"up at the top stays", {K::Up, K::Enter}, "1"},
      {"down at the bottom stays", {K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down,
                                    K::Down, K::Down, K::Enter}, "8"},
      {"esc and letters are ignored", {K::Esc, Ch('a'), Ch(','), Ch('5')}, "5"},
  };
  for (const auto& c : cases) {
    Session s;
    ShowOptionMenu(s.program, kMainMenu);
    for (Key key : c.keys) s.Press(key);
    std::string choice;
    EXPECT_TRUE(s.Run([&](Program& p) { choice = ReadOptionChoice(p, kMainMenu, '1', '8'); }))
        << c.name;
    EXPECT_EQ(choice, c.choice) << c.name;
  }
}

TEST(ReadOptionChoice, HighlightFollowsTheSelection) {
  Session s;
  ShowOptionMenu(s.program, kMainMenu);
  s.Press(K::Down);
  // No Enter is queued, so ReadOptionChoice is still waiting when the keys run out. Its result is
  // of no use here; only the highlight it left is examined.
  s.Run([](Program& p) { ReadOptionChoice(p, kMainMenu, '1', '8'); });
  EXPECT_EQ(s.RoleAt(31, 8), ColourRole::Normal);
  EXPECT_EQ(s.RoleAt(31, 10), ColourRole::Reverse);
  EXPECT_EQ(s.RoleAt(40, 10), ColourRole::Reverse);   // "(2) Set Up" ends at column 40
  EXPECT_EQ(s.RoleAt(41, 10), ColourRole::Normal);
  EXPECT_EQ(s.RoleAt(30, 10), ColourRole::Normal);
}

// Runs the main menu with the keys given, then Exit.
void RunMainMenu(Session& s) {
  // The 0 goes behind the keys a test has already queued. It ends the run only if those keys left
  // the main menu in front; inside a sub-menu it would merely go back, and the check below would
  // fail.
  s.Type("0");
  EXPECT_TRUE(s.Run(MainMenu));
}

TEST(MainMenu, ChoicesThatNeedADataSetDoNothingWithoutOne) {
  Session s;
  // Had the 3 or the 4 opened its menu, the closing 0 would have been spent on leaving it and the
  // main menu would not have exited.
  s.Type("346");
  RunMainMenu(s);
  EXPECT_EQ(s.shellRuns, 0);
}

TEST(MainMenu, SubMenusOpenAndReturn) {
  Session s;
  s.Type("2");
  s.Run(MainMenu);
  EXPECT_EQ(s.Text(31, 3, 20), "Coinwick Set Up Menu");
  EXPECT_EQ(s.Text(25, 7, 19), "(1) Create New File");

  Session t;
  t.Type("223456780");  // items 2-7 need a data set: nothing happens; 0 back; 0 exits
  RunMainMenu(t);
  EXPECT_EQ(t.KeysLeft(), 0u);
}

TEST(MainMenu, TransactionsAndReportsMenusOpenWithADataSet) {
  Session s;
  s.program.FileOpen = 1;
  s.Type("3");
  s.Run(MainMenu);
  EXPECT_EQ(s.Text(25, 9, 31), "(1) Add/Amend Transaction Types");
  EXPECT_EQ(s.Text(25, 19, 20), "(6) Import Statement");
  EXPECT_EQ(s.Text(25, 21, 23), "(0) Return To Main Menu");

  Session t;
  t.program.FileOpen = 1;
  t.Type("4");
  t.Run(MainMenu);
  // Charts comes before the last item, which stays (0).
  EXPECT_EQ(t.Text(27, 23, 23), "(0) Return To Main Menu");
  EXPECT_EQ(t.Text(27, 21, 10), "(8) Charts");
  EXPECT_EQ(t.Text(27, 7, 26), "(1) List Transaction Types");
}

TEST(MainMenu, CommandShellComesBackToARedrawnMenu) {
  Session s;
  s.program.WorkingDate = "221226";
  s.Type("7");
  s.Run(MainMenu);
  EXPECT_EQ(s.shellRuns, 1);
  EXPECT_EQ(s.Text(31, 8, 13), "(1) Open File");
  // The date is held as day, month and year digits without separators, so 221226 is shown as
  // 22/12/26.
  EXPECT_EQ(s.Text(2, 2, 8), "22/12/26");
}

TEST(MainMenu, ChangeDateOffersTheWorkingDate) {
  Session s;
  s.program.WorkingDate = "150690";
  s.Type("5");
  s.Run(MainMenu);
  EXPECT_EQ(s.Text(30, 14, 19), "Enter Date:15/06/90");
  EXPECT_EQ(s.Text(31, 3, 20), "Coinwick Change Date");

  Session t;
  t.program.WorkingDate = "150690";
  // Four steps right pass the digits of 15 and 06, the slashes not counting, so 91 is typed over
  // the year and 150690 becomes 150691.
  t.Type("5").Press(K::Right, 4).Type("91").Press(K::Enter);
  t.Run(MainMenu);
  EXPECT_EQ(t.program.WorkingDate, "150691");
  EXPECT_EQ(t.program.CurrentYear, 91);
  EXPECT_EQ(t.Text(2, 2, 8), "15/06/91");
}

TEST(MainMenu, ExitClearsTheScreen) {
  Session s;
  RunMainMenu(s);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(s.Row(row), "") << row;
}

TEST(StartUp, ColourQuestionSignOnAndDate) {
  Session s;
  s.SetToday(3, 1, 2026);
  // None of these keys answers the colour question, so it must still be on the status line.
  s.Press({K::Enter, Ch('x'), K::Down});
  EXPECT_FALSE(s.Run(StartUp));
  EXPECT_EQ(s.console().ReadStatusLine(), "Are You Using A Colour Monitor (Y/N)?");

  s.Type("Y");
  // Enter and Esc must not get past the sign-on screen, which waits for the Space.
  s.Press({K::Enter, K::Esc});
  EXPECT_FALSE(s.Run(StartUp));
  EXPECT_EQ(s.console().ReadStatusLine(), "Press The Space Bar To Continue...");
  EXPECT_EQ(s.console().colours.HeaderBackground, 4);
  EXPECT_EQ(s.console().colours.StatusBackground, 1);
  EXPECT_EQ(s.Text(36, 10, 8), "Coinwick");
  // In code page 437 these two bytes are the double-line top left and bottom right corners, so the
  // box spans columns 16 to 62 and rows 9 to 15.
  EXPECT_EQ(s.Text(16, 9, 1), "\xC9");
  EXPECT_EQ(s.Text(62, 15, 1), "\xBC");
  EXPECT_EQ(s.RoleAt(17, 11), ColourRole::Reverse);
}

TEST(StartUp, TheDateScreenOffersTodayAndNeedsAValidDate) {
  Session s;
  s.SetToday(3, 1, 2026);
  s.Type("n ");
  EXPECT_FALSE(s.Run(StartUp));
  EXPECT_EQ(s.Text(30, 14, 19), "Enter Date:03/01/26");
  EXPECT_EQ(s.Text(2, 4, 12), "No File Open");
  // The header keeps its date blank until one has been accepted, even though today is already
  // offered in the field.
  EXPECT_EQ(s.Text(2, 2, 8), std::string(8, ' '));
  EXPECT_EQ(s.console().ReadStatusLine(), "(DD/MM/YY)");
  // Answering n gives header background 7, where Y gives 4 in the test above.
  EXPECT_EQ(s.console().colours.HeaderBackground, 7);

  s.Type("31029").Press(K::Enter);  // 31/02/96 is refused, then 29/02/96 is fine
  s.Press(K::Home).Type("29").Press(K::Enter);
  EXPECT_FALSE(s.Run(StartUp));
}

TEST(StartUp, ThenTheMainMenu) {
  Session s;
  // The keys pass through both parts of RunProgram: n, Space and Enter finish the start-up with
  // the offered date, and 0 leaves the main menu.
  s.Type("n ").Press(K::Enter).Type("0");
  EXPECT_TRUE(s.Run(RunProgram));
  EXPECT_EQ(s.program.WorkingDate, "221226");
  EXPECT_EQ(s.program.CurrentYear, 26);
}

}  // namespace
}  // namespace cw::test
