// The QIF reader on hostile bytes: whatever it reads has real dates and the lines it names.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "calendar/dates.h"
#include "statement_readers/statement_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  cw::StatementRead read = cw::ReadQifStatement(bytes);
  if (!read.ok) {
    if (read.errorLine < 1 || read.message.empty()) std::abort();
    return 0;
  }
  for (const cw::StatementLine& line : read.statement.lines)
    if (!cw::IsValidDateKey(line.date) || line.sourceLine < 1) std::abort();
  return 0;
}
