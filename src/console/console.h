// The console toolkit: colour roles, the header band, the status line, boxes,
// scrolling and the keyboard reader, all drawn into the screen model.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "console/keys.h"
#include "console/screen.h"

namespace cw {

struct ColourSettings {
  int NormalForeground = 7;
  int NormalBackground = 0;
  int HeaderForeground = 0;
  int HeaderBackground = 7;
  int StatusForeground = 0;
  int StatusBackground = 7;
  // Below zero: the normal colour, bright (foreground) or as it is (background).
  int WarningForeground = -1;
  int WarningBackground = -1;
};

// The brighter colours after "Y" to the colour question.
void UseColourMonitorColours(ColourSettings& colours);

// Blink is Reverse blinking: the row a question is about. Some terminals show blink as
// hidden text or not at all, so the highlight must not depend on it. Warning marks a figure
// past its limit (a month over budget, a balance below zero).
enum class ColourRole { Normal, Reverse, Header, Status, Blink, Warning };

// CP437 box characters.
namespace Box {
inline constexpr char TopLeft = '\xC9', Horizontal = '\xCD', TopRight = '\xBB', Vertical = '\xBA',
                      BottomLeft = '\xC8', BottomRight = '\xBC', TeeDown = '\xCB', TeeUp = '\xCA',
                      Cross = '\xCE', TeeRight = '\xCC', TeeLeft = '\xB9';
inline constexpr char ThinTopLeft = '\xDA', ThinHorizontal = '\xC4', ThinTopRight = '\xBF',
                      ThinVertical = '\xB3', ThinBottomLeft = '\xC0', ThinBottomRight = '\xD9';
}  // namespace Box

inline constexpr int kStatusRow = 25;
inline constexpr int kStatusCentre = 41;
inline constexpr int kHeadingCentre = 41;
inline constexpr int kPrintCentre = 40;

// Start column of a text centred on a centre value, halves going to the even neighbour.
int CentredColumn(int centre, int length);

// One line of a screen's help window: a key and what it does there.
struct HelpLine {
  std::string_view keys;
  std::string_view does;
};
using HelpTable = std::span<const HelpLine>;

class Console {
 public:
  Console(Display& display, KeySource& keys);

  ColourSettings colours;
  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  void Select(ColourRole role) { current_ = role; }
  ColourRole Current() const { return current_; }
  Attr AttrOf(ColourRole role) const;
  void Write(int column, int row, std::string_view text);
  void ClearScreen();
  void Beep();

  // Header band: fileLabel is "" for "No File Open"; dateText is "" or DD/MM/YY.
  void DrawScreenHeader(std::string_view heading, std::string_view fileLabel,
                        std::string_view dateText);
  void ShowStatus(std::string_view message);
  // A refusal's reason: the status line as it was comes back after the next key.
  void ShowStatusUntilKey(std::string_view message);
  // A status that announces work: shown on the terminal at once, to be seen while it runs.
  void ShowWorkStatus(std::string_view message);
  std::string ReadStatusLine() const;
  void PressSpaceToContinue(std::string_view message);
  void PrintCentred(std::string_view text, int row);
  void PrintHighlighted(int column, int row, std::string_view text);
  void DrawBox(int column, int row, int width, int height);
  void DrawPopupBox(int column, int row, int width, int height);
  void DrawDivider(int column, int row, int count);
  void ClearWindow(int left, int top, int right, int bottom);
  void ScrollWindowUp(int left, int top, int right, int bottom);
  void ScrollWindowDown(int left, int top, int right, int bottom);

  // The help key shows the help window of the screen now shown (see HelpScope) over it and
  // is never returned.
  int ReadKey();
  // One-letter questions: the help key does nothing there.
  std::string ReadChoiceKey(char first, char second);
  void WaitForSpace();
  HelpTable Help() const { return help_; }
  void SetHelp(HelpTable table) { help_ = table; }
  // A key straight from the keyboard, bypassing ReadKey's rules.
  Key PollKey();
  // Shows the model now (before a long wait or handing the terminal over).
  void Refresh();

 private:
  Display& display_;
  KeySource& keys_;
  Screen screen_;
  ColourRole current_ = ColourRole::Normal;
  HelpTable help_;
  std::optional<std::string> statusAfterKey_;

  int NextKey(bool helpShown);
  void ShowHelp();
};

// A screen's help table while the screen runs; the one before it comes back afterwards. An
// empty table: the help key does nothing (a screen that has no window of its own).
class HelpScope {
 public:
  HelpScope(Console& console, HelpTable table) : console_(console), before_(console.Help()) {
    console.SetHelp(table);
  }
  ~HelpScope() { console_.SetHelp(before_); }
  HelpScope(const HelpScope&) = delete;
  HelpScope& operator=(const HelpScope&) = delete;

 private:
  Console& console_;
  HelpTable before_;
};

}  // namespace cw
