// The console toolkit: colour roles, the header band, the status line, boxes,
// scrolling and the keyboard reader, all drawn into the screen model.
#pragma once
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

  int ReadKey();
  std::string ReadChoiceKey(char first, char second);
  // A key straight from the keyboard, bypassing ReadKey's rules.
  Key PollKey();
  // Shows the model now (before a long wait or handing the terminal over).
  void Refresh();

 private:
  Display& display_;
  KeySource& keys_;
  Screen screen_;
  ColourRole current_ = ColourRole::Normal;
};

}  // namespace cw
