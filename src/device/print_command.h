// The printer command: when COINWICK_PRINTER is set, each paper report is handed to it as
// one print job on its standard input (for example `lp -o raw`, which queues to CUPS).
#pragma once
#include <string>
#include <string_view>

#include "device/printer_sink.h"

namespace cw {

inline constexpr const char* kPrinterCommandVariable = "COINWICK_PRINTER";
inline constexpr const char* kPrinterTimeoutVariable = "COINWICK_PRINTER_TIMEOUT";
// "1": Services::printJobCodes.
inline constexpr const char* kPrinterCodesVariable = "COINWICK_PRINTER_CODES";
inline constexpr int kDefaultPrinterTimeoutSeconds = 30;

// The seconds COINWICK_PRINTER_TIMEOUT gives (its text, or null when unset): a whole
// number from 1 up, else the default.
int PrinterTimeoutSeconds(const char* text);

struct PrinterCommand {
  std::string command;
  int timeoutSeconds = kDefaultPrinterTimeoutSeconds;
};

// Runs the user's command with /bin/sh in a process group of its own, the job on its
// standard input and its standard output discarded (it would write over the screen). A
// command that cannot be started is DeviceError 24, one that has not taken the job and
// ended within the time limit 24 too, and one that does not take the whole job or ends
// with a failure 25; each carries the first line the command wrote on standard error, and
// one stopped at the time limit a second line, PrinterTimedOutText. While
// it waits, `stop` is asked between short polls: then the command is killed and the job
// is PrintingAbandoned.
void RunPrinterCommand(const PrinterCommand& printer, std::string_view job,
                       const StopCheck& stop = {});

// "Printer Did Not Answer In 30 Seconds".
std::string PrinterTimedOutText(int seconds);

// The first line of a command's standard error as the status line can show it: code page
// 437, a blank for each control character.
std::string PrinterReason(std::string_view errors);

}  // namespace cw
