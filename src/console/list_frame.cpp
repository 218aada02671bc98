/*
 * Draws the list frame, clears and scrolls its columns, and moves the cursor through the entries.
 * The drawing functions work from the layout alone, window by window so that the dividers survive.
 * The ListCursor methods draw nothing: they change index and row together and return a ListMove
 * that tells the caller how much to redraw.
 */
#include "console/list_frame.h"

#include <string>

#include "console/text_fit.h"

namespace cw {

namespace {

int BoxRight(const ListFrameLayout& layout) { return layout.boxColumn + layout.boxWidth - 1; }

// Each column's window, from its first character to the column before the next divider.
template <class Act>
void ForEachWindow(const ListFrameLayout& layout, Act act) {
  const auto& cells = layout.cells;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    // The divider stands at the next column - 1, so the window ends at that column - 2; the last
    // one ends just inside the box's right border.
    int right = c + 1 < cells.size() ? cells[c + 1].column - 2 : BoxRight(layout) - 1;
    act(cells[c].column, right);
  }
}

}  // namespace

void DrawListFrame(Console& console, const ListFrameLayout& layout) {
  console.Select(ColourRole::Normal);
  console.DrawBox(layout.boxColumn, kListBoxRow, layout.boxWidth, kListBoxHeight);
  console.Write(layout.cells.front().column, kListHeadingRow, layout.headings);
  // Comes after the box because its tees replace the side borders on this row.
  console.Write(layout.boxColumn, kListSeparatorRow,
                Box::TeeRight + std::string(layout.boxWidth - 2, Box::Horizontal) + Box::TeeLeft);
  for (std::size_t c = 1; c < layout.cells.size(); ++c)
    console.DrawDivider(layout.cells[c].column - 1, kListBoxRow, kListPageRows);
}

void ClearListBody(Console& console, const ListFrameLayout& layout) {
  ForEachWindow(layout, [&](int left, int right) {
    console.ClearWindow(left, kListTopRow, right, kListBottomRow);
  });
}

void ScrollListUp(Console& console, const ListFrameLayout& layout) {
  ForEachWindow(layout, [&](int left, int right) {
    console.ScrollWindowUp(left, kListTopRow, right, kListBottomRow);
  });
}

void ScrollListDown(Console& console, const ListFrameLayout& layout) {
  ForEachWindow(layout, [&](int left, int right) {
    console.ScrollWindowDown(left, kListTopRow, right, kListBottomRow);
  });
}

void WriteListCell(Console& console, ListCell cell, int row, std::string_view text, Attr attr) {
  console.screen().Write(cell.column, row, FitText(text, cell.width), attr);
}

void BlankListRow(Console& console, const ListFrameLayout& layout, int row) {
  console.Select(ColourRole::Normal);
  for (const ListCell& cell : layout.cells)
    console.Write(cell.column, row, std::string(cell.width, ' '));
}

ListMove ListCursor::Down(int last) {
  if (index >= last) return ListMove::None;
  ++index;
  // The row stays while the index has grown, so Top() rises by one, matching the scrolled body.
  if (row == kListBottomRow) return ListMove::ScrolledUp;
  ++row;
  return ListMove::Moved;
}

ListMove ListCursor::Up() {
  if (index <= 1) return ListMove::None;
  --index;
  if (row == kListTopRow) return ListMove::ScrolledDown;
  --row;
  return ListMove::Moved;
}

ListMove ListCursor::PageDown(int last) {
  if (last < index + kListPageRows) return ListMove::None;
  int oldTop = Top();
  index += kListPageRows;
  // Near the end the last page ends with `last` on the bottom row; the cursor keeps its row.
  if (last < oldTop + 2 * kListPageRows - 1) index = row + last - kListBottomRow;
  return ListMove::Paged;
}

ListMove ListCursor::PageUp(int last) {
  if (Top() <= 1) return ListMove::None;
  index -= kListPageRows;
  // Puts entry 1 on the top row while the cursor keeps its screen row.
  if (Top() < 1) index = row - (kListTopRow - 1);
  if (index > last) {
    index = last;
    row = last + kListTopRow - 1;
  }
  return ListMove::Paged;
}

ListMove ListCursor::Home() {
  bool paged = Top() > 1;
  index = 1;
  row = kListTopRow;
  return paged ? ListMove::Paged : ListMove::Moved;
}

ListMove ListCursor::End(int last) {
  int top = Top();
  // Here `last` is already on the page, so only the cursor moves: with top 5 and last 12 it goes
  // to row 17.
  if (last < top + kListPageRows) {
    index = last;
    row = last - top + kListTopRow;
    return ListMove::Moved;
  }
  index = last;
  row = kListBottomRow;
  return ListMove::Paged;
}

// Example: with top 1, the cursor on index 5 at row 14 and `last` now 4, it ends on index 4 at row
// 13. Index and row drop together, so the top holds.
ListMove ListCursor::AfterDelete(int last, bool onlyWhenShort) {
  int top = Top();
  if (top > 1 && (!onlyWhenShort || last < top + kListPageRows - 1)) --top;
  index = row + top - kListTopRow;
  if (index > last) {
    --index;
    --row;
  }
  return ListMove::Paged;
}

}  // namespace cw
