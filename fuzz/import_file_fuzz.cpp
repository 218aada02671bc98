// The kept imports file on hostile bytes: what reads must write back to text that reads to
// the same state.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/kept_imports.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  cw::ImportFileRead read = cw::ParseImportFile(bytes);
  if (!read.ok) return 0;
  std::string written = cw::ImportFileText(read.state);
  cw::ImportFileRead again = cw::ParseImportFile(written);
  if (!again.ok || !(again.state == read.state) || cw::ImportFileText(again.state) != written)
    std::abort();
  return 0;
}
