// The question a long wait asks between its short polls (a print job, a statement's reading).
#pragma once
#include <functional>

namespace cw {

// True when the wait must end now: Esc typed, a hang-up or termination arrived, the
// terminal gone. Empty: never.
using StopCheck = std::function<bool()>;

}  // namespace cw
