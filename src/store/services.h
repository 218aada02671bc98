// Platform services handed to the program at start: the real ones beside main, fakes in tests.
#pragma once
#include <functional>

namespace cw {

struct CalendarDate {
  int day = 1;
  int month = 1;
  int year = 2000;  // full year
};

struct Services {
  std::function<CalendarDate()> today;
  // Hands the terminal to the user's command interpreter and waits until it exits.
  std::function<void()> runCommandShell;
};

}  // namespace cw
