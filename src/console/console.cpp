/*
 * Draws text, boxes, the header band and the status line into a screen model, and reads keys by
 * rules the screens share. Drawing reaches the terminal when Refresh hands the model to the
 * display, which PollKey does before it waits for a key. Write uses the currently selected role,
 * and the header, status and highlight helpers leave that role at Normal. NextKey also puts back a
 * status line that ShowStatusUntilKey set aside.
 */
#include "console/console.h"

#include "console/help_window.h"
#include "console/text_fit.h"
#include "text/case_rule.h"

namespace cw {
namespace {

constexpr std::string_view kFileLabel = "Current File=";
constexpr std::size_t kFileLabelRoom = 78 - kFileLabel.size();

}  // namespace

// The exact start is half of twice, so an odd twice means a half. Centre 41 with length 3 gives
// 79, cut to 39, which is odd and becomes 40; length 1 gives 81, cut to 40, which stays.
int CentredColumn(int centre, int length) {
  int twice = 2 * centre - length;  // twice the exact start
  int start = twice / 2;
  if (twice % 2 != 0 && start % 2 != 0) ++start;  // half: go to the even neighbour
  return start;
}

void UseColourMonitorColours(ColourSettings& colours) {
  colours.HeaderForeground = 15;
  colours.HeaderBackground = 4;
  colours.StatusForeground = 15;
  colours.StatusBackground = 1;
  colours.WarningForeground = 12;
}

Console::Console(Display& display, KeySource& keys) : display_(display), keys_(keys) {}

Attr Console::AttrOf(ColourRole role) const {
  switch (role) {
    case ColourRole::Reverse:
      return MakeAttr({colours.NormalBackground, colours.NormalForeground});
    case ColourRole::Header:
      return MakeAttr({colours.HeaderForeground, colours.HeaderBackground});
    case ColourRole::Status:
      return MakeAttr({colours.StatusForeground, colours.StatusBackground});
    case ColourRole::Blink:
      return MakeAttr({colours.NormalBackground + kBlinkingForeground, colours.NormalForeground});
    case ColourRole::Warning:
      return MakeAttr({colours.WarningForeground >= 0 ? colours.WarningForeground
                                                      : (colours.NormalForeground | 8),
                       colours.WarningBackground >= 0 ? colours.WarningBackground
                                                      : colours.NormalBackground});
    case ColourRole::Normal:
      break;
  }
  return MakeAttr({colours.NormalForeground, colours.NormalBackground});
}

void Console::Write(int column, int row, std::string_view text) {
  screen_.Write(column, row, text, AttrOf(current_));
}

void Console::ClearScreen() {
  screen_.Fill(1, 1, kScreenColumns, kScreenRows, AttrOf(current_));
}

void Console::Beep() { display_.Beep(); }

void Console::DrawScreenHeader(std::string_view heading, std::string_view fileLabel,
                               std::string_view dateText) {
  // Clears in the role the caller had selected, so it must come before Header is selected, or the
  // whole screen would take the header's colours.
  ClearScreen();
  Select(ColourRole::Header);
  std::string rule(78, Box::ThinHorizontal);
  Write(1, 1, Box::ThinTopLeft + rule + Box::ThinTopRight);
  for (int row = 2; row <= 4; ++row)
    Write(1, row, Box::ThinVertical + std::string(78, ' ') + Box::ThinVertical);
  Write(1, 5, Box::ThinBottomLeft + rule + Box::ThinBottomRight);
  if (fileLabel.empty())
    Write(2, 4, "No File Open");
  else
    Write(2, 4, std::string(kFileLabel) + KeepEnd(fileLabel, kFileLabelRoom));
  Write(CentredColumn(kHeadingCentre, static_cast<int>(heading.size())), 3, heading);
  if (!dateText.empty()) Write(2, 2, dateText);
  Select(ColourRole::Normal);
}

void Console::ShowStatus(std::string_view message) {
  // A new status drops a pending restore, so the next key cannot bring an older line back over it.
  statusAfterKey_.reset();
  Select(ColourRole::Status);
  Write(2, kStatusRow, std::string(78, ' '));
  std::string_view shown = message.substr(0, 78);
  int column = CentredColumn(kStatusCentre, static_cast<int>(shown.size()));
  if (column < 2) column = 2;
  Write(column, kStatusRow, shown);
  Select(ColourRole::Normal);
}

void Console::ShowStatusUntilKey(std::string_view message) {
  // The old line must be read before ShowStatus overwrites it and stored afterwards, because
  // ShowStatus clears statusAfterKey_.
  std::string before = ReadStatusLine();
  ShowStatus(message);
  statusAfterKey_ = std::move(before);
}

void Console::ShowWorkStatus(std::string_view message) {
  ShowStatus(message);
  Refresh();
}

// Blanks at both ends go because ShowStatus centres the text again when it is put back; a blank
// line gives an empty string.
std::string Console::ReadStatusLine() const {
  std::string text = screen_.RowText(kStatusRow).substr(0, 79);
  auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

void Console::PressSpaceToContinue(std::string_view message) {
  Beep();
  ShowStatus(std::string(message) + "... Press Space To Continue");
  WaitForSpace();
}

void Console::WaitForSpace() {
  while (NextKey(false) != KeyCode::Space) {
  }
}

void Console::PrintCentred(std::string_view text, int row) {
  Write(CentredColumn(kPrintCentre, static_cast<int>(text.size())), row, text);
}

void Console::PrintHighlighted(int column, int row, std::string_view text) {
  Select(ColourRole::Reverse);
  Write(column, row, text);
  Select(ColourRole::Normal);
}

// Width must be at least 2, since width - 2 is used as a string length. The inside is blanked, so
// the box goes before its contents.
void Console::DrawBox(int column, int row, int width, int height) {
  std::string rule(width - 2, Box::Horizontal);
  Write(column, row, Box::TopLeft + rule + Box::TopRight);
  for (int r = row + 1; r < row + height - 1; ++r)
    Write(column, r, Box::Vertical + std::string(width - 2, ' ') + Box::Vertical);
  Write(column, row + height - 1, Box::BottomLeft + rule + Box::BottomRight);
}

void Console::DrawPopupBox(int column, int row, int width, int height) {
  DrawBox(column, row, width, height);
  // The shadow lies two columns right and one row down, in the current role. A box of 20 by 4 at
  // column 10, row 5 gets columns 30 and 31 on rows 6 to 8, then columns 12 to 31 on row 9.
  for (int r = row + 1; r < row + height; ++r) Write(column + width, r, "  ");
  Write(column + 2, row + height, std::string(width, ' '));
}

// Covers count + 4 rows: with count 3 at row 10, the upper tee is on row 10, the cross on 12,
// plain sides on 13 to 15 and the lower tee on 16.
void Console::DrawDivider(int column, int row, int count) {
  Write(column, row, std::string(1, Box::TeeDown));
  Write(column, row + 1, std::string(1, Box::Vertical));
  Write(column, row + 2, std::string(1, Box::Cross));
  for (int r = row + 3; r <= row + 2 + count; ++r) Write(column, r, std::string(1, Box::Vertical));
  Write(column, row + count + 3, std::string(1, Box::TeeUp));
}

void Console::ClearWindow(int left, int top, int right, int bottom) {
  screen_.Fill(left, top, right, bottom, AttrOf(ColourRole::Normal));
}

void Console::ScrollWindowUp(int left, int top, int right, int bottom) {
  screen_.ScrollUp(left, top, right, bottom, AttrOf(ColourRole::Normal));
}

void Console::ScrollWindowDown(int left, int top, int right, int bottom) {
  screen_.ScrollDown(left, top, right, bottom, AttrOf(ColourRole::Normal));
}

void Console::Refresh() { display_.Show(screen_); }

// Any key closes the window and the screen is as it was.
void Console::ShowHelp() {
  Screen saved = screen_;
  ColourRole role = current_;
  DrawHelpWindow(*this, help_);
  // PollKey rather than ReadKey, so the help key closes the window too instead of opening another.
  PollKey();
  screen_.Restore(saved);
  current_ = role;
}

Key Console::PollKey() {
  Refresh();
  return keys_.WaitKey();
}

int Console::ReadKey() { return NextKey(true); }

int Console::NextKey(bool helpShown) {
  for (;;) {
    Key key = PollKey();
    // Restored before the key is judged, so even a key dropped below ends the temporary message.
    if (statusAfterKey_) {
      std::string before = std::move(*statusAfterKey_);  // ShowStatus clears what it points at
      ShowStatus(before);
    }
    if (key.extended) {
      keys_.DiscardTypeAhead();
      if (key.code != KeyCode::Help) return key.code;
      if (helpShown && !help_.empty()) ShowHelp();
      continue;
    }
    if (key.code == ',' || key.code == '"') continue;
    if (key.code == kCtrlG) return KeyCode::Del;
    return key.code;
  }
}

// Both letters must be given in upper case, as only the typed key is converted.
std::string Console::ReadChoiceKey(char first, char second) {
  for (;;) {
    int key = NextKey(false);
    // Checked before the cast to char, which could turn a code outside one byte into a matching
    // letter.
    if (key < 0 || key > 255) continue;
    char upper = UpperCodePage(static_cast<char>(key));
    if (upper == first || upper == second) return std::string(1, upper);
  }
}

}  // namespace cw
