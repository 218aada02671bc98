// The printer: the file or device "PRN" in the current directory, and the guarded write to it.
#pragma once
#include <string_view>

namespace cw {

struct DeviceState;

inline constexpr const char* kPrinterFileName = "PRN";

// The real printer sink: appends to PRN, opened around each piece of output. A PRN that
// cannot be opened is 24, a failed write 25, and a full disk behind it 27.
void AppendToPrinterFile(std::string_view bytes);

// Sends bytes to the printer under the active handler; false when the user chose Ignore.
bool PrintBytes(DeviceState& program, std::string_view bytes);

}  // namespace cw
