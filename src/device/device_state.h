// What the device layer needs of the program state: the services every file operation
// calls through, the error handler in force and the console its question appears on.
// Program derives from it, so a device operation is handed the program as it is.
#pragma once
#include <string>

#include "console/console.h"
#include "device/device_guard.h"
#include "device/services.h"

namespace cw {

// The printer's control strings, as CWSETUP.DAT may set them.
struct PrinterStrings {
  std::string PoundSign = "\x9C";
  std::string FormFeed = "\x0C";
  std::string PerforationSkip = "\x1BN\x05";
  std::string PageLengthCommand =
      "\x1B"
      "C"
      "\x42";
  std::string PrinterInit;
};

struct DeviceState {
  DeviceState(Console& console, Services& services) : console(console), services(services) {}
  DeviceState(const DeviceState&) = delete;
  DeviceState& operator=(const DeviceState&) = delete;

  Console& console;  // for the error guard's question and the set-up file's colours
  Services& services;
  PrinterStrings printer;
  ErrorHandler ActiveHandler = ErrorHandler::None;
  // The directory the file prompt works in; a path error empties it.
  std::string DataPath;
};

}  // namespace cw
