/*
 * Drives the budget list with queued keys and reads back what it leaves on the console and in the
 * data set. Keys and Check steps are queued before Run, which gives true when the screen has
 * returned and false when it still waits after the last key, so that its final picture can be
 * examined. The list fills rows 10 to 22 with the selected row in reverse, and the helpers read it
 * from there. BudgetOrder turns a place in the list into a slot of Budget, both counted from 1.
 */
#include "budget/add_amend_budget.h"

#include <gtest/gtest.h>

#include <memory>

#include "budget_fixtures.h"
#include "console/field_editor.h"
#include "dataset/open_close.h"
#include "files/accounts_file.h"
#include "files/ledger_store.h"
#include "shell/menus.h"

namespace cw::test {
namespace {

// The status line while the list waits for a key; finding it again shows that an edit or a
// question is over.
const std::string kHint = "[PgDn] Move Down Page, [PgUp] Move Up Page, [Esc] To Finish";
const std::string kSpace = "... Press Space To Continue";

// Type, account and twelve amounts, each confirmed with Enter; the first key starts the type.
void TypeLine(Session& s, const std::string& type, const std::string& account,
              const std::string& amount) {
  // A line takes fourteen Enters: one for the type, one for the account and twelve for the
  // amounts.
  s.Type(type).Press(K::Enter).Type(account).Press(K::Enter);
  for (int k = 1; k <= 12; ++k) s.Type(amount).Press(K::Enter);
}

// What the list shows at one moment; row stays 0 when no row is in reverse, so a lost cursor fails
// the row checks.
struct CursorSeen {
  int row = 0;
  std::string type;  // on the cursor's row
  std::string top;   // on row 10
};

CursorSeen SeenCursor(Session& s) {
  CursorSeen seen;
  for (int row = 10; row <= 22; ++row)
    if (s.RoleAt(3, row) == ColourRole::Reverse) seen.row = row;
  if (seen.row) seen.type = TrimText(s.Text(3, seen.row, 4));
  // The code on row 10 tells how far the window has scrolled: L02 there means one line.
  seen.top = TrimText(s.Text(3, 10, 4));
  return seen;
}

// Only blank rows at the end are dropped, so a gap between lines would still show up as an empty
// entry.
std::vector<std::string> ShownTypes(Session& s) {
  std::vector<std::string> types;
  for (int row = 10; row <= 22; ++row) types.push_back(TrimText(s.Text(3, row, 4)));
  while (!types.empty() && types.back().empty()) types.pop_back();
  return types;
}

std::vector<std::string> TypesInOrder(const DataSet& data) {
  std::vector<std::string> types;
  // Goes through BudgetOrder because the slots need not lie in list order, as after a sort or a
  // deletion.
  for (int p = 1; p <= data.BudgetCount; ++p) types.push_back(data.Budget[data.BudgetOrder[p]].typeCode);
  return types;
}

TEST(AddAmendBudget, NeedsAccountsAndTypes) {
  {
    Session s;
    OpenHome(s);
    AddTestTypes(s, {"RENT"});
    EXPECT_FALSE(s.Run(AddAmendBudget));
    EXPECT_EQ(s.console().ReadStatusLine(), "No Accounts Set Up" + kSpace);
    // Row 8 holds the column headings, so a blank one shows that the list was not drawn.
    EXPECT_EQ(s.Row(8), "");
    s.Press(K::Space);
    EXPECT_TRUE(s.Run([](Program&) {}));
  }
  Session s;
  OpenHome(s);
  AddTestAccount(s, "Bank", "BK");
  // Space is queued beforehand here, so the screen returns, and its message can still be read
  // afterwards.
  s.Press(K::Space);
  EXPECT_TRUE(s.Run(AddAmendBudget));
  EXPECT_EQ(s.console().ReadStatusLine(), "No Transaction Types Have Been Set Up" + kSpace);
  EXPECT_EQ(s.Row(8), "");
}

TEST(AddAmendBudget, FirstDrawingWithTheYearFromApril) {
  Session s;
  OpenHomeForBudget(s);
  AddBudgetLine(s, "RENT", "BK", 450);
  AddBudgetLine(s, "FOOD", "**", 90, 5);
  // Amounts count from the first month of the financial year: with an April start, index 6 is
  // September.
  AddBudgetLine(s, "CAR", "CA", 0).amounts[6] = 1200;
  EXPECT_FALSE(s.Run(AddAmendBudget));
  ExpectScreen(s, "budget_list");
  // The heading is 5 + 4 + 12 * 5 + 6 = 75 columns wide. The literal is broken before "Acc"
  // because A is a hexadecimal digit and would otherwise be taken into the \xBA escape.
  EXPECT_EQ(s.Text(3, 8, 75),
            "Type\xBA" "Acc\xBA Apr\xBA May\xBA Jun\xBA Jul\xBA Aug\xBA Sep\xBA Oct\xBA Nov\xBA Dec\xBA"
            " Jan\xBA Feb\xBA Mar\xBATotals");
  EXPECT_EQ(s.RoleAt(3, 10), ColourRole::Reverse);
  EXPECT_EQ(s.RoleAt(8, 10), ColourRole::Normal);
  EXPECT_EQ(s.console().ReadStatusLine(), kHint);
}

TEST(AddAmendBudget, ALetterOnTheEmptyLineStartsALineAndMovesToTheNewEmptyLine) {
  Session s;
  OpenHomeForBudget(s);
  AddBudgetLine(s, "RENT", "BK", 450);
  // Down goes from RENT on row 10 to the empty line on row 11. The first letter typed there both
  // opens the edit and counts as part of the code; small letters are stored as capitals.
  s.Press(K::Down);
  TypeLine(s, "food", "bk", "25");
  EXPECT_FALSE(s.Run(AddAmendBudget));
  const DataSet& data = s.program.data;
  EXPECT_EQ(data.BudgetCount, 2);
  EXPECT_EQ(data.Budget[2].typeCode, "FOOD");
  EXPECT_EQ(data.Budget[2].accountCode, "BK");
  EXPECT_EQ(data.Budget[2].amounts[12], 25);
  // Twelve amounts of 25 make 300, right-aligned in the six columns of the totals.
  EXPECT_EQ(s.Text(72, 11, 6), "   300");
  CursorSeen seen = SeenCursor(s);
  EXPECT_EQ(seen.row, 12);
  EXPECT_EQ(seen.type, "");
  EXPECT_EQ(s.console().ReadStatusLine(), kHint);
}

TEST(AddAmendBudget, F1AmendsALineAndKeepsTheCursorOnIt) {
  Session s;
  OpenHomeForBudget(s);
  // After the type's own Enter and the warning, twelve Enters pass the account and the first
  // eleven amounts, so that 77 lands in the twelfth.
  AddNumberedBudget(s, 3);
  // L02 is no defined type: its warning waits for Space.
  s.Press({K::Down, K::F1, K::Enter, K::Space}).Press(K::Enter, 12).Type("77").Press(K::Enter);
  EXPECT_FALSE(s.Run(AddAmendBudget));
  const DataSet& data = s.program.data;
  EXPECT_EQ(data.BudgetCount, 3);
  EXPECT_EQ(data.Budget[2].amounts[12], 77);
  // Month k starts at column 12 + 5 * (k - 1), which is 67 for the twelfth.
  EXPECT_EQ(s.Text(67, 11, 4), "  77");
  // An edit opened with F1 leaves the cursor where it was, whereas one opened by a character moves
  // it down.
  EXPECT_EQ(SeenCursor(s).row, 11);
  EXPECT_EQ(SeenCursor(s).type, "L02");
}

TEST(AddAmendBudget, EscInALineRedrawsItAsItWas) {
  Session s;
  OpenHomeForBudget(s);
  AddBudgetLine(s, "RENT", "BK", 450);
  // The cursor starts on RENT, so these keys overtype an existing line; Esc must discard the type
  // and account already confirmed as well as the amount in progress.
  s.Type("CAR").Press(K::Enter).Type("CA").Press(K::Enter).Type("1").Press(K::Esc);
  EXPECT_FALSE(s.Run(AddAmendBudget));
  EXPECT_EQ(s.program.data.Budget[1].typeCode, "RENT");
  EXPECT_EQ(s.Text(3, 10, 13), "RENT\xBA" "BK \xBA 450");
  CursorSeen seen = SeenCursor(s);
  EXPECT_EQ(seen.row, 11) << "a character started the edit, so the cursor moves on";
}

// The window shows 13 places, and the list has one place more than its lines, for the empty line,
// up to sixty in all. Twenty lines make 21 places, so the last window starts at 21 - 12 = 9; sixty
// lines have no empty one, so it starts at 60 - 12 = 48. Paging moves the window by up to 13 and
// keeps the cursor's screen row.
TEST(AddAmendBudget, MovesAndPages) {
  struct Case {
    const char* name;
    int count;
    std::vector<Key> keys;
    const char* type;  // under the cursor
    int row;
    // Repeated PgDn on sixty lines takes this from L01 to L14, L27, L40 and then L48, where the
    // window stops instead of going on to L53.
    const char* top;
  } cases[] = {
      {"Down to the empty line", 5, std::vector<Key>(6, K::Down), "", 15, "L01"},
      {"Up stops at the first", 5, {K::Up}, "L01", 10, "L01"},
      {"Down scrolls", 20, std::vector<Key>(13, K::Down), "L14", 22, "L02"},
      {"PgDn with fewer than 13 below", 5, {K::PgDn}, "L01", 10, "L01"},
      {"PgDn near the end", 20, {K::PgDn}, "L09", 10, "L09"},
      {"a second PgDn with 12 below", 20, {K::PgDn, K::PgDn}, "L09", 10, "L09"},
      {"PgDn, PgUp", 40, {K::Down, K::PgDn, K::PgUp}, "L02", 11, "L01"},
      {"End", 20, {K::End}, "", 22, "L09"},
      {"End on the first page", 5, {K::End}, "", 15, "L01"},
      {"End, PgUp", 20, {K::End, K::PgUp}, "L13", 22, "L01"},
      {"End, Home", 20, {K::End, K::Home}, "L01", 10, "L01"},
      {"sixty lines: End is the last line", 60, {K::End}, "L60", 22, "L48"},
      {"sixty lines: no line after the last", 60, {K::End, K::Down}, "L60", 22, "L48"},
      {"sixty lines: PgDn five times", 60, std::vector<Key>(5, K::PgDn), "L48", 10, "L48"},
  };
  for (const auto& c : cases) {
    Session s;
    OpenHomeForBudget(s);
    AddNumberedBudget(s, c.count);
    for (Key key : c.keys) s.Press(key);
    EXPECT_FALSE(s.Run(AddAmendBudget)) << c.name;
    CursorSeen seen = SeenCursor(s);
    EXPECT_EQ(seen.type, c.type) << c.name;
    EXPECT_EQ(seen.row, c.row) << c.name;
    EXPECT_EQ(seen.top, c.top) << c.name;
  }
}

// A letter starts the type code like any other; Esc then leaves the line as it was.
TEST(AddAmendBudget, AccentedLettersNeitherDeleteNorPage) {
  Session s;
  OpenHomeForBudget(s);
  AddNumberedBudget(s, 20);
  // Two Downs put the cursor on L03 in row 12, in the middle of the list, where a deletion or a
  // page move would be noticed.
  s.Press(K::Down, 2).Type(kLettersLikeKeys);
  // typing stops at the code's last position
  s.Check([&] { EXPECT_EQ(s.Text(3, 12, 4), "\x82\x83\x85\x8E"); });
  s.Press(K::Esc);
  EXPECT_FALSE(s.Run(AddAmendBudget));
  EXPECT_EQ(s.program.data.Budget[s.program.data.BudgetOrder[3]].typeCode, "L03");
  CursorSeen seen = SeenCursor(s);
  // An unchanged count means nothing was deleted, and L01 still on top means nothing was paged.
  EXPECT_EQ(s.program.data.BudgetCount, 20);
  EXPECT_EQ(seen.row, 13) << "a character started the edit, so the cursor moves on";
  EXPECT_EQ(seen.top, "L01");
  EXPECT_EQ(s.console().ReadStatusLine(), kHint);
}

TEST(AddAmendBudget, F10AsksWithTheRowBlinkingAndYDeletes) {
  Session s;
  OpenHomeForBudget(s);
  AddNumberedBudget(s, 20);
  // Thirteen Downs reach L14 and scroll once, so it stands on row 22 with L02 on top.
  s.Press(K::Down, 13).Press(K::F10);
  s.Check([&] {
    EXPECT_EQ(s.console().ReadStatusLine(), "Please Confirm To Delete Entry (Y/N)?");
    // One column each from the type, the account, the first amount and the total: the whole row
    // has to blink, not just the highlighted code.
    for (int column : {3, 8, 12, 72}) EXPECT_TRUE(AttrBlinks(s.AttrAt(column, 22))) << column;
  });
  s.Type("y");
  EXPECT_FALSE(s.Run(AddAmendBudget));
  CursorSeen seen = SeenCursor(s);
  EXPECT_EQ(seen.top, "L01") << "the window moves back one line";
  EXPECT_EQ(seen.row, 22);
  EXPECT_EQ(seen.type, "L13");
  const DataSet& data = s.program.data;
  ASSERT_EQ(data.BudgetCount, 19);
  // Deleting place 14 shifts only the order: places 14 to 19 now name slots 15 to 20, and place 20
  // names slot 21, the empty line. The other lines stay in their slots, while slot 14 is blanked.
  for (int p = 1; p <= 20; ++p) EXPECT_EQ(data.BudgetOrder[p], p < 14 ? p : p + 1) << p;
  EXPECT_EQ(data.BudgetOrder[21], 14) << "the freed slot follows the lines and the empty one";
  EXPECT_TRUE(data.Budget[14].typeCode.empty());
  EXPECT_EQ(data.Budget[14].amounts[1], 0);
  EXPECT_FALSE(AttrBlinks(s.AttrAt(3, 21)));
  EXPECT_EQ(s.console().ReadStatusLine(), kHint);
}

// The cursor keeps its screen row: with the window moved back one line it is on the line
// above; on the first page the empty line takes the deleted line's row.
TEST(AddAmendBudget, DeletingTheLastLineUnderTheCursor) {
  struct Case {
    const char* name;
    int count;
    std::vector<Key> keys;  // after the deletion
    const char* type;
    int row;
    const char* top;
  } cases[] = {{"sixty lines", 60, {}, "L59", 22, "L47"},
               {"sixty lines, then the empty line again", 60, {K::Down}, "", 22, "L48"},
               {"five lines", 5, {}, "", 14, "L01"},
               {"five lines, then up", 5, {K::Up}, "L04", 13, "L01"}};
  for (const auto& c : cases) {
    Session s;
    OpenHomeForBudget(s);
    AddNumberedBudget(s, c.count);
    s.Press(K::End);
    // With sixty lines End stops on the last line itself; with fewer it stops on the empty line,
    // one below the line to delete.
    if (c.count < 60) s.Press(K::Up);
    s.Press({K::F10, Ch('Y')});
    for (Key key : c.keys) s.Press(key);
    EXPECT_FALSE(s.Run(AddAmendBudget)) << c.name;
    EXPECT_EQ(s.program.data.BudgetCount, c.count - 1) << c.name;
    CursorSeen seen = SeenCursor(s);
    EXPECT_EQ(seen.type, c.type) << c.name;
    EXPECT_EQ(seen.row, c.row) << c.name;
    EXPECT_EQ(seen.top, c.top) << c.name;
  }
}

TEST(AddAmendBudget, F10DoesNothingOnTheEmptyLineOrAnswerN) {
  struct Case {
    const char* name;
    int count;
    std::vector<Key> keys;
  } cases[] = {{"no lines", 0, {K::F10}},
               {"the empty line", 3, {K::End, K::F10}},
               {"answered N", 3, {K::Down, K::F10, Ch('n')}}};
  for (const auto& c : cases) {
    Session s;
    OpenHomeForBudget(s);
    AddNumberedBudget(s, c.count);
    for (Key key : c.keys) s.Press(key);
    EXPECT_FALSE(s.Run(AddAmendBudget)) << c.name;
    EXPECT_EQ(s.program.data.BudgetCount, c.count) << c.name;
    EXPECT_EQ(s.console().ReadStatusLine(), kHint) << c.name;
    // Rows 10 to 12 cover all three lines, including L02 on row 11, which blinked while the
    // question stood.
    for (int row = 10; row <= 12; ++row) EXPECT_FALSE(AttrBlinks(s.AttrAt(3, row))) << c.name;
  }
}

TEST(AddAmendBudget, TheEmptyLineStartsBlankWhateverItsFreeSlotHeld) {
  Session s;
  OpenHomeForBudget(s);
  AddNumberedBudget(s, 2);
  --s.program.data.BudgetCount;  // L02 left behind in a free slot
  // Down selects the empty line, which uses slot 2, where the old L02 still lies.
  s.Press({K::Down, K::F10});
  EXPECT_FALSE(s.Run(AddAmendBudget));
  EXPECT_EQ(s.console().ReadStatusLine(), kHint) << "nothing to delete";
  EXPECT_EQ(ShownTypes(s), (std::vector<std::string>{"L01"}));
  // The slot itself has to be cleared, not just drawn blank, or a new line would begin with old
  // contents.
  EXPECT_TRUE(s.program.data.Budget[2].typeCode.empty());
}

TEST(AddAmendBudget, SixtyLinesOfferNoEmptyLine) {
  Session s;
  OpenHomeForBudget(s);
  // Fifty-nine lines leave one free place; filling it below brings the list to its limit.
  AddNumberedBudget(s, 59);
  s.Press(K::End);
  TypeLine(s, "rent", "**", "1");
  // Down has nowhere to go, so CAR overtypes the sixtieth line; the fourteen Enters confirm the
  // new type and keep the other fields.
  s.Press(K::Down).Type("CAR").Press(K::Enter, 14);
  EXPECT_FALSE(s.Run(AddAmendBudget));
  const DataSet& data = s.program.data;
  EXPECT_EQ(data.BudgetCount, 60);
  EXPECT_EQ(data.Budget[data.BudgetOrder[60]].typeCode, "CAR") << "the sixtieth is amended";
  CursorSeen seen = SeenCursor(s);
  EXPECT_EQ(seen.type, "CAR");
  EXPECT_EQ(seen.row, 22);
}

TEST(AddAmendBudget, EscSortsByTypeAndShowsTheTotalsUntilSpace) {
  Session s;
  OpenHomeForBudget(s);
  // Each line leaves the cursor on a new empty line, so the next can be typed without a move.
  TypeLine(s, "RENT", "BK", "400");
  TypeLine(s, "FOOD", "**", "100");
  TypeLine(s, "CAR", "CA", "50");
  s.Press(K::Esc);
  s.Check([&] {
    EXPECT_EQ(TypesInOrder(s.program.data), (std::vector<std::string>{"CAR", "FOOD", "RENT"}));
    ExpectScreen(s, "budget_totals");
  });
  s.Press({K::Esc, K::Enter, K::Space});
  EXPECT_TRUE(s.Run(AddAmendBudget));
  // No keys left over means that Esc and Enter were taken by the totals window without closing it;
  // otherwise Space would remain.
  EXPECT_EQ(s.KeysLeft(), 0u);
}

// Lines typed in one visit are saved when the screen is left and come back after Close
// File and Open File, in sorted order.
TEST(AddAmendBudget, TheSortedLinesSurviveCloseFileAndOpenFile) {
  Session s;
  Program& p = s.program;
  OpenHomeForBudget(s);
  ASSERT_TRUE(CreateLedgerFiles(p, "HOME"));
  ASSERT_TRUE(WriteAccountsFile(p, "HOME.CW", "221226"));
  // Closing and resetting makes the run below start without an open data set, so it has to load
  // HOME from disk.
  CloseLedgerFiles(p);
  ResetDataSet(p);

  s.Type("1HOME").Press(K::Enter).Type("34");
  TypeLine(s, "RENT", "BK", "400");
  TypeLine(s, "FOOD", "**", "100");
  TypeLine(s, "CAR", "CA", "50");
  s.Press({K::Esc, K::Space});
  s.Check([&] {  // back on the Transactions menu, the data set still open
    EXPECT_EQ(p.FileOpen, 1);
    // The file is loaded into a separate data set, so the check sees what was saved and not what
    // is still in memory.
    auto saved = std::make_unique<DataSet>();
    ASSERT_EQ(LoadAccountsFile(s.ReadFile("HOME.CW"), *saved, LoadMode::Open), LoadStatus::Loaded);
    EXPECT_EQ(TypesInOrder(*saved), (std::vector<std::string>{"CAR", "FOOD", "RENT"}))
        << "leaving the screen saves the data set";
  });
  // This goes back up a menu and closes the file, as the next check confirms.
  s.Type("0").Type("6");
  s.Check([&] { EXPECT_EQ(p.FileOpen, 0); });
  s.Type("1HOME").Press(K::Enter).Type("34");
  // Without this flag, a run that never reached the last check would pass unnoticed.
  bool reopened = false;
  s.Check([&] {
    reopened = true;
    EXPECT_EQ(ShownTypes(s), (std::vector<std::string>{"CAR", "FOOD", "RENT"}));
    EXPECT_EQ(s.Text(8, 12, 2), "BK");
    // RENT comes third after sorting, on row 12, with 12 * 400 = 4800.
    EXPECT_EQ(s.Text(72, 12, 6), "  4800");
  });
  s.Run(MainMenu);
  EXPECT_TRUE(reopened);
}

}  // namespace
}  // namespace cw::test
