// Work that may crash or hang, run in a child process: its standard descriptors are
// /dev/null, its time is limited, and only what it writes to its answer descriptor comes
// back, whole.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

// Nothing when the child did not exit 0, ran past `seconds` (it is killed then) or wrote
// more than `largestAnswer` bytes.
std::optional<std::string> RunInChild(const std::function<void(int answer)>& work, int seconds,
                                      std::size_t largestAnswer);

// Writes every byte to fd; false when a write failed.
bool WriteAllTo(int fd, std::string_view bytes);

}  // namespace cw
