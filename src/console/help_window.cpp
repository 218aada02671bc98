/*
 * Draws a box of key names and their meanings, sized to its contents. The longest text of each
 * column and the title decide the width, the number of lines decides the height, and both then
 * place the box. Lines beyond kMostLines are dropped first, so the measurements cover only what is
 * drawn.
 */
#include "console/help_window.h"

#include <algorithm>
#include <string>

namespace cw {
namespace {

constexpr std::string_view kTitle = "Keys On This Screen";
constexpr int kWorkTop = 6, kWorkRows = 19;
constexpr int kMostLines = kWorkRows - 5;  // a title, its separator, two borders, the margin
constexpr int kGap = 2;                    // between the keys and what they do

std::size_t Widest(HelpTable table, std::string_view HelpLine::*part) {
  std::size_t widest = 0;
  for (const HelpLine& line : table) widest = std::max(widest, (line.*part).size());
  return widest;
}

}  // namespace

void DrawHelpWindow(Console& console, HelpTable table) {
  table = table.first(std::min<std::size_t>(table.size(), kMostLines));
  int keys = static_cast<int>(Widest(table, &HelpLine::keys));
  int text = keys + kGap + static_cast<int>(Widest(table, &HelpLine::does));
  int inner = std::max(text, static_cast<int>(kTitle.size())) + 2;
  int width = inner + 2, height = static_cast<int>(table.size()) + 4;
  int column = CentredColumn(kPrintCentre, width);
  // Four lines give height 8 and row 6 + (19 - 8 - 1) / 2 = 11: title on 12, separator on 13,
  // lines on 14 to 17. At the limit of 14 lines the box starts on row 6.
  int row = kWorkTop + (kWorkRows - height - 1) / 2;
  console.Select(ColourRole::Normal);
  console.DrawPopupBox(column, row, width, height);
  console.Write(column, row + 2,
                std::string(1, Box::TeeRight) + std::string(inner, Box::Horizontal) + Box::TeeLeft);
  console.PrintHighlighted(CentredColumn(column + width / 2, static_cast<int>(kTitle.size())),
                           row + 1, kTitle);
  for (std::size_t i = 0; i < table.size(); ++i) {
    int at = row + 3 + static_cast<int>(i);
    console.Write(column + 2, at, table[i].keys);
    console.Write(column + 2 + keys + kGap, at, table[i].does);
  }
  console.ShowStatus("Press Any Key To Return");
}

}  // namespace cw
