/*
 * Runs the list screens by turning each key into a cursor move, an edit, a deletion or a sort, and
 * redrawing no more than that calls for. A key passes through the screen's own hooks first, and
 * what they return goes to the shared handling. The cursor is changed before anything is drawn,
 * because the drawing hooks read their position from it.
 */
#include "console/list_screen.h"

#include "console/field_editor.h"

namespace cw {
namespace {

void ShowMove(ListScreen& s, ListMove move, ListPage why, int oldTop) {
  switch (move) {
    case ListMove::ScrolledUp:
    case ListMove::ScrolledDown:
      s.ShowScroll(move);
      break;
    case ListMove::Paged:
      s.ShowPage(why, oldTop);
      break;
    case ListMove::None:
    case ListMove::Moved:
      break;
  }
}

// The row blinks while the question stands. Any answer but "Y" draws it again in the normal
// colours.
void DeleteAtCursor(ListScreen& s) {
  Console& console = s.console;
  int oldTop = s.cursor.Top();
  s.BeforeDeleteQuestion();
  s.DrawRow(s.cursor.index, s.cursor.row, console.AttrOf(ColourRole::Blink));
  console.Select(ColourRole::Normal);
  console.ShowStatus(kListDeleteQuestion);
  if (console.ReadChoiceKey('Y', 'N') == "Y") {
    s.RemoveAtCursor();
    // Last() must be asked after the removal, since AfterDelete expects the reduced limit.
    s.cursor.AfterDelete(s.Last(), s.rules.deleteStepsBackOnlyWhenShort);
    s.ShowPage(ListPage::Deleted, oldTop);
  } else {
    s.DrawNormalRow(s.cursor.index, s.cursor.row);
  }
  console.ShowStatus(s.Hint());
}

// A cancelled sort leaves cursor and page alone but still puts the hint back; a completed one
// returns the cursor to the first entry.
void SortList(ListScreen& s) {
  bool sorted = s.Sort();
  s.console.ShowStatus(s.Hint());
  if (!sorted) return;
  int oldTop = s.cursor.Top();
  s.cursor = ListCursor{};
  s.ShowPage(ListPage::Sorted, oldTop);
}

void ActOnKey(ListScreen& s, int key) {
  ListCursor& cursor = s.cursor;
  // Taken before the cursor moves, so that ShowPage receives the top index of the page still on
  // the screen.
  int last = s.Last(), oldTop = cursor.Top();
  switch (key) {
    case KeyCode::Down:
      return ShowMove(s, cursor.Down(last), ListPage::PageDown, oldTop);
    case KeyCode::Up:
      return ShowMove(s, cursor.Up(), ListPage::PageUp, oldTop);
    case KeyCode::PgDn:
      return ShowMove(s, cursor.PageDown(last), ListPage::PageDown, oldTop);
    case KeyCode::PgUp:
      return ShowMove(s, cursor.PageUp(last), ListPage::PageUp, oldTop);
    case KeyCode::Home: {
      // The move is made on its own line because the rule may replace its result, yet the cursor
      // has to move either way.
      ListMove move = cursor.Home();
      return ShowMove(s, s.rules.homeAlwaysRedraws ? ListMove::Paged : move, ListPage::Home,
                      oldTop);
    }
    case KeyCode::End: {
      ListMove move = cursor.End(last);
      return ShowMove(s, s.rules.endAlwaysRedraws ? ListMove::Paged : move, ListPage::End, oldTop);
    }
    case KeyCode::F10:
      if (last > 1 && s.InUseAtCursor()) DeleteAtCursor(s);
      return;
    case KeyCode::F9:
      if (s.CanSort()) SortList(s);
      return;
    default:
      return;
  }
}

}  // namespace

void ListScreen::ShowPage(ListPage, int) {
  RedrawListPage(console, layout, cursor,
                 [this](int index, int row) { DrawNormalRow(index, row); });
}

void ListScreen::ShowScroll(ListMove move) {
  if (move == ListMove::ScrolledUp)
    ScrollListUp(console, layout);
  else
    ScrollListDown(console, layout);
  // The cursor already stands on the row the scroll uncovered, so this one row completes the page.
  DrawNormalRow(cursor.index, cursor.row);
}

void RunListScreen(ListScreen& s) {
  HelpScope help(s.console, s.HelpKeys());
  s.console.ShowStatus(s.Hint());
  DrawListFrame(s.console, s.layout);
  s.ShowPage(ListPage::First, 1);
  for (;;) {
    s.BeforeKey();
    ListCell cell = s.CursorCell();
    int key = ShowFieldAndReadKey(s.console, cell.column, s.cursor.row, cell.width, s.CursorText());
    // Only an Esc read here leaves the list. One returned by EditAtCursor goes on to ActOnKey,
    // which ignores it unless OwnKey changes it.
    if (key == KeyCode::Esc) return;
    if (s.StartsEdit(key)) {
      key = s.EditAtCursor(key);
      s.console.ShowStatus(s.Hint());
    }
    ActOnKey(s, s.OwnKey(key));
    if (s.Finished()) return;
  }
}

void TwoColumnList::DrawRow(int index, int row, Attr attr) {
  WriteListCell(console, layout.cells[0], row, FieldText(index, false), attr);
  WriteListCell(console, layout.cells[1], row, FieldText(index, true), attr);
}

// Returns kNoListKey for a key used up here, which ActOnKey ignores. Enter on the second field
// becomes Down, so the shared code moves the cursor: with last 5 it goes from row 4 to the first
// field of row 5, but on row 5 it stays put.
int TwoColumnList::ColumnKey(int key, int last) {
  switch (key) {
    case KeyCode::Right:
      onSecond_ = true;
      return kNoListKey;
    case KeyCode::Left:
      onSecond_ = false;
      return kNoListKey;
    case KeyCode::Enter:
      if (!onSecond_) {
        onSecond_ = true;
        return kNoListKey;
      }
      if (cursor.index >= last) return kNoListKey;
      onSecond_ = false;
      return KeyCode::Down;
    default:
      return key;
  }
}

}  // namespace cw
