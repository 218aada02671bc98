// A progress text on the status line during a long run of work: shown at once, put back
// after something else has used the status line, at most once per interval, and always
// in its last state when the work ends.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"

namespace cw {

// Milliseconds from any fixed point: only differences count.
using MillisecondClock = std::function<std::int64_t()>;

inline constexpr std::int64_t kProgressIntervalMs = 100;
// Steps are short: the clock is read once in so many while the text waits to be put back.
inline constexpr int kStepsPerClockRead = 64;

class StatusProgress {
 public:
  StatusProgress(Console& console, const MillisecondClock& clock, std::string_view text);
  // One step of the work.
  void Step();
  // Something else has written the status line.
  void Overwritten();
  void Finish();

 private:
  void Show();

  Console& console_;
  const MillisecondClock& clock_;
  std::string text_;
  bool shown_ = false;
  bool stale_ = true;
  std::int64_t shownAt_ = 0;
  int stepsToClockRead_ = 0;
};

}  // namespace cw
