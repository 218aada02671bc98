#include "device/print_command.h"

#include <gtest/gtest.h>

#include "harness/session.h"
#include "device/device_guard.h"

namespace cw::test {
namespace {

int CodeOf(const std::string& command, std::string_view job) {
  try {
    RunPrinterCommand(command, job);
  } catch (const DeviceError& error) {
    return error.code;
  }
  return 0;
}

TEST(PrinterCommand, TheJobReachesTheCommandsInputByteForByte) {
  Session s;
  std::string job(
      "\x1B"
      "C"
      "\x42"
      "line\r\n\0\x9C\x0C",
      12);
  EXPECT_EQ(CodeOf("cat > job.bin", job), 0);
  EXPECT_EQ(s.ReadFile("job.bin"), job);

  std::string large(1 << 20, 'x');  // more than a pipe holds
  EXPECT_EQ(CodeOf("cat > large.bin", large), 0);
  EXPECT_EQ(s.ReadFile("large.bin"), large);
}

TEST(PrinterCommand, FailuresAreThePrinterNotBeingReady) {
  Session s;
  struct Case {
    const char* command;
    int code;
  } cases[] = {
      {"exit 3", ErrorCode::PrinterFault},
      {"kill -TERM $$", ErrorCode::PrinterFault},
      {"./no-such-spooler", ErrorCode::PrinterTimeout},
      {"exec 0<&-; exit 0", ErrorCode::PrinterFault},  // stops reading: not the whole job
  };
  std::string job(1 << 20, 'x');
  for (const auto& c : cases) EXPECT_EQ(CodeOf(c.command, job), c.code) << c.command;
}

TEST(PrinterCommand, ItsOutputIsKeptOffTheScreen) {
  Session s;
  // the subshells look at the command's own shell, whose output is what matters
  EXPECT_EQ(
      CodeOf("(readlink /proc/$$/fd/1) > out; (readlink /proc/$$/fd/2) >> out; cat >/dev/null",
             "x"),
      0);
  EXPECT_EQ(s.ReadFile("out"), "/dev/null\n/dev/null\n");
}

}  // namespace
}  // namespace cw::test
