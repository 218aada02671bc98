/*
 * Lets the user choose one line with a moving highlight. All lines are written once in the normal
 * colours; after that each pass highlights the selected line, waits for a key and writes the line
 * plainly again before acting on it.
 */
#include "console/pick_list.h"

#include "console/help_window.h"

namespace cw {
namespace {

std::string Padded(const std::string& line, int width) {
  std::string padded = line.substr(0, width);
  padded.resize(width, ' ');
  return padded;
}

const HelpLine kPickHelp[] = {
    {"Up, Down", "Move The Highlight"},
    {"Enter", "Choose The Highlighted Line"},
    {"Esc", "Cancel"},
    kHelpKeyLine,
};

}  // namespace

int PickLine(Console& console, int column, int firstRow, int width,
             std::span<const std::string> lines) {
  HelpScope help(console, kPickHelp);
  const int count = static_cast<int>(lines.size());
  console.Select(ColourRole::Normal);
  for (int k = 1; k <= count; ++k)
    console.Write(column, firstRow + k - 1, Padded(lines[k - 1], width));
  int selected = 1;
  for (;;) {
    int row = firstRow + selected - 1;
    // The count test keeps an empty list from reading a line that does not exist.
    std::string line = count > 0 ? Padded(lines[selected - 1], width) : "";
    console.PrintHighlighted(column, row, line);
    int key = console.ReadKey();
    // Done before the key is examined, so no highlight remains after a move or a return.
    console.Write(column, row, line);
    if (key == KeyCode::Esc) return kPickCancelled;
    if (key == KeyCode::Enter && count > 0) return selected;
    if (key == KeyCode::Down && selected < count) ++selected;
    if (key == KeyCode::Up && selected > 1) --selected;
  }
}

}  // namespace cw
