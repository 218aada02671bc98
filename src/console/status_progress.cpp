/*
 * Shows a text on the first step, then does nothing until Overwritten marks it stale; later steps
 * put it back once the interval since the last showing has passed.
 */
#include "console/status_progress.h"

namespace cw {

StatusProgress::StatusProgress(Console& console, const MillisecondClock& clock,
                               std::string_view text)
    : console_(console), clock_(clock), text_(text) {}

void StatusProgress::Step() {
  if (!stale_) return;
  if (shown_) {
    // From 0 the clock is read at once; after that, 63 steps pass unread.
    if (--stepsToClockRead_ > 0) return;
    stepsToClockRead_ = kStepsPerClockRead;
    if (clock_() - shownAt_ < kProgressIntervalMs) return;
  }
  Show();
  console_.Refresh();
}

void StatusProgress::Overwritten() {
  stale_ = true;
  stepsToClockRead_ = 0;
}

void StatusProgress::Finish() {
  if (stale_) Show();
}

void StatusProgress::Show() {
  console_.ShowStatus(text_);
  shown_ = true;
  stale_ = false;
  shownAt_ = clock_();
}

}  // namespace cw
