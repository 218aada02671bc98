// A report's listing on the screen: lines from a first row down to row 24, scrolling the
// rows below the headings once the screen is full and pausing every so many lines.
#pragma once

namespace cw {

struct Program;

inline constexpr int kReportTopRow = 6;
inline constexpr int kReportBottomRow = 24;

struct ScreenPaging {
  int firstRow = 8;     // F: the first list row
  int pauseEvery = 16;  // P: lines between pauses; 0 never pauses
  int scrollTop = 8;    // W: the top row of the scrolled window
  int firstCount = 0;   // lines counted as shown before the first one
};

// Waits for Space or Esc, ignoring other keys; returns 32 or 27.
int ReadSpaceOrEsc(Program& program);
// "Press Space Bar To Continue Or [Esc] To Abort": 32 or 27.
int PauseReportScreen(Program& program);

class ScreenPager {
 public:
  ScreenPager(Program& program, ScreenPaging paging);
  // Where the next line goes.
  int Row() const { return row_ < kReportBottomRow ? row_ : kReportBottomRow; }
  // After a listed line: counts it, moves down or scrolls, and pauses every P lines.
  // False when Esc at the pause ended the report.
  bool Advance();
  // After a line that is not counted (a totals line): moves down or scrolls only.
  void Step();
  void Restart();
  int LinesSincePause() const { return shown_; }
  // Once the screen is full every line is written on row 24 and scrolled up.
  bool Scrolling() const { return row_ > kReportBottomRow; }

 private:
  Program* program_;
  ScreenPaging paging_;
  int row_;
  int shown_;
};

}  // namespace cw
