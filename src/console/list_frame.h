// The frame, column windows, cursor and paging shared by the four list-and-edit screens
// (types, manual transactions, regular transactions, budget); console/list_screen runs
// their key loop on these.
#pragma once
#include <span>
#include <string_view>

#include "console/console.h"

namespace cw {

inline constexpr int kListBoxRow = 7;
inline constexpr int kListBoxHeight = 17;
inline constexpr int kListHeadingRow = 8;
inline constexpr int kListSeparatorRow = 9;
inline constexpr int kListTopRow = 10;
inline constexpr int kListBottomRow = 22;
inline constexpr int kListPageRows = 13;

// One column of a list: where its cells start and how many characters they hold. A column's
// window (cleared and scrolled) runs from its first character to the divider before the
// next column, or to the box's right border; the dividers stand just left of every column
// but the first.
struct ListCell {
  int column;
  int width;
};

// A list described once: the box, the headings (written over the first column), the columns.
struct ListFrameLayout {
  int boxColumn;
  int boxWidth;
  std::string_view headings;
  std::span<const ListCell> cells;
};

void DrawListFrame(Console& console, const ListFrameLayout& layout);
// Blanks the column windows of the body rows, leaving the frame and dividers.
void ClearListBody(Console& console, const ListFrameLayout& layout);
// Each column window moves by one row; the row uncovered is blank.
void ScrollListUp(Console& console, const ListFrameLayout& layout);
void ScrollListDown(Console& console, const ListFrameLayout& layout);
// The text cut or padded to the cell's width.
void WriteListCell(Console& console, ListCell cell, int row, std::string_view text, Attr attr);
// Each cell of a body row blanked in the normal colours, the dividers left standing.
void BlankListRow(Console& console, const ListFrameLayout& layout, int row);

enum class ListMove {
  None,        // refused: nothing changed
  Moved,       // the cursor moved within the page
  ScrolledUp,  // the body scrolled up one row: draw the new bottom row
  ScrolledDown,
  Paged,  // the page changed: redraw every row
};

// The cursor of a list: the index under it, its screen row, and the index shown on the
// top row (always index - row + kListTopRow). `last` is the highest index it may reach.
struct ListCursor {
  int index = 1;
  int row = kListTopRow;

  int Top() const { return index - row + kListTopRow; }
  ListMove Down(int last);
  ListMove Up();
  ListMove PageDown(int last);
  ListMove PageUp(int last);
  ListMove Home();
  ListMove End(int last);
  // After the entry under the cursor is deleted, with `last` already reduced: the cursor
  // keeps its screen row, the top falls by one when above 1 (with onlyWhenShort, only when
  // the page would otherwise end before `last` fills it), and the cursor moves up one row
  // only when it would be past `last`. The whole page is redrawn.
  ListMove AfterDelete(int last, bool onlyWhenShort = false);
};

// Clears the body and draws the page from the cursor's top; drawRow(index, row) writes one
// entry, or blanks past the end of the list.
template <class DrawRow>
void RedrawListPage(Console& console, const ListFrameLayout& layout, const ListCursor& cursor,
                    DrawRow drawRow) {
  ClearListBody(console, layout);
  for (int k = 0; k < kListPageRows; ++k) drawRow(cursor.Top() + k, kListTopRow + k);
}

}  // namespace cw
