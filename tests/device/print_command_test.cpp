#include "device/print_command.h"

#include <gtest/gtest.h>

#include <fstream>

#include "device/device_guard.h"
#include "harness/printer_pipe.h"
#include "harness/session.h"

namespace cw::test {
namespace {

int CodeOf(const std::string& command, std::string_view job) {
  try {
    RunPrinterCommand({command}, job);
  } catch (const DeviceError& error) {
    return error.code;
  }
  return 0;
}

// The process whose number the command wrote to `file` ends soon after its kill.
bool Ended(Session& s, const std::string& file) {
  int pid = 0;
  std::ifstream(s.dir() / file) >> pid;
  return pid > 0 && ProcessEnds(pid);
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

// The spooler that takes the job but never ends, and the one that stops reading: the time
// limit makes either a printer that is not ready, saying it did not answer (after what it
// said, if anything), and whatever the command started is gone.
TEST(PrinterCommand, ACommandThatHangsIsKilledAtItsTimeLimit) {
  Session s;
  struct Case {
    const char* command;
    std::size_t size;
    int seconds;
    const char* reason;
  } cases[] = {
      {"sleep 3600 & echo $! > sleeper; wait", 10, 1, "Printer Did Not Answer In 1 Second"},
      {"sleep 3600 & echo $! > sleeper; wait", 1 << 20, 2, "Printer Did Not Answer In 2 Seconds"},
      {"echo 'lp: waiting for the queue' >&2; sleep 3600 & echo $! > sleeper; wait", 10, 1,
       "lp: waiting for the queue\nPrinter Did Not Answer In 1 Second"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(s.dir() / "sleeper");
    try {
      RunPrinterCommand({c.command, c.seconds}, std::string(c.size, 'x'));
      ADD_FAILURE() << c.command;
    } catch (const DeviceError& error) {
      EXPECT_EQ(error.code, ErrorCode::PrinterTimeout) << c.command;
      EXPECT_EQ(error.reason, c.reason) << c.command;
    }
    EXPECT_TRUE(Ended(s, "sleeper")) << c.command;
  }
}

// Esc or a signal while the command keeps the job waiting ends it at once.
TEST(PrinterCommand, AStopWhileItWaitsAbandonsTheJobAndEndsTheCommand) {
  Session s;
  struct Case {
    const char* command;
    std::size_t job;
  } cases[] = {
      {"sleep 3600 & echo $! > sleeper; wait", 10},                              // never ends
      {"head -c 100 >/dev/null; sleep 3600 & echo $! > sleeper; wait", 1 << 20},  // stops reading
  };
  for (const auto& c : cases) {
    std::filesystem::remove(s.dir() / "sleeper");
    // Esc comes once the command has started what it waits for.
    auto started = [&] { return std::filesystem::exists(s.dir() / "sleeper") &&
                                !s.ReadFile("sleeper").empty(); };
    EXPECT_THROW(RunPrinterCommand({c.command}, std::string(c.job, 'x'), started),
                 PrintingAbandoned)
        << c.command;
    EXPECT_TRUE(Ended(s, "sleeper")) << c.command;
  }
}

TEST(PrinterCommand, AFailureCarriesTheFirstLineOfItsErrors) {
  Session s;
  try {
    RunPrinterCommand({"echo 'lp: The printer or class does not exist.' >&2; echo more >&2; exit 1"},
                      "x");
    FAIL();
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code, ErrorCode::PrinterFault);
    EXPECT_EQ(error.reason, "lp: The printer or class does not exist.");
  }
}

TEST(PrinterCommand, TheReasonIsOneLineTheStatusLineCanShow) {
  struct Case {
    std::string errors, reason;
  } cases[] = {
      {"", ""},
      {"first\nsecond\n", "first"},
      {"\tlp:\x1B[1m bold\r\n", " lp: [1m bold"},
      {"caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D", "caf\x82 ?quoted?"},  // UTF-8
      {"caf\xE9", "caf\x82"},                                              // ISO 8859-1
      {"\xF0" "abc \xE2\x80", "?abc \x83?"},  // cut short: each byte as ISO 8859-1
      {std::string(5000, 'z'), std::string(5000, 'z')},  // cut to fit when it is shown
  };
  for (const auto& c : cases) EXPECT_EQ(PrinterReason(c.errors), c.reason) << c.errors;
}

TEST(PrinterCommand, TheTimeLimitComesFromItsVariable) {
  struct Case {
    const char* text;
    int seconds;
  } cases[] = {{nullptr, 30}, {"5", 5}, {"120", 120}, {"", 30},         {"0", 30},
               {"-3", 30},    {"5s", 30}, {" 5", 30}, {"99999999999", 30}};
  for (const auto& c : cases)
    EXPECT_EQ(PrinterTimeoutSeconds(c.text), c.seconds) << (c.text ? c.text : "unset");
}

TEST(PrinterCommand, ItsOutputIsKeptOffTheScreen) {
  Session s;
  // the subshells look at the command's own shell, whose output is what matters
  EXPECT_EQ(
      CodeOf("(readlink /proc/$$/fd/1) > out; (readlink /proc/$$/fd/2) >> out; cat >/dev/null",
             "x"),
      0);
  EXPECT_EQ(s.ReadFile("out").substr(0, 16), "/dev/null\npipe:[");  // its errors are kept
}

}  // namespace
}  // namespace cw::test
