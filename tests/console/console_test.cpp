/*
 * Drives the console through a session whose keys are queued beforehand and whose 80 by 25 screen
 * can be read back cell by cell. The key tests queue their input first, then call the reading
 * method and check its answers. The drawing tests call the console's own methods and compare
 * characters with s.Text and colours with s.RoleAt, by column and row counted from 1. A test that
 * needs a session builds its own, so colours, keys and screen start afresh.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include "harness/session.h"
#include "ledger/ledger_rows.h"
#include "regular/regular_list.h"
#include "text/charsets.h"

namespace cw::test {
namespace {

// The column is the centre minus half the length, and a half left over goes to the even column: 41
// and 29 give 26.5, so 26, while 41 and 7 give 37.5, so 38.
TEST(CentredColumn, HalvesGoToTheEvenNeighbour) {
  struct Case {
    int centre, length, column;
  } cases[] = {{41, 29, 26}, {41, 0, 41}, {41, 78, 2}, {40, 18, 31}, {40, 30, 25},
               {40, 26, 27}, {41, 9, 36}, {41, 7, 38}, {40, 7, 36}, {40, 9, 36}};
  for (auto c : cases) EXPECT_EQ(CentredColumn(c.centre, c.length), c.column) << c.length;
}

TEST(ReadKey, SwallowsCommaAndQuoteAndMapsCtrlG) {
  Session s;
  // Comma and quote are passed over, so the first read already gives 'a'; code 7, Ctrl+G, comes
  // out as Del.
  s.Type(",\"a").Press(Ch(7)).Press(K::Down);
  EXPECT_EQ(s.console().ReadKey(), 'a');
  EXPECT_EQ(s.console().ReadKey(), KeyCode::Del);
  EXPECT_EQ(s.console().ReadKey(), KeyCode::Down);
}

TEST(ReadKey, DiscardsTypeAheadOnlyAfterAnExtendedKey) {
  Session s;
  // Keys typed ahead after x survive, as x is a plain character; those after Up are dropped, so
  // the next key is q, which was not typed ahead.
  s.Press(Ch('x')).TypeAhead("yz").Press(K::Up).TypeAhead("lost").Type("q");
  EXPECT_EQ(s.console().ReadKey(), 'x');
  EXPECT_EQ(s.console().ReadKey(), 'y');
  EXPECT_EQ(s.console().ReadKey(), 'z');
  EXPECT_EQ(s.console().ReadKey(), KeyCode::Up);
  EXPECT_EQ(s.console().ReadKey(), 'q');
}

TEST(ReadChoiceKey, TakesEitherCaseAndIgnoresEverythingElse) {
  Session s;
  // Enter, Esc and the letters before y are passed over, x included; the small y ends the wait and
  // is answered as the capital given in the call.
  s.Press({K::Enter, K::Esc}).Type(kLettersLikeKeys).Type("\x98\xE1xy");
  EXPECT_EQ(s.console().ReadChoiceKey('Y', 'N'), "Y");
  EXPECT_EQ(s.KeysLeft(), 0u);
}

// A status that announces work reaches the terminal before the work, not at the next key.
TEST(StatusLine, AWorkStatusIsShownAtOnce) {
  Session s;
  s.console().ShowStatus("Please Select Required Option");
  EXPECT_TRUE(s.ShownStatuses().empty());
  s.console().ShowWorkStatus("Sorting... Please Wait");
  EXPECT_EQ(s.ShownStatuses(), std::vector<std::string>{"Sorting... Please Wait"});
}

TEST(StatusLine, CentresInStatusColoursAndLeavesTheEdgeColumns) {
  Session s;
  s.UseColourMonitor();
  s.console().ShowStatus("Please Select Required Option");
  EXPECT_EQ(s.Text(26, 25, 29), "Please Select Required Option");
  EXPECT_EQ(s.RoleAt(2, 25), ColourRole::Status);
  EXPECT_EQ(s.RoleAt(79, 25), ColourRole::Status);
  EXPECT_EQ(s.RoleAt(1, 25), ColourRole::Normal);
  EXPECT_EQ(s.RoleAt(80, 25), ColourRole::Normal);
  EXPECT_EQ(s.console().ReadStatusLine(), "Please Select Required Option");

  std::string full(78, 'x');
  s.console().ShowStatus(full);
  EXPECT_EQ(s.Text(2, 25, 78), full);
  s.console().ShowStatus("");
  EXPECT_EQ(s.console().ReadStatusLine(), "");
  // An empty status clears the text yet leaves the line in the status colours.
  EXPECT_EQ(s.RoleAt(40, 25), ColourRole::Status);
}

// A terminal that hides blinking text, or never blinks, still shows the row highlighted.
TEST(ColourRoles, BlinkIsTheCursorsHighlightBlinking) {
  Session s;
  s.console().colours.NormalForeground = 6;
  s.console().colours.NormalBackground = 1;
  Attr blink = s.console().AttrOf(ColourRole::Blink);
  Attr reverse = s.console().AttrOf(ColourRole::Reverse);
  EXPECT_TRUE(AttrBlinks(blink));
  EXPECT_EQ(AttrForeground(blink), 1);
  EXPECT_EQ(AttrBackground(blink), 6);
  EXPECT_EQ(AttrForeground(blink), AttrForeground(reverse));
  EXPECT_EQ(AttrBackground(blink), AttrBackground(reverse));
  EXPECT_FALSE(AttrBlinks(reverse));
  EXPECT_FALSE(AttrBlinks(s.console().AttrOf(ColourRole::Normal)));
}

// Warning is bright on the normal colours in monochrome, bright red on the normal background
// after "Y" to the colour question, and what the set-up file gives where it gives it.
TEST(ColourRoles, WarningFollowsTheNormalColoursUnlessSet) {
  // Foreground and background fall back separately: the last case sets only the background, 4, and
  // the foreground is the normal 2 made bright, 2 + 8 = 10. With a colour monitor the unset
  // foreground is 12.
  struct Case {
    bool colourMonitor;
    int foreground, background;  // the set-up file's, -1 when it says nothing
    int normalForeground, normalBackground;
    int shownForeground, shownBackground;
  } cases[] = {{false, -1, -1, 7, 0, 15, 0},  {false, -1, -1, 6, 1, 14, 1},
               {true, -1, -1, 7, 0, 12, 0},   {true, -1, -1, 7, 3, 12, 3},
               {false, 13, 2, 7, 0, 13, 2},   {false, -1, 4, 2, 0, 10, 4}};
  for (const Case& c : cases) {
    Session s;
    ColourSettings& colours = s.console().colours;
    colours.NormalForeground = c.normalForeground;
    colours.NormalBackground = c.normalBackground;
    colours.WarningForeground = c.foreground;
    colours.WarningBackground = c.background;
    if (c.colourMonitor) s.UseColourMonitor();
    Attr warning = s.console().AttrOf(ColourRole::Warning);
    EXPECT_EQ(AttrForeground(warning), c.shownForeground) << c.normalForeground;
    EXPECT_EQ(AttrBackground(warning), c.shownBackground) << c.normalBackground;
    EXPECT_NE(warning, s.console().AttrOf(ColourRole::Normal));
  }
}

// A terminal with ASCII only: what each kind of character becomes; the dark shade (over
// budget) apart from the other shades, the mark of a bar that runs on an arrow.
TEST(AsciiStandIn, BlocksHalfBlocksShadesAndLines) {
  struct Case {
    unsigned char ch;
    char shown;
  } cases[] = {{'A', 'A'},   {' ', ' '},   {'~', '~'},   {0xDB, '#'},  {0xDC, '='},
               {0xDD, '='},  {0xDE, '='},  {0xDF, '='},  {0xB0, ':'},  {0xB1, ':'},
               {0xB2, 'X'},  {0xAF, '>'},  {0x9C, '#'},  {0xC4, '-'},  {0xCD, '-'},  {0xB3, '|'},
               {0xBA, '|'},  {0xDA, '+'},  {0xC0, '+'},  {0xB4, '+'},  {0xCE, '+'},
               {0x82, '?'},  {0x00, '?'},  {0x7F, '?'},  {0xE0, '?'}};
  for (const Case& c : cases) EXPECT_EQ(AsciiStandIn(c.ch), c.shown) << int(c.ch);
}

TEST(PressSpaceToContinue, BeepsAndWaitsForSpaceOnly) {
  Session s;
  s.Press({K::Enter, K::Esc}).Type("a ");
  s.console().PressSpaceToContinue("Disk Full");
  // The one beep belongs to the message: the three keys ignored before the space add none.
  EXPECT_EQ(s.Beeps(), 1);
  EXPECT_EQ(s.console().ReadStatusLine(), "Disk Full... Press Space To Continue");
  EXPECT_EQ(s.KeysLeft(), 0u);
}

TEST(Header, ShowsFileOrNoFileAndTheDate) {
  Session s;
  s.UseColourMonitor();
  s.console().DrawScreenHeader("Coinwick Main Menu", "", "");
  // s.Row gives the line as UTF-8 while s.Text gives page 437 bytes, which is why the frame's side
  // is tested as a byte further down.
  EXPECT_EQ(s.Row(1), "┌" + std::string() + [] {
    std::string r;
    for (int i = 0; i < 78; ++i) r += "─";
    return r;
  }() + "┐");
  EXPECT_EQ(s.Text(2, 4, 12), "No File Open");
  EXPECT_EQ(s.Text(2, 2, 8), std::string(8, ' '));
  EXPECT_EQ(s.Text(32, 3, 18), "Coinwick Main Menu");
  // The title ends at column 49, so column 50 shows that the header colours reach past its text.
  EXPECT_EQ(s.RoleAt(50, 3), ColourRole::Header);
  EXPECT_EQ(s.RoleAt(1, 6), ColourRole::Normal);

  s.console().DrawScreenHeader("Coinwick Main Menu", "/home/u/HOME", "22/12/26");
  EXPECT_EQ(s.Text(2, 4, 25), "Current File=/home/u/HOME");
  EXPECT_EQ(s.Text(2, 2, 8), "22/12/26");

  // A path longer than the header keeps its end and the frame stays whole.
  std::string deep = "/home/u/" + std::string(70, 'd') + "/HOME";
  s.console().DrawScreenHeader("Coinwick Main Menu", deep, "22/12/26");
  // Of the 78 columns inside the frame the label takes 13 and the dots 3, which leaves 62 for the
  // end of the path.
  EXPECT_EQ(s.Text(2, 4, 78), "Current File=..." + deep.substr(deep.size() - 62));
  EXPECT_EQ(s.Text(80, 4, 1), "\xB3");
}

TEST(Boxes, PopupBoxHasItsMarginAndDividerItsJunctions) {
  Session s;
  // The dots show which cells the box overwrites. Its margin is two blanks to the right and one
  // row below, shifted two columns, so row 21 is blank from column 31 to 52.
  for (int r = 1; r <= 25; ++r) s.console().Write(1, r, std::string(80, '.'));
  s.console().DrawPopupBox(29, 9, 22, 12);
  EXPECT_EQ(s.Row(9).substr(0, 28), std::string(28, '.'));
  EXPECT_EQ(s.Text(29, 9, 23), "\xC9" + std::string(20, '\xCD') + "\xBB.");
  EXPECT_EQ(s.Text(29, 10, 24), "\xBA" + std::string(20, ' ') + "\xBA  ");
  EXPECT_EQ(s.Text(29, 20, 25), "\xC8" + std::string(20, '\xCD') + "\xBC  .");
  EXPECT_EQ(s.Text(29, 21, 25), ".." + std::string(22, ' ') + ".");

  s.console().DrawBox(1, 7, 80, 17);
  // The divider runs from row 7 to row 23: a joint in the top border, one side piece, a crossing
  // at row 9, 13 pieces, then the joint in the bottom border.
  s.console().DrawDivider(11, 7, 13);
  std::string column;
  for (int r = 7; r <= 23; ++r) column += s.Text(11, r, 1);
  EXPECT_EQ(column, "\xCB\xBA\xCE" + std::string(13, '\xBA') + "\xCA");
}

TEST(Windows, ClearAndScrollOnlyTheRectangleInNormalColours) {
  Session s;
  for (int r = 10; r <= 12; ++r) s.console().Write(1, r, std::string(10, static_cast<char>('a' + r - 10)));
  // Reverse is selected to show that the row a scroll opens is cleared in normal colours, not in
  // the current ones.
  s.console().Select(ColourRole::Reverse);
  s.console().ScrollWindowUp(2, 10, 4, 12);
  EXPECT_EQ(s.Text(1, 10, 5), "abbba");
  EXPECT_EQ(s.Text(1, 11, 5), "bcccb");
  EXPECT_EQ(s.Text(1, 12, 5), "c   c");
  EXPECT_EQ(s.RoleAt(2, 12), ColourRole::Normal);
  s.console().ScrollWindowDown(2, 10, 4, 12);
  EXPECT_EQ(s.Text(1, 10, 5), "a   a");
  EXPECT_EQ(s.Text(1, 11, 5), "bbbbb");
  s.console().ClearWindow(1, 10, 80, 12);
  // s.Row drops trailing blanks, so a cleared line reads as empty.
  EXPECT_EQ(s.Row(11), "");
}

TEST(ListRows, BlankingKeepsTheDividerColumns) {
  Session s;
  // With bars in all 80 columns, those that survive are the columns the blanking leaves alone.
  for (int r = 10; r <= 11; ++r) s.console().Write(1, r, std::string(80, '|'));
  BlankLedgerRow(s.console(), 10);
  BlankRegularRow(s.console(), 11);
  EXPECT_EQ(s.Text(1, 10, 80), "|" + std::string(8, ' ') + "||" + std::string(4, ' ') + "|" + " " +
                                   "|" + std::string(27, ' ') + "|" + std::string(10, ' ') + "|" +
                                   std::string(10, ' ') + "|" + std::string(11, ' ') + "|");
  std::string regular = s.Text(1, 11, 80);
  for (int column : {1, 10, 11, 12, 21, 26, 28, 30, 33, 34, 35, 38, 58, 69, 80})
    EXPECT_EQ(regular[column - 1], '|') << column;
}

}  // namespace
}  // namespace cw::test
