// The printer command: when COINWICK_PRINTER is set, each paper report is handed to it as
// one print job on its standard input (for example `lp -o raw`, which queues to CUPS).
#pragma once
#include <string>
#include <string_view>

namespace cw {

inline constexpr const char* kPrinterCommandVariable = "COINWICK_PRINTER";

// Runs the user's command with /bin/sh, the job on its standard input and its output
// discarded (it would write over the screen). A command that cannot be started is
// DeviceError 24, one that does not take the whole job or ends with a failure 25.
void RunPrinterCommand(const std::string& command, std::string_view job);

}  // namespace cw
