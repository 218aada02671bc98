// What a printer command wrote on standard error, as hostile bytes: the reason shown is
// its first line alone, no longer than that line and with no blank at its end.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "device/print_command.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view errors(reinterpret_cast<const char*>(data), size);
  std::string_view line = errors.substr(0, errors.find('\n'));
  std::string reason = cw::PrinterReason(errors);
  if (reason != cw::PrinterReason(line) || reason.size() > line.size()) std::abort();
  if (!reason.empty() && reason.back() == ' ') std::abort();
  return 0;
}
