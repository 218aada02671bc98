/*
 * Keeps the screen row and the count of lines since the last pause for a listing; Advance serves
 * the counted lines, Step the others.
 */
#include "reports/report_pager.h"

#include "program/program.h"

namespace cw {

int ReadSpaceOrEsc(Program& program) {
  int key = 0;
  do {
    key = program.console.ReadKey();
  } while (key != KeyCode::Space && key != KeyCode::Esc);
  return key;
}

int PauseReportScreen(Program& program) {
  program.console.ShowStatus("Press Space Bar To Continue Or [Esc] To Abort");
  int key = ReadSpaceOrEsc(program);
  program.console.ShowStatus("");
  return key;
}

ScreenPager::ScreenPager(Program& program, ScreenPaging paging)
    : program_(&program), paging_(paging) {
  Restart();
}

void ScreenPager::Restart() {
  row_ = paging_.firstRow;
  shown_ = paging_.firstCount;
}

void ScreenPager::Step() {
  // Row 25 stands for a full screen: the line just written on row 24 scrolls up, leaving that row
  // free for the next one.
  if (row_ <= kReportBottomRow) ++row_;
  if (row_ > kReportBottomRow)
    program_->console.ScrollWindowUp(1, paging_.scrollTop, kScreenColumns, kReportBottomRow);
}

bool ScreenPager::Advance() {
  ++shown_;
  Step();
  if (paging_.pauseEvery == 0 || shown_ < paging_.pauseEvery) return true;
  shown_ = 0;
  return PauseReportScreen(*program_) != KeyCode::Esc;
}

}  // namespace cw
