#include "console/list_frame.h"

#include <string>

namespace cw {

void DrawListFrame(Console& console, const ListFrameLayout& layout) {
  console.Select(ColourRole::Normal);
  console.DrawBox(layout.boxColumn, kListBoxRow, layout.boxWidth, kListBoxHeight);
  console.Write(layout.headingColumn, kListHeadingRow, layout.headings);
  console.Write(layout.boxColumn, kListSeparatorRow,
                Box::TeeRight + std::string(layout.boxWidth - 2, Box::Horizontal) + Box::TeeLeft);
  for (int column : layout.dividers) console.DrawDivider(column, kListBoxRow, kListPageRows);
}

void ClearListBody(Console& console, const ListFrameLayout& layout) {
  for (const auto& column : layout.columns)
    console.ClearWindow(column.left, kListTopRow, column.right, kListBottomRow);
}

void ClearListRow(Console& console, const ListFrameLayout& layout, int row) {
  for (const auto& column : layout.columns) console.ClearWindow(column.left, row, column.right, row);
}

void ScrollListUp(Console& console, const ListFrameLayout& layout) {
  for (const auto& column : layout.columns)
    console.ScrollWindowUp(column.left, kListTopRow, column.right, kListBottomRow);
}

void ScrollListDown(Console& console, const ListFrameLayout& layout) {
  for (const auto& column : layout.columns)
    console.ScrollWindowDown(column.left, kListTopRow, column.right, kListBottomRow);
}

ListMove ListCursor::Down(int last) {
  if (index >= last) return ListMove::None;
  ++index;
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
  if (last < top + kListPageRows) {
    index = last;
    row = last - top + kListTopRow;
    return ListMove::Moved;
  }
  index = last;
  row = kListBottomRow;
  return ListMove::Paged;
}

}  // namespace cw
