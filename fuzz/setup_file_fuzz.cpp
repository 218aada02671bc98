// The set-up file reader on hostile bytes: every value is checked, every prompt answered.
#include <cstdint>
#include <string>

#include "files/setup_file.h"
#include "fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  cw::fuzz::FuzzProgram fuzz;
  fuzz.device->files[cw::kSetupFileName] = std::string(reinterpret_cast<const char*>(data), size);
  try {
    cw::ReadSetupFile(fuzz.program);
  } catch (const cw::Abandoned&) {
  }
  return 0;
}
