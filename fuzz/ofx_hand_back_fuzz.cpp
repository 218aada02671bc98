// What the OFX child hands back, on hostile bytes: a whole answer or a refusal, and what is
// read has real dates.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calendar/dates.h"
#include "statement_readers/ofx_hand_back.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  cw::StatementRead read = cw::ParseHandBack(bytes);
  if (!read.ok) return 0;
  for (const cw::StatementLine& line : read.statement.lines)
    if (!cw::IsValidDateKey(line.date)) std::abort();
  return 0;
}
