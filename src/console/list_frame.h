// The frame, column windows, cursor and paging shared by the four list-and-edit screens
// (types, manual transactions, regular transactions, budget).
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

// One body window between dividers, columns left to right inclusive.
struct ListColumn {
  int left;
  int right;
};

struct ListFrameLayout {
  int boxColumn;
  int boxWidth;
  int headingColumn;
  std::string_view headings;
  std::span<const int> dividers;
  std::span<const ListColumn> columns;
};

void DrawListFrame(Console& console, const ListFrameLayout& layout);
// Blanks the column windows of the body rows, leaving the frame and dividers.
void ClearListBody(Console& console, const ListFrameLayout& layout);
void ClearListRow(Console& console, const ListFrameLayout& layout, int row);
// Each column window moves by one row; the row uncovered is blank.
void ScrollListUp(Console& console, const ListFrameLayout& layout);
void ScrollListDown(Console& console, const ListFrameLayout& layout);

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
  // keeps its screen row, the top falls by one when above 1, and the cursor moves up one
  // row only when it would be past `last`. The whole page is redrawn.
  ListMove AfterDelete(int last);
};

// Clears the body and draws the page from the cursor's top; drawRow(index, row) writes one
// entry, or blanks past the end of the list.
template <class DrawRow>
void RedrawListPage(Console& console, const ListFrameLayout& layout, const ListCursor& cursor,
                    DrawRow drawRow) {
  ClearListBody(console, layout);
  for (int k = 0; k < kListPageRows; ++k) drawRow(cursor.Top() + k, kListTopRow + k);
}

// Brings the body up to date after a cursor move: a scroll draws the one row uncovered.
template <class DrawRow>
void ShowListMove(Console& console, const ListFrameLayout& layout, const ListCursor& cursor,
                  ListMove move, DrawRow drawRow) {
  switch (move) {
    case ListMove::ScrolledUp:
      ScrollListUp(console, layout);
      drawRow(cursor.index, cursor.row);
      break;
    case ListMove::ScrolledDown:
      ScrollListDown(console, layout);
      drawRow(cursor.index, cursor.row);
      break;
    case ListMove::Paged:
      RedrawListPage(console, layout, cursor, drawRow);
      break;
    case ListMove::None:
    case ListMove::Moved:
      break;
  }
}

}  // namespace cw
