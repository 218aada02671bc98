// The printer: the file or device "PRN" in the current directory, and the guarded write to it.
#pragma once
#include <functional>
#include <string_view>

#include "device/device_guard.h"
#include "device/stop_check.h"

namespace cw {

struct DeviceState;

inline constexpr const char* kPrinterFileName = "PRN";

// The user or a signal ended a print job while it waited; the report is abandoned.
struct PrintingAbandoned : Abandoned {};

// The real printer sink: appends to PRN, opened around each piece of output. A PRN that
// cannot be opened is 24, a failed write (a reader that went away included) 25, and a full
// disk behind it 27. A PRN that takes nothing is waited for in short polls, asking `stop`
// between them.
void AppendToPrinterFile(std::string_view bytes, const StopCheck& stop = {});

// Runs a printer operation under the printer's question: Retry runs it again, Ignore
// returns false, Esc throws PrintingAbandoned.
bool PrintGuarded(DeviceState& program, const std::function<void()>& operation);
// Sends bytes to Services::printer under PrintGuarded; false when the user chose Ignore.
bool PrintBytes(DeviceState& program, std::string_view bytes);

}  // namespace cw
