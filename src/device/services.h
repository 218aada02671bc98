// Platform services handed to the program at start: the real ones beside main, fakes in tests.
#pragma once
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "device/device_io.h"
#include "device/stop_check.h"

namespace cw {

struct CalendarDate {
  int day = 1;
  int month = 1;
  int year = 2000;  // full year
};

// A local date with its time of day.
struct WallTime {
  CalendarDate date;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

inline WallTime LocalWallTime() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900},
          local.tm_hour,
          local.tm_min,
          local.tm_sec};
}

struct Services {
  std::function<CalendarDate()> today;
  // The local date and time, for what is named by when it was made (backups).
  std::function<WallTime()> wallClock = LocalWallTime;
  // A steady clock in milliseconds, for pacing what is shown during long work.
  std::function<std::int64_t()> milliseconds = [] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  // Hands the terminal to the user's command interpreter and waits until it exits.
  std::function<void()> runCommandShell;
  // Takes report bytes for the printer; throws DeviceError 24, 25 or 27 when it cannot.
  std::function<void(std::string_view bytes)> printer;
  // When set, takes a whole paper report as one print job (the printer command); throws
  // DeviceError 24 or 25 when it cannot.
  std::function<void(std::string_view job)> printJob;
  // The print job keeps the printer's own bytes (code page 437, the control strings) for a
  // raw queue; otherwise it is UTF-8 text with form feeds, which any printer's filters read.
  bool printJobCodes = false;
  // Asked while a statement is read: Esc or the program's end abandons the reading.
  StopCheck stop;
  // The folder of the data sets that COINWICK_DATA names, ending in "/": where the file
  // prompts start, where the batch commands find a data set and the second place for
  // CWSETUP.DAT. Empty: the folder started in.
  std::string dataFolder;
  // The file-system calls of every file operation.
  std::unique_ptr<DeviceIo> device = std::make_unique<PosixDevice>();
};

}  // namespace cw
