/*
 * Checks the cursor arithmetic, frame drawing and key loop of a scrolling list with 13 body rows,
 * screen rows 10 to 22. The cursor tests call the moves directly and compare the entry index, the
 * screen row and the returned ListMove, which tells a plain move from a scroll or a page change.
 * The screen tests drive RunListScreen through a small list of numbers that records its draw
 * requests. In those tests Press, Type and Check only queue their work, so the script must be
 * complete, with Esc last, before Run starts the loop.
 */
#include "console/list_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "console/help_window.h"
#include "console/list_screen.h"
#include "harness/session.h"

namespace cw::test {
namespace {

struct Position {
  int index, row;
};

ListCursor At(int index, int row) { return ListCursor{index, row}; }

TEST(ListCursor, DownAndUpScrollAtTheEdges) {
  // A new cursor stands on entry 1 at row 10, so the first Up has nowhere to go.
  ListCursor c;
  EXPECT_EQ(c.Up(), ListMove::None);
  EXPECT_EQ(c.Down(1), ListMove::None);  // an empty list: the cursor stays on the empty row
  EXPECT_EQ(c.Down(2), ListMove::Moved);
  EXPECT_EQ(c.row, 11);
  c = At(13, 22);
  EXPECT_EQ(c.Down(20), ListMove::ScrolledUp);
  EXPECT_EQ(c.index, 14);
  EXPECT_EQ(c.row, 22);
  // Top is the entry on the first body row, index - (row - 10): here 14 - 12 = 2, one further than
  // before the scroll.
  EXPECT_EQ(c.Top(), 2);
  c = At(2, 10);
  EXPECT_EQ(c.Up(), ListMove::ScrolledDown);
  EXPECT_EQ(c.Top(), 1);
}

// Paging moves the top by 13 but never past last - 12 or above 1, and the cursor keeps its screen
// row. From entry 5 on row 14 with last 25, the top would go from 1 to 14, is held at 13, and the
// cursor lands on 13 + 4 = 17. PgUp from entry 15 on row 12 takes the top from 13 to 0, held at 1,
// which gives entry 3.
TEST(ListCursor, PagingArithmetic) {
  struct Case {
    const char* name;
    int index, row, last;
    // Lambdas without captures convert to this plain function pointer, so moves with and without a
    // last argument fit one table.
    ListMove (*move)(ListCursor&, int);
    ListMove result;
    Position after;
  } cases[] = {
      {"PgDn refused with fewer than 13 following", 1, 10, 13,
       [](ListCursor& c, int l) { return c.PageDown(l); }, ListMove::None, {1, 10}},
      {"PgDn to a short last page", 1, 10, 14,
       [](ListCursor& c, int l) { return c.PageDown(l); }, ListMove::Paged, {2, 10}},
      {"PgDn full page", 1, 10, 60, [](ListCursor& c, int l) { return c.PageDown(l); },
       ListMove::Paged, {14, 10}},
      {"PgDn keeps the screen row near the end", 5, 14, 25,
       [](ListCursor& c, int l) { return c.PageDown(l); }, ListMove::Paged, {17, 14}},
      {"PgDn on the second last page", 18, 13, 40,
       [](ListCursor& c, int l) { return c.PageDown(l); }, ListMove::Paged, {31, 13}},
      {"PgUp refused on the first page", 5, 14, 20,
       [](ListCursor& c, int l) { return c.PageUp(l); }, ListMove::None, {5, 14}},
      {"PgUp from End with 20 entries", 21, 22, 21,
       [](ListCursor& c, int l) { return c.PageUp(l); }, ListMove::Paged, {13, 22}},
      {"PgUp clamps at the top", 15, 12, 60, [](ListCursor& c, int l) { return c.PageUp(l); },
       ListMove::Paged, {3, 12}},
      {"End on the page", 3, 12, 7, [](ListCursor& c, int l) { return c.End(l); },
       ListMove::Moved, {7, 16}},
      {"End with 20 entries", 1, 10, 21, [](ListCursor& c, int l) { return c.End(l); },
       ListMove::Paged, {21, 22}},
      {"End at 60", 1, 10, 60, [](ListCursor& c, int l) { return c.End(l); }, ListMove::Paged,
       {60, 22}},
      {"Home from a later page", 30, 15, 60, [](ListCursor& c, int) { return c.Home(); },
       ListMove::Paged, {1, 10}},
      {"Home on the first page", 5, 14, 60, [](ListCursor& c, int) { return c.Home(); },
       ListMove::Moved, {1, 10}},
  };
  for (const auto& c : cases) {
    ListCursor cursor = At(c.index, c.row);
    EXPECT_EQ(c.move(cursor, c.last), c.result) << c.name;
    EXPECT_EQ(cursor.index, c.after.index) << c.name;
    EXPECT_EQ(cursor.row, c.after.row) << c.name;
    // These two hold for every case whatever the expected position: no row above entry 1 is shown
    // and the cursor does not pass the last entry.
    EXPECT_GE(cursor.Top(), 1) << c.name;
    EXPECT_LE(cursor.index, c.last) << c.name;
  }
}

// After a deletion the top steps back by one unless it is already 1, even when the page is still
// full: 60 on row 22 has top 48, which becomes 47, so the cursor is on 59. With the top at 1 the
// cursor stays, unless it is now past the end: entry 5 with last 4 moves up to entry 4 on row 13.
TEST(ListCursor, AfterDeleteKeepsTheScreenRow) {
  struct Case {
    const char* name;
    int index, row, last;  // last after the deletion
    Position after;
  } cases[] = {
      {"the only entry", 1, 10, 1, {1, 10}},
      {"first of 27", 1, 10, 27, {1, 10}},
      {"last of 13 on the bottom row", 13, 22, 13, {13, 22}},
      {"14th of 14 with the top on 3", 14, 21, 14, {13, 21}},
      {"27th of 27 after End", 27, 21, 27, {26, 21}},
      {"60th of 60 after End", 60, 22, 60, {59, 22}},
      {"the last row itself", 5, 14, 4, {4, 13}},
  };
  for (const auto& c : cases) {
    ListCursor cursor = At(c.index, c.row);
    EXPECT_EQ(cursor.AfterDelete(c.last), ListMove::Paged) << c.name;
    EXPECT_EQ(cursor.index, c.after.index) << c.name;
    EXPECT_EQ(cursor.row, c.after.row) << c.name;
    EXPECT_GE(cursor.Top(), 1) << c.name;
  }
}

TEST(ListCursor, NoSequenceOfKeysLeavesTheList) {
  // The lengths include a list with only its empty row and both sides of a full page, 13 and 14.
  for (int last : {1, 2, 13, 14, 27, 60, 500}) {
    ListCursor c;
    // A fixed seed makes a failing sequence repeat exactly.
    unsigned seed = 7;
    for (int step = 0; step < 2000; ++step) {
      seed = seed * 1103515245u + 12345u;
      // The high bits choose the key because the low bits of such a generator repeat after short
      // cycles.
      switch ((seed >> 16) % 6) {
        case 0: c.Down(last); break;
        case 1: c.Up(); break;
        case 2: c.PageDown(last); break;
        case 3: c.PageUp(last); break;
        case 4: c.Home(); break;
        default: c.End(last); break;
      }
      ASSERT_GE(c.index, 1);
      ASSERT_LE(c.index, last);
      ASSERT_GE(c.row, kListTopRow);
      ASSERT_LE(c.row, kListBottomRow);
      ASSERT_GE(c.Top(), 1);
    }
  }
}

// Each cell is a first column and a width. The first covers columns 23 to 26, which leaves 27 for
// the divider, and the second covers 28 to 57, with the right border on 58.
constexpr ListCell kCells[] = {{23, 4}, {28, 30}};
constexpr ListFrameLayout kLayout{22, 37, "Type Description", kCells};

TEST(ListFrame, DrawsTheBoxHeadingsSeparatorAndDividers) {
  Session s;
  DrawListFrame(s.console(), kLayout);
  EXPECT_EQ(s.Text(22, 7, 37), "\xC9" + std::string(4, '\xCD') + "\xCB" + std::string(30, '\xCD') + "\xBB");
  // The literal is split because a hex escape takes in every hex digit after it, and the D of
  // Description is one.
  EXPECT_EQ(s.Text(23, 8, 16), "Type\xBA" "Description");  // the divider crosses the heading
  EXPECT_EQ(s.Text(22, 9, 37), "\xCC" + std::string(4, '\xCD') + "\xCE" + std::string(30, '\xCD') + "\xB9");
  EXPECT_EQ(s.Text(22, 23, 37), "\xC8" + std::string(4, '\xCD') + "\xCA" + std::string(30, '\xCD') + "\xBC");

  s.console().Write(23, 22, "FOOD");
  s.console().Write(28, 22, "Groceries");
  ScrollListUp(s.console(), kLayout);
  // The text has moved from row 22 to row 21, and the row uncovered below must have its borders
  // and divider but no text.
  EXPECT_EQ(s.Text(22, 21, 15), "\xBA" "FOOD\xBAGroceries");
  EXPECT_EQ(s.Text(22, 22, 7), "\xBA    \xBA ");
  ClearListBody(s.console(), kLayout);
  EXPECT_EQ(s.Text(22, 21, 7), "\xBA    \xBA ");
}

const HelpLine kNumberHelp[] = {{"Up, Down", "Move One Entry"}, kHelpKeyLine};

// A list of numbered entries that records what the mechanism asks it to draw.
class NumberList : public ListScreen {
 public:
  NumberList(Console& console, int count, ListRules rules = {})
      : ListScreen(console, kLayout, rules), count(count) {}

  // One empty row follows the entries, so 20 entries give a last index of 21.
  int Last() const override { return count + 1; }
  void DrawRow(int index, int row, Attr attr) override {
    drawn.push_back({index, row});
    // The index past count is written as empty text.
    WriteListCell(console, kCells[0], row, index <= count ? std::to_string(index) : "", attr);
  }
  std::string CursorText() const override { return std::to_string(cursor.index); }
  bool StartsEdit(int) const override { return false; }
  int EditAtCursor(int key) override { return key; }
  HelpTable HelpKeys() const override { return kNumberHelp; }
  bool InUseAtCursor() const override { return cursor.index <= count; }
  // Entries are only their numbers, so lowering the count is enough whichever one is deleted.
  void RemoveAtCursor() override { --count; }
  // Records the request first, then lets the base class draw the page, so the screen behaves as it
  // would without the recording.
  void ShowPage(ListPage why, int oldTop) override {
    pages.push_back({why, oldTop});
    ListScreen::ShowPage(why, oldTop);
  }

  int count;
  std::vector<std::pair<int, int>> drawn;
  std::vector<std::pair<ListPage, int>> pages;
};

// The help key shows the screen's own keys over it; any key puts the screen back as it was,
// and the cursor is where it was.
TEST(ListScreen, TheHelpWindowListsTheKeysAndGoesAway) {
  Session s;
  NumberList list(s.console(), 20);
  // Declared outside the lambdas because one check fills it during the run and a later one
  // compares against it.
  std::string before;
  s.Press(K::Down).Check([&] { before = s.ScreenText(); });
  s.Press(K::Help).Check([&] {
    EXPECT_NE(s.ScreenText().find("Up, Down  Move One Entry"), std::string::npos);
    EXPECT_NE(s.ScreenText().find("F12       This List Of Keys"), std::string::npos);
    EXPECT_EQ(s.console().ReadStatusLine(), "Press Any Key To Return");
  });
  s.Press(K::PgDn).Check([&] { EXPECT_EQ(s.ScreenText(), before); });
  s.Press(K::Down).Press(K::Esc);
  ASSERT_TRUE(s.Run([&](Program&) { RunListScreen(list); }));
  EXPECT_EQ(list.cursor.index, 3);  // the PgDn closed the window and did nothing else
}

TEST(ListScreen, AMoveDrawsOnlyWhatItUncovered) {
  Session s;
  NumberList list(s.console(), 20);
  s.Check([&] {
    EXPECT_EQ(list.drawn.size(), 13u);
    EXPECT_EQ(list.drawn.back(), std::make_pair(13, 22));
    list.drawn.clear();
  });
  // Twelve moves take the cursor from row 10 to row 22 without uncovering an entry; the thirteenth
  // scrolls and draws only entry 14.
  s.Press(K::Down, 12).Check([&] { EXPECT_TRUE(list.drawn.empty()); });
  s.Press(K::Down).Check([&] {
    EXPECT_EQ(list.drawn, (std::vector<std::pair<int, int>>{{14, 22}}));
    EXPECT_EQ(s.Text(23, 10, 4), "2   ");
    EXPECT_EQ(s.Text(23, 21, 4), "13  ");
    list.drawn.clear();
  });
  // Up stays within the page, so the 13 rows counted here come from Home alone, which brings the
  // top from 2 back to 1.
  s.Press({K::Up, K::Home}).Check([&] {
    EXPECT_TRUE(list.drawn.size() == 13u && list.drawn.front() == std::make_pair(1, 10));
    EXPECT_EQ(s.Text(23, 10, 4), "1   ");
  });
  s.Press(K::Esc);
  ASSERT_TRUE(s.Run([&](Program&) { RunListScreen(list); }));
  EXPECT_EQ(list.pages.front(), std::make_pair(ListPage::First, 1));
}

// The details a screen states: Home and End redrawing a page already shown, and how far
// the window steps back after a deletion.
TEST(ListScreen, TheScreensRulesDecideRedrawsAndTheWindowAfterADeletion) {
  struct Case {
    const char* name;
    ListRules rules;
    // Each pair holds the reason for the redraw and the top before the move, so a deletion made
    // with top 6 records 6 under both sets of rules.
    std::vector<std::pair<ListPage, int>> pages;
  } cases[] = {
      {"shared rules",
       {},
       {{ListPage::First, 1}, {ListPage::End, 1}, {ListPage::PageUp, 19}, {ListPage::Deleted, 6}}},
      {"Home and End always redraw, the window stays while full",
       {.homeAlwaysRedraws = true, .endAlwaysRedraws = true, .deleteStepsBackOnlyWhenShort = true},
       {{ListPage::First, 1},
        {ListPage::Home, 1},
        {ListPage::End, 1},
        {ListPage::End, 19},
        {ListPage::PageUp, 19},
        {ListPage::Deleted, 6}}},
  };
  for (const Case& c : cases) {
    Session s;
    NumberList list(s.console(), 30, c.rules);
    // Home and End on the first page, End twice (top 19), PgUp (entry 18 on row 22), F10, Y.
    s.Press({K::Home, K::Down, K::End, K::End, K::PgUp, K::F10}).Type("Y");
    s.Check([&] {
      // With last 31, End gives top 19 and PgUp gives 19 - 13 = 6. After the deletion last is 30
      // and entries 6 to 18 still fill the page, so only the shared rules step back to 5.
      EXPECT_EQ(list.cursor.Top(), c.rules.deleteStepsBackOnlyWhenShort ? 6 : 5) << c.name;
      EXPECT_EQ(list.cursor.row, 22) << c.name;
      EXPECT_EQ(s.console().ReadStatusLine(), kListHint) << c.name;
    });
    s.Press(K::Esc);
    ASSERT_TRUE(s.Run([&](Program&) { RunListScreen(list); })) << c.name;
    EXPECT_EQ(list.pages, c.pages) << c.name;
  }
}

}  // namespace
}  // namespace cw::test
