/*
 * Runs the transaction types editor on lists of chosen sizes and compares the stored types with
 * what the screen shows. Most tests go through AfterKeys, which fills the list, queues the keys
 * and leaves the editor waiting, and SeenCursor then reads the highlight back from the cell
 * colours. The list shows thirteen types at a time, in rows 10 to 22, and holds at most 60. Below
 * the last type comes an empty row for a new one, except when the list is full. The sizes 13, 14,
 * 27 and 60 lie where paging, scrolling and that empty row meet.
 */
#include "setup/types_editor.h"

#include <gtest/gtest.h>

#include "console/field_editor.h"
#include "setup_fixtures.h"
#include "shell/menus.h"

namespace cw::test {
namespace {

// The status line when the editor has nothing to ask or report. Finding it after a key shows that
// no question is left standing.
const std::string kInstructions = "[PgDn] Move Down Page, [PgUp] Move Up Page, [Esc] To Finish";

// Where the editor's highlight is, and what the list shows.
struct CursorSeen {
  std::string code;  // the code on the cursor's row ("" on the empty row)
  int row = 0;
  bool onDescription = false;
  std::string top;  // the code on row 10
};

// Finds the cursor by its colour: codes start in column 23 and descriptions in column 28. When no
// cell has the highlight, row stays 0 and code stays empty, as it also is on the empty row, so a
// test that expects an empty code needs to check the row too.
CursorSeen SeenCursor(Session& s) {
  CursorSeen seen;
  Attr reverse = s.console().AttrOf(ColourRole::Reverse);
  for (int row = 10; row <= 22; ++row) {
    if (s.AttrAt(23, row) == reverse) seen.row = row;
    if (s.AttrAt(28, row) == reverse) {
      seen.row = row;
      seen.onDescription = true;
    }
  }
  if (seen.row) seen.code = TrimText(s.Text(23, seen.row, 4));
  seen.top = TrimText(s.Text(23, 10, 4));
  return seen;
}

// Runs the editor on `count` numbered types with the keys, leaving it waiting for a key.
CursorSeen AfterKeys(Session& s, int count, const std::vector<Key>& keys) {
  OpenHome(s);
  AddNumberedTypes(s, count);
  for (Key key : keys) s.Press(key);
  // Run must be false here, so the keys may not leave the editor; tests that press Esc call Run
  // themselves. Keys the caller has queued on the session before this call are taken first.
  EXPECT_FALSE(s.Run(TypesEditor));
  return SeenCursor(s);
}

TEST(TypesEditor, FirstDrawing) {
  Session s;
  OpenHome(s);
  AddTestTypes(s, {"RENT", "FOOD", "CAR"});
  EXPECT_FALSE(s.Run(TypesEditor));
  ExpectScreen(s, "types_editor");
  EXPECT_EQ(s.RoleAt(23, 10), ColourRole::Reverse);
  // Column 26 is the last of the four code cells, so the whole code is highlighted and the
  // description is not.
  EXPECT_EQ(s.RoleAt(26, 10), ColourRole::Reverse);
  EXPECT_EQ(s.RoleAt(28, 10), ColourRole::Normal);
}

TEST(TypesEditor, FirstPageShowsAtMostThirteenTypes) {
  Session s;
  CursorSeen seen = AfterKeys(s, 20, {});
  EXPECT_EQ(TrimText(s.Text(23, 22, 4)), "T13");
  EXPECT_EQ(TrimText(s.Text(28, 22, 30)), "About T13");
  EXPECT_EQ(seen.code, "T01");
  EXPECT_EQ(seen.row, 10);
}

struct MoveCase {
  const char* name;
  int count;
  std::vector<Key> keys;
  const char* code;  // under the cursor
  int row;
  const char* top;
};

// The count must not be negative, as the cast would turn it into a huge size.
std::vector<Key> Times(Key key, int n) {
  return std::vector<Key>(static_cast<std::size_t>(n), key);
}
// The first list is taken by value, so the caller's own keys stay as they were.
std::vector<Key> Then(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The last page of a list that is not full ends with the empty row: 27 types and that row make 28,
// so its top is T16. With 60 there is no such row and the top is T48. PgDn keeps the screen row
// and stops the top at the last page, but is refused when there is no row thirteen below the
// cursor: from T14 of 27 it moves, since T27 exists, while from T17 it does not. PgUp stops the
// top at T01 in the same way.
TEST(TypesEditor, PagingAndMovingAtTheListSizesThatMatter) {
  const std::vector<MoveCase> cases = {
      {"1: PgDn refused", 1, {K::PgDn}, "T01", 10, "T01"},
      {"1: End goes to the empty row", 1, {K::End}, "", 11, "T01"},
      {"1: PgUp refused after End", 1, {K::End, K::PgUp}, "", 11, "T01"},
      {"1: Down stops on the empty row", 1, Times(K::Down, 3), "", 11, "T01"},
      {"13: End scrolls to the empty row", 13, {K::End}, "", 22, "T02"},
      {"13: PgUp from End", 13, {K::End, K::PgUp}, "T13", 22, "T01"},
      {"13: PgDn to the last page", 13, {K::PgDn}, "T02", 10, "T02"},
      {"13: PgDn refused near the end", 13, Then(Times(K::Down, 12), {K::PgDn}), "T13", 22, "T01"},
      {"14: PgDn", 14, {K::PgDn}, "T03", 10, "T03"},
      {"14: Down to the empty row scrolls", 14, Times(K::Down, 14), "", 22, "T03"},
      {"14: PgUp from End", 14, {K::End, K::PgUp}, "T13", 22, "T01"},
      {"14: Home from End", 14, {K::End, K::Home}, "T01", 10, "T01"},
      {"14: Up scrolls back", 14, Then(Times(K::Down, 14), Times(K::Up, 13)), "T02", 10, "T02"},
      {"27: PgDn", 27, {K::PgDn}, "T14", 10, "T14"},
      {"27: PgDn twice ends on the last page", 27, Times(K::PgDn, 2), "T16", 10, "T16"},
      {"27: a third PgDn is refused", 27, Times(K::PgDn, 3), "T16", 10, "T16"},
      {"27: PgDn keeps the screen row", 27, Then(Times(K::Down, 3), {K::PgDn}), "T17", 13, "T14"},
      {"27: then PgDn is refused", 27, Then(Times(K::Down, 3), Times(K::PgDn, 2)), "T17", 13,
       "T14"},
      {"27: End", 27, {K::End}, "", 22, "T16"},
      {"27: End, PgUp", 27, {K::End, K::PgUp}, "T15", 22, "T03"},
      {"27: End, PgUp, PgUp", 27, {K::End, K::PgUp, K::PgUp}, "T13", 22, "T01"},
      {"27: End, Up", 27, {K::End, K::Up}, "T27", 21, "T16"},
      {"60: End stops on the last type", 60, {K::End, K::Down}, "T60", 22, "T48"},
      {"60: four PgDn", 60, Times(K::PgDn, 4), "T48", 10, "T48"},
      {"60: five PgDn", 60, Times(K::PgDn, 5), "T48", 10, "T48"},
      {"60: End, PgUp", 60, {K::End, K::PgUp}, "T47", 22, "T35"},
      {"60: Down all the way", 60, Times(K::Down, 70), "T60", 22, "T48"},
      {"60: Home", 60, {K::End, K::Home}, "T01", 10, "T01"},
  };
  for (const auto& c : cases) {
    Session s;
    CursorSeen seen = AfterKeys(s, c.count, c.keys);
    EXPECT_EQ(seen.code, c.code) << c.name;
    EXPECT_EQ(seen.row, c.row) << c.name;
    EXPECT_EQ(seen.top, c.top) << c.name;
  }
}

// The cursor stays on its screen row, and a list scrolled down moves back by one. With T14 of 27
// on the top row, deleting it brings T13 there, not T15. A list already at its top cannot move
// back, so deleting T01 of 60 brings T02 up under the cursor.
TEST(TypesEditor, DeletionKeepsTheCursorRowAtTheListSizesThatMatter) {
  struct Case {
    const char* name;
    int count;
    std::vector<Key> keys;  // before F10 Y
    const char* deleted;
    const char* code;
    int row;
    const char* top;
  } cases[] = {
      {"the only type", 1, {}, "T01", "", 10, ""},
      {"13th of 13", 13, {K::End, K::Up}, "T13", "T12", 21, "T01"},
      {"14th of 14", 14, {K::End, K::Up}, "T14", "T13", 21, "T02"},
      {"first of 27 on a later page", 27, {K::PgDn}, "T14", "T13", 10, "T13"},
      {"60th of 60", 60, {K::End}, "T60", "T59", 22, "T47"},
      {"first of 60", 60, {}, "T01", "T02", 10, "T02"},
  };
  for (const auto& c : cases) {
    Session s;
    CursorSeen seen = AfterKeys(s, c.count, Then(c.keys, {K::F10, Ch('Y')}));
    EXPECT_EQ(s.program.data.TypeCount, c.count - 1) << c.name;
    for (int slot = 1; slot < c.count; ++slot)
      ASSERT_NE(s.program.data.Types[slot].code, c.deleted) << c.name;
    // The slot freed at the end must be blanked as well, not left holding a second copy of the
    // last type.
    EXPECT_EQ(s.program.data.Types[c.count].code, "") << c.name;
    EXPECT_EQ(seen.code, c.code) << c.name;
    EXPECT_EQ(seen.row, c.row) << c.name;
    EXPECT_EQ(seen.top, c.top) << c.name;
    EXPECT_EQ(s.console().ReadStatusLine(), kInstructions) << c.name;
  }
}

TEST(TypesEditor, DeletingTypeFiveOfTwentyMovesTheRestUp) {
  Session s;
  // The keys stop at the question, so the row to be deleted can be seen blinking in both columns.
  AfterKeys(s, 20, Then(Times(K::Down, 4), {K::F10}));
  EXPECT_EQ(s.console().ReadStatusLine(), "Please Confirm To Delete Entry (Y/N)?");
  EXPECT_TRUE(s.BlinksHighlighted(23, 14));
  EXPECT_TRUE(s.BlinksHighlighted(28, 14));

  Session t;
  AfterKeys(t, 20, Then(Times(K::Down, 4), {K::F10, Ch('y')}));
  const DataSet& data = t.program.data;
  EXPECT_EQ(data.TypeCount, 19);
  EXPECT_EQ(data.Types[4].code, "T04");
  for (int slot = 5; slot <= 19; ++slot) {
    // Slot 5 now holds T06 and slot 9 holds T10, so the zero is dropped by the moved number, not
    // by the slot.
    std::string code = "T" + std::string(slot + 1 < 10 ? "0" : "") + std::to_string(slot + 1);
    EXPECT_EQ(data.Types[slot].code, code);
    EXPECT_EQ(data.Types[slot].description, "About " + code);
  }
  EXPECT_EQ(TrimText(t.Text(23, 14, 4)), "T06");
  EXPECT_FALSE(AttrBlinks(t.AttrAt(23, 14)));
}

// On the empty row F10 must not even ask, so the status line keeps the usual instructions, also
// when there are no types at all.
TEST(TypesEditor, F10DoesNothingOnTheEmptyRowAndNKeepsTheType) {
  Session empty;
  AfterKeys(empty, 3, {K::End, K::F10});
  EXPECT_EQ(empty.console().ReadStatusLine(), kInstructions);
  EXPECT_EQ(empty.program.data.TypeCount, 3);

  Session none;
  AfterKeys(none, 0, {K::F10});
  EXPECT_EQ(none.console().ReadStatusLine(), kInstructions);

  Session kept;
  CursorSeen seen = AfterKeys(kept, 3, {K::Down, K::F10, Ch('n')});
  EXPECT_EQ(kept.program.data.TypeCount, 3);
  EXPECT_EQ(kept.program.data.Types[2].code, "T02");
  EXPECT_FALSE(AttrBlinks(kept.AttrAt(28, 11)));
  EXPECT_EQ(seen.code, "T02");
  EXPECT_EQ(kept.console().ReadStatusLine(), kInstructions);
}

TEST(TypesEditor, TypingACodeOnTheEmptyRowAddsAType) {
  Session s;
  // The type counts as soon as its code is entered, before it has a description. Enter then moves
  // to the description, and from there to the code on the next row, which is how the second
  // session adds two types in one run.
  CursorSeen seen = AfterKeys(s, 0, {Ch('f'), Ch('o'), Ch('o'), Ch('d'), K::Enter});
  EXPECT_EQ(s.program.data.TypeCount, 1);
  EXPECT_EQ(s.program.data.Types[1].code, "FOOD");
  EXPECT_TRUE(seen.onDescription);
  EXPECT_EQ(seen.row, 10);

  Session t;
  OpenHome(t);
  t.Type("food\r").Type("Weekly Shop\r").Type("rent\r").Type("Flat\r").Press(K::Esc);
  ASSERT_TRUE(t.Run(TypesEditor));
  EXPECT_EQ(t.program.data.TypeCount, 2);
  EXPECT_EQ(t.program.data.Types[1].code, "FOOD");
  EXPECT_EQ(t.program.data.Types[1].description, "Weekly Shop");
  EXPECT_EQ(t.program.data.Types[2].code, "RENT");
  EXPECT_EQ(t.program.data.Types[2].description, "Flat");
}

// Letters whose bytes once equalled F10 (delete) or PgDn are typed like any other; the code
// is upper-cased as the code page has it (é to É, â without a partner kept).
TEST(TypesEditor, AccentedLettersAreTypedNotTakenForKeys) {
  Session s;
  // These keys are queued before AfterKeys fills the list, which is fine because nothing is taken
  // until Run. Twenty types and T01 still on top show that no letter deleted or paged.
  s.Press(K::Down).Type("\x83\x82\r").Type("Caf\x82 M\x81ller\r").Type(kLettersLikeKeys);
  CursorSeen seen = AfterKeys(s, 20, {K::Enter});
  EXPECT_EQ(s.program.data.TypeCount, 20);
  EXPECT_EQ(s.program.data.Types[2].code, "\x83\x90");
  EXPECT_EQ(s.program.data.Types[2].description, "Caf\x82 M\x81ller");
  EXPECT_EQ(s.program.data.Types[3].code, "\x90\x83\x85\x8E");  // typing stops at the end
  EXPECT_EQ(seen.top, "T01");
  EXPECT_EQ(s.Text(23, 11, 4), "\x83\x90  ");
  EXPECT_EQ(s.console().ReadStatusLine(), kInstructions);
}

// The transactions, regular and budget fields refuse a code of only C cedillas (the cancel
// marker's code), so the types list does not take one either.
TEST(TypesEditor, ACodeOfOnlyCedillasIsRefusedWithABeep) {
  Session s;
  // The refused text stays in the field, so the a is added to it and the second Enter takes all
  // three characters.
  CursorSeen seen = AfterKeys(s, 0, {Ch(0x87), Ch(0x87), K::Enter, Ch('a'), K::Enter});
  EXPECT_EQ(s.Beeps(), 1);
  // The literal is split because A is a hex digit and would otherwise be read as part of the
  // escape before it.
  EXPECT_EQ(s.program.data.Types[1].code, "\x80\x80" "A");
  EXPECT_TRUE(seen.onDescription);
}

// F1 edits in place, with x typed over the T of T01, and Enter leaves the cursor on the same
// field. Plain typing replaces the whole text, and Enter moves on, here to the code of T02.
TEST(TypesEditor, F1KeepsTheFieldAndTypingMovesOn) {
  Session f1;
  CursorSeen seen = AfterKeys(f1, 3, {K::F1, Ch('x'), K::Enter});
  EXPECT_EQ(f1.program.data.Types[1].code, "X01");
  EXPECT_FALSE(seen.onDescription);
  EXPECT_EQ(seen.row, 10);

  Session typed;
  seen = AfterKeys(typed, 3, {K::Right, Ch('n'), Ch('e'), Ch('w'), K::Enter});
  EXPECT_EQ(typed.program.data.Types[1].description, "new");
  EXPECT_FALSE(seen.onDescription);
  EXPECT_EQ(seen.code, "T02");

  Session emptied;
  AfterKeys(emptied, 3, {K::F1, K::Del, K::Del, K::Del, K::Enter});
  EXPECT_EQ(emptied.program.data.Types[1].code, "T01");  // a code cannot be emptied
  EXPECT_EQ(TrimText(emptied.Text(23, 10, 4)), "T01");
}

// A code entered through F1 shows on the screen, but TypeCount stays at 2, even after a
// description entered through F1. Once the description is typed without F1 the count becomes 3,
// with the earlier code kept.
TEST(TypesEditor, F1OnTheEmptyRowDoesNotCountTheTypeUntilATypedEdit) {
  Session s;
  CursorSeen seen = AfterKeys(
      s, 2,
      {K::End, K::F1, Ch('b'), Ch('u'), Ch('s'), K::Enter, K::Right, K::F1, Ch('B'), K::Enter});
  EXPECT_EQ(s.program.data.TypeCount, 2);
  EXPECT_EQ(TrimText(s.Text(23, 12, 4)), "BUS");
  EXPECT_TRUE(seen.onDescription);

  Session t;
  AfterKeys(t, 2,
            {K::End, K::F1, Ch('b'), Ch('u'), Ch('s'), K::Enter, K::Right, Ch('B'), K::Enter});
  EXPECT_EQ(t.program.data.TypeCount, 3);
  EXPECT_EQ(t.program.data.Types[3].code, "BUS");
  EXPECT_EQ(t.program.data.Types[3].description, "B");
}

// The row is cleared but the count stays at 2. Taking one off for a row that was never counted
// would drop T02 from the list.
TEST(TypesEditor, DeletingAnUncountedCodeLeavesTheCountedTypes) {
  Session s;
  AfterKeys(s, 2, {K::End, K::F1, Ch('b'), Ch('u'), Ch('s'), K::Enter, K::F10, Ch('Y')});
  EXPECT_EQ(s.program.data.TypeCount, 2);
  EXPECT_EQ(s.program.data.Types[1].code, "T01");
  EXPECT_EQ(s.program.data.Types[2].code, "T02");
  EXPECT_EQ(s.program.data.Types[3].code, "");
  EXPECT_EQ(TrimText(s.Text(23, 12, 4)), "");
}

// The text is dropped and the cursor waits on the description, so no type can have a description
// without a code.
TEST(TypesEditor, NoDescriptionBeforeACode) {
  Session s;
  CursorSeen seen = AfterKeys(s, 1, {K::Down, K::Right, Ch('x'), K::Enter});
  EXPECT_EQ(s.program.data.TypeCount, 1);
  EXPECT_EQ(s.program.data.Types[2].description, "");
  EXPECT_TRUE(seen.onDescription);
  EXPECT_EQ(seen.row, 11);
}

// With the list full there is no row below T60, so the Enter after the description and the Down
// must leave the cursor on row 22 and the count at 60.
TEST(TypesEditor, WithSixtyTypesEditingTheLastAddsNothing) {
  Session s;
  AfterKeys(s, 60, {K::End, Ch('z'), K::Enter, Ch('q'), K::Enter, K::Down});
  EXPECT_EQ(s.program.data.TypeCount, 60);
  EXPECT_EQ(s.program.data.Types[60].code, "Z");
  EXPECT_EQ(s.program.data.Types[60].description, "q");
  EXPECT_EQ(SeenCursor(s).row, 22);
}

// The list is sorted when the editor is left with Esc, and each description moves along with its
// code.
TEST(TypesEditor, LeavingSortsByCode) {
  Session s;
  OpenHome(s);
  AddTestTypes(s, {"RENT", "FOOD", "CAR"});
  s.Press(K::Esc);
  ASSERT_TRUE(s.Run(TypesEditor));
  EXPECT_EQ(s.program.data.Types[1].code, "CAR");
  EXPECT_EQ(s.program.data.Types[2].code, "FOOD");
  EXPECT_EQ(s.program.data.Types[3].code, "RENT");
  EXPECT_EQ(s.program.data.Types[3].description, "About RENT");
}

TEST(TypesEditor, ReachedFromTheTransactionsMenu) {
  Session s;
  OpenHome(s);
  AddTestTypes(s, {"RENT"});
  s.Type("1");
  // Run is false because the editor opened from the menu is still waiting for a key, so its title
  // and first type can be read.
  EXPECT_FALSE(s.Run(TransactionsMenu));
  EXPECT_NE(s.Row(3).find("Coinwick Add/Amend Transaction Types"), std::string::npos);
  EXPECT_EQ(TrimText(s.Text(23, 10, 4)), "RENT");
}

}  // namespace
}  // namespace cw::test
