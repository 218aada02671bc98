// The OFX bytes made ready for the library, on hostile bytes: never longer than a few times
// the input, and a file without references or days passes unchanged. The corpus holds a
// statement of 500 lines, so that inputs grow to its size (libFuzzer's default is 4 KB).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "statement_readers/statement_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string prepared = cw::PrepareOfxForLibrary(bytes);
  if (prepared.size() > 5 * bytes.size() + 8) std::abort();
  bool plain = bytes.find("&#") == std::string_view::npos &&
               bytes.find("<DT") == std::string_view::npos;
  if (plain && prepared != bytes) std::abort();
  return 0;
}
