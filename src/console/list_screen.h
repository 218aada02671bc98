// The one key loop of the list-and-edit screens: the cursor and its mark, scrolling, paging,
// the blinking row and the delete confirmation, and the hint. A screen derives from
// ListScreen and supplies only what is its own.
#pragma once
#include <string>
#include <string_view>

#include "console/list_frame.h"

namespace cw {

inline constexpr std::string_view kListHint =
    "[PgDn] Move Down Page, [PgUp] Move Up Page, [Esc] To Finish";
inline constexpr std::string_view kListDeleteQuestion = "Please Confirm To Delete Entry (Y/N)?";

// Why the whole page is shown again; oldTop is the index that was on the top row.
enum class ListPage { First, Home, End, PageUp, PageDown, Sorted, Deleted };

// Where the screens' loops differ.
struct ListRules {
  bool homeAlwaysRedraws = false;  // even when the cursor was on the first page
  bool endAlwaysRedraws = false;   // even when the end position was on the page
  // The window steps back after a deletion only when the list would no longer fill it.
  bool deleteStepsBackOnlyWhenShort = false;
};

class ListScreen {
 public:
  ListScreen(Console& console, const ListFrameLayout& layout, ListRules rules = {})
      : console(console), layout(layout), rules(rules) {}
  virtual ~ListScreen() = default;
  ListScreen(const ListScreen&) = delete;
  ListScreen& operator=(const ListScreen&) = delete;

  Console& console;
  const ListFrameLayout layout;
  const ListRules rules;
  ListCursor cursor;

  // The highest index the cursor may reach: the empty row after the list while there is room.
  virtual int Last() const = 0;
  // Writes the entry at `index` on screen row `row`.
  virtual void DrawRow(int index, int row, Attr attr) = 0;
  // The cell the cursor marks (the first column unless the screen says otherwise) and its text.
  virtual ListCell CursorCell() const { return layout.cells.front(); }
  virtual std::string CursorText() const = 0;

  // The keys that open the entry form, and the form on the cursor's row: it returns the
  // key the pass goes on with.
  virtual bool StartsEdit(int key) const = 0;
  virtual int EditAtCursor(int key) = 0;
  // Keys of the screen's own, seen before the shared ones: returns the key to act on then,
  // or kNoListKey when the screen has dealt with it.
  virtual int OwnKey(int key) { return key; }

  // F10: whether the entry under the cursor can be deleted, what happens before the
  // question, and its removal from the table after "Y".
  virtual bool InUseAtCursor() const = 0;
  virtual void BeforeDeleteQuestion() {}
  virtual void RemoveAtCursor() = 0;

  // F9: whether the list can be sorted now, and the sort: true unless it was cancelled.
  virtual bool CanSort() const { return false; }
  virtual bool Sort() { return false; }

  // The screen's help window: its keys, the shared ones included.
  virtual HelpTable HelpKeys() const = 0;

  // The status line while the keys run; the screens with a count of their own change it.
  virtual std::string Hint() const { return std::string(kListHint); }
  // Before each key is read: a screen whose status line follows the cursor shows it here.
  virtual void BeforeKey() {}
  // After each key: true when the screen ends on a key of its own (a pick list's Enter).
  virtual bool Finished() const { return false; }

  // The whole page after the window moved; by default drawn again from the cursor's top.
  virtual void ShowPage(ListPage why, int oldTop);
  // The cursor's row scrolled in at the top or bottom; by default the column windows
  // scroll and the row is drawn.
  virtual void ShowScroll(ListMove move);

  void DrawNormalRow(int index, int row) {
    DrawRow(index, row, console.AttrOf(ColourRole::Normal));
  }
};

inline constexpr int kNoListKey = 0;

// A list whose rows are two fields (a code and its description, a rule's words and its
// type), the layout's first two cells: Right and Left move between the columns, Enter goes
// from the first field to the second and from there down to the next row's first.
class TwoColumnList : public ListScreen {
 public:
  using ListScreen::ListScreen;

  void DrawRow(int index, int row, Attr attr) override;
  ListCell CursorCell() const override { return layout.cells[onSecond_ ? 1 : 0]; }
  std::string CursorText() const override { return FieldText(cursor.index, onSecond_); }

 protected:
  // The text of the first or the second field of the row at `index`; blank past the list.
  virtual std::string FieldText(int index, bool second) const = 0;
  bool OnSecond() const { return onSecond_; }
  // The column keys; Enter goes down only from a row before `last`.
  int ColumnKey(int key, int last);

 private:
  bool onSecond_ = false;
};

// Shows the hint, draws the frame and the first page, then runs the keys until Esc (or
// until the screen is finished).
void RunListScreen(ListScreen& screen);

}  // namespace cw
