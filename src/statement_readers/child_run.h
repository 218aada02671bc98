// Work that may crash or hang, run in a child process: its standard descriptors are
// /dev/null, its time is limited, and only what it writes to its answer descriptor comes
// back, whole.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "device/stop_check.h"

namespace cw {

struct ChildRun {
  // Nothing when the child did not exit 0, ran past its time (it is killed then), wrote
  // more than its largest answer or was stopped.
  std::optional<std::string> answer;
  bool stopped = false;  // `stop` said so: the child was killed
};

// The child's TMPDIR is a private folder (ChildFolder), removed with all it holds once the
// child has ended, however it ends; the child is killed when the program ends. While it
// waits, `stop` is asked at least every kStopPollMs.
ChildRun RunInChild(const std::function<void(int answer)>& work, int seconds,
                    std::size_t largestAnswer, const StopCheck& stop = {});

inline constexpr int kStopPollMs = 100;

// Writes every byte to fd; false when a write failed.
bool WriteAllTo(int fd, std::string_view bytes);

}  // namespace cw
