// How soon a program asked to stop must have ended: within a second, as it promises. The
// sanitizers' own checks at exit (the leak check above all) take their time after that.
#pragma once
#include <chrono>

namespace cw::test {

#ifdef COINWICK_SANITIZED
inline constexpr std::chrono::milliseconds kStopWithin{5000};
#else
inline constexpr std::chrono::milliseconds kStopWithin{1000};
#endif

}  // namespace cw::test
