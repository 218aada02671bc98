/*
 * Keeps the text screen as a grid of characters with colour attributes, addressed by column and
 * row from 1. Writes outside the grid are dropped and areas are cut to it, so callers may draw
 * past an edge. Changes also advance a version count.
 */
#include "console/screen.h"

#include <algorithm>

namespace cw {

// Foreground 30 on background 1 gives 14 | 0x10 | 0x80 = 0x9E: bit 16 of the foreground becomes
// the blink bit.
Attr MakeAttr(Colour colour) {
  int fg = colour.foreground & 15;
  int bg = colour.background & 7;
  int blink = (colour.foreground & 16) ? 0x80 : 0;
  return static_cast<Attr>(fg | (bg << 4) | blink);
}
int AttrForeground(Attr attr) { return attr & 15; }
int AttrBackground(Attr attr) { return (attr >> 4) & 7; }
bool AttrBlinks(Attr attr) { return (attr & 0x80) != 0; }

Screen::Screen() { Fill(1, 1, kScreenColumns, kScreenRows, 0x07); }

void Screen::Restore(const Screen& saved) {
  cells_ = saved.cells_;
  // The count moves on instead of taking the saved screen's number, so a restore counts as a
  // change.
  ++version_;
}

bool Screen::Inside(int column, int row) {
  return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
}

void Screen::Put(int column, int row, std::uint8_t ch, Attr attr) {
  if (!Inside(column, row)) return;
  cells_[row - 1][column - 1] = Cell{ch, attr};
  ++version_;
}

// Text does not wrap: characters past the right edge are lost.
void Screen::Write(int column, int row, std::string_view cp437, Attr attr) {
  for (char c : cp437) Put(column++, row, static_cast<std::uint8_t>(c), attr);
}

const Cell& Screen::At(int column, int row) const {
  static const Cell outside{};
  if (!Inside(column, row)) return outside;
  return cells_[row - 1][column - 1];
}

// An area wholly to the right of the grid ends with left above right, so the loops over its
// columns do nothing.
void Screen::Clip(int& left, int& top, int& right, int& bottom) {
  left = std::max(left, 1);
  top = std::max(top, 1);
  right = std::min(right, kScreenColumns);
  bottom = std::min(bottom, kScreenRows);
}

void Screen::Fill(int left, int top, int right, int bottom, Attr attr) {
  Clip(left, top, right, bottom);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) cells_[r - 1][c - 1] = Cell{' ', attr};
  ++version_;
}

void Screen::ScrollUp(int left, int top, int right, int bottom, Attr attr) {
  Clip(left, top, right, bottom);
  // Runs from the top so that each row is copied before it is overwritten. For rows 10 to 22, 11
  // to 22 move up and 22 is blanked.
  for (int r = top; r < bottom; ++r)
    for (int c = left; c <= right; ++c) cells_[r - 1][c - 1] = cells_[r][c - 1];
  Fill(left, bottom, right, bottom, attr);
}

void Screen::ScrollDown(int left, int top, int right, int bottom, Attr attr) {
  Clip(left, top, right, bottom);
  // Runs from the bottom for the same reason; the other order would repeat the top row all the way
  // down.
  for (int r = bottom; r > top; --r)
    for (int c = left; c <= right; ++c) cells_[r - 1][c - 1] = cells_[r - 2][c - 1];
  Fill(left, top, right, top, attr);
}

std::string Screen::RowText(int row) const {
  std::string text;
  for (int c = 1; c <= kScreenColumns; ++c) text += static_cast<char>(At(c, row).ch);
  return text;
}

}  // namespace cw
