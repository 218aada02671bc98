// The 80x25 screen model: every drawing operation changes this and nothing else.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace cw {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;
inline constexpr int kBlinkingForeground = 16;

// A colour pair as the set-up values give it: foreground 0-15 (+16 blinks), background 0-7.
struct Colour {
  int foreground = 7;
  int background = 0;
  bool operator==(const Colour&) const = default;
};

// Packed cell attribute: bits 0-3 foreground, 4-6 background, 7 blink.
using Attr = std::uint8_t;
Attr MakeAttr(Colour colour);
int AttrForeground(Attr attr);  // 0-15
int AttrBackground(Attr attr);  // 0-7
bool AttrBlinks(Attr attr);

struct Cell {
  std::uint8_t ch = ' ';
  Attr attr = 0x07;
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  Screen();
  // Columns and rows count from 1; anything outside the screen is clipped.
  void Write(int column, int row, std::string_view cp437, Attr attr);
  void Put(int column, int row, std::uint8_t ch, Attr attr);
  const Cell& At(int column, int row) const;
  void Fill(int left, int top, int right, int bottom, Attr attr);
  void ScrollUp(int left, int top, int right, int bottom, Attr attr);
  void ScrollDown(int left, int top, int right, int bottom, Attr attr);
  std::string RowText(int row) const;  // the CP437 bytes of a row, 80 of them
  // Every cell as in a copy taken earlier (a change like any other).
  void Restore(const Screen& saved);
  // Bumped on every change, so a display can tell whether it must redraw.
  std::uint64_t Version() const { return version_; }

 private:
  static bool Inside(int column, int row);
  static void Clip(int& left, int& top, int& right, int& bottom);
  std::array<std::array<Cell, kScreenColumns>, kScreenRows> cells_{};
  std::uint64_t version_ = 0;
};

}  // namespace cw
