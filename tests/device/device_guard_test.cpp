/*
 * Follows a failed file operation from its errno through an error code and a status-line prompt to
 * a retry, a skip or an abandoned step. GuardTest supplies the session, a file to read and a
 * status line that must come back. Failures are planned with FailDevice and keys are queued before
 * the guarded call, because a prompt with no keys left ends the run. ReadData exercises the
 * general handler and ProbeDisk the tolerant one, and leftover keys, beeps and the screen show
 * what the prompt did.
 */
#include "device/device_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "dataset/file_selection.h"
#include "harness/failing_device.h"

namespace cw::test {
namespace {

// Several errno values may share a code. One without a code of its own is added to
// kOtherSystemError, so its number can still be read: EBADF, 9 on Linux, appears as Error 1009 in
// the prompt test below.
TEST(ErrorCodeFromErrno, MapsFailuresByTheirMeaning) {
  struct Case {
    int error, code;
  } cases[] = {{ENOENT, 53},
               {ENOSPC, 61},
               {EDQUOT, 61},
               {EFBIG, 61},
               {EACCES, 75},
               {EPERM, 75},
               {EROFS, 75},
               {ENOTDIR, 76},
               {EMFILE, 67},
               {ENFILE, 67},
               {EIO, 57},
               {ENOMEDIUM, 71},
               {EBADF, kOtherSystemError + EBADF},
               {ENOTTY, kOtherSystemError + ENOTTY}};
  for (auto c : cases) EXPECT_EQ(ErrorCodeFromErrno(c.error), c.code) << c.error;
}

// ENOENT does not tell a missing file from a missing directory, so the path decides. In the
// session's folder, which exists, the file is missing (53); under "gone", which does not, the path
// is (76).
TEST(ErrorCodeForPath, AMissingDirectoryIsPathNotFound) {
  Session s;
  EXPECT_EQ(ErrorCodeForPath(ENOENT, "NONE.CW"), 53);
  EXPECT_EQ(ErrorCodeForPath(ENOENT, (s.dir() / "NONE.CW").string()), 53);
  EXPECT_EQ(ErrorCodeForPath(ENOENT, (s.dir() / "gone" / "NONE.CW").string()), 76);
}

// A code without words of its own falls back to its number, as 53 and 5 do here.
TEST(ErrorText, TheProgramsMessages) {
  struct Case {
    int code;
    const char* text;
  } cases[] = {{24, "Printer Not Ready..."}, {25, "Printer Not Ready..."},
               {27, "Printer Not Ready..."}, {53, "Error 53"},
               {57, "Device I/O Error"},     {61, "Disk Full"},
               {62, "End Of File"},          {67, "Directory Full"},
               {72, "Disk Media Error"},     {75, "Path/File Access Error"},
               {76, "Path Not Found"},       {5, "Error 5"}};
  for (auto c : cases) EXPECT_EQ(ErrorText(c.code), c.text);
}

// A general-handler session with a status line to be put back and a file to read.
class GuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.UseColourMonitor();
    s.program.ActiveHandler = ErrorHandler::General;
    std::ofstream(s.dir() / "DATA.CW") << "contents";
    s.console().ShowStatus("Loading Information... Please Wait");
  }
  // True once the read has succeeded, false if it was ignored. The assignment happens after the
  // whole read returns, so an ignored failure leaves `text` as it was.
  bool ReadData(std::string& text) {
    return RunGuarded(s.program,
                      [&] { text = ReadWholeFile(*s.program.services.device, "DATA.CW"); });
  }
  void ExpectStatusPutBack() {
    // Colours are checked as well as text: column 1 stays Normal while column 2 is Status, so
    // repainting the whole row in one colour would fail. The 34-character message is centred on 80
    // columns and so starts at column 24.
    EXPECT_EQ(s.console().ReadStatusLine(), "Loading Information... Please Wait");
    EXPECT_EQ(s.Text(24, 25, 7), "Loading");
    EXPECT_EQ(s.RoleAt(2, 25), ColourRole::Status);
    EXPECT_EQ(s.RoleAt(1, 25), ColourRole::Normal);
  }
  Session s;
};

TEST_F(GuardTest, RetryRunsTheFailedOperationAgainFromItsStart) {
  // The failure comes at Read, after a successful Open, so a second Open proves that the whole
  // operation ran again and not just the failed step. Enter, Esc and x are swallowed without a
  // further beep.
  FailingDevice& device = FailDevice(s, {{DeviceOp::Read, ENOSPC}});
  s.Press({K::Enter, K::Esc}).Type("xr");
  std::string text;
  EXPECT_TRUE(ReadData(text));
  EXPECT_EQ(text, "contents");
  EXPECT_EQ(s.KeysLeft(), 0u);
  EXPECT_EQ(s.Beeps(), 1);
  EXPECT_EQ(device.calls.front(), "Open DATA.CW");
  EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), "Open DATA.CW"), 2);
  ExpectStatusPutBack();
}

TEST_F(GuardTest, ThePromptNamesTheErrorAndTakesOnlyROrI) {
  struct Case {
    int error;
    const char* prompt;
  } cases[] = {{ENOSPC, "Disk Full Retry Or Ignore (R/I)?"},
               {EIO, "Device I/O Error Retry Or Ignore (R/I)?"},
               {EMFILE, "Directory Full Retry Or Ignore (R/I)?"},
               {EBADF, "Error 1009 Retry Or Ignore (R/I)?"}};
  for (auto c : cases) {
    FailDevice(s, {{DeviceOp::Open, c.error}});
    s.Press({K::Enter, K::Esc, K::Space});  // ignored; the script then runs dry at the prompt
    std::string text;
    // Run gives false when the keys run out, which leaves the prompt on the screen to be read.
    EXPECT_FALSE(s.Run([&](Program&) { ReadData(text); }));
    EXPECT_EQ(s.console().ReadStatusLine(), c.prompt);
    EXPECT_EQ(s.KeysLeft(), 0u);
    // The cut-off run left its prompt behind, so the next case needs the status line set afresh.
    s.console().ShowStatus("Loading Information... Please Wait");
  }
}

TEST_F(GuardTest, IgnoreSkipsTheOperationAndTheCallerGoesOn) {
  FailingDevice& device = FailDevice(s, {{DeviceOp::Open, EIO, 1, -1}});
  // A capital letter is taken as well as the small ones used elsewhere.
  s.Type("I");
  std::string text = "unchanged";
  EXPECT_FALSE(ReadData(text));
  EXPECT_EQ(text, "unchanged");
  EXPECT_EQ(device.failures, 1);
  ExpectStatusPutBack();
}

TEST_F(GuardTest, ARetryThatFailsAgainAsksAgain) {
  // Two failures mean two prompts, each with its own beep and its own r; the third attempt reads
  // the file.
  FailingDevice& device = FailDevice(s, {{DeviceOp::Open, ENOSPC, 1, 2}});
  s.Type("rr");
  std::string text;
  EXPECT_TRUE(ReadData(text));
  EXPECT_EQ(device.failures, 2);
  EXPECT_EQ(s.Beeps(), 2);
  ExpectStatusPutBack();
}

TEST_F(GuardTest, DiskNotReadyAsksForTheDiskAndRetries) {
  FailingDevice& device = FailDevice(s, {{DeviceOp::Open, ENOMEDIUM}});
  s.Press(K::Enter).Type("r ");
  std::string text;
  EXPECT_TRUE(ReadData(text));
  EXPECT_EQ(text, "contents");
  EXPECT_EQ(device.failures, 1);
  EXPECT_EQ(s.Beeps(), 1);
  ExpectStatusPutBack();
}

TEST_F(GuardTest, TheDiskPromptWaitsForSpace) {
  FailDevice(s, {{DeviceOp::Open, ENOMEDIUM}});
  std::string text;
  EXPECT_FALSE(s.Run([&](Program&) { ReadData(text); }));
  EXPECT_EQ(s.console().ReadStatusLine(), "Please Insert Disk... Press Space To Continue");
}

TEST_F(GuardTest, PathErrorsEmptyDataPath) {
  for (int error : {EACCES, ENOTDIR}) {
    // Set again on each pass, since the pass before emptied it. The path is dropped even though
    // the operation is ignored.
    s.program.DataPath = s.dir().string() + "/";
    FailDevice(s, {{DeviceOp::Open, error}});
    s.Type("i");
    std::string text;
    EXPECT_FALSE(ReadData(text));
    EXPECT_EQ(s.program.DataPath, "");
  }
}

TEST_F(GuardTest, ABlankStatusLineInNormalColoursIsPutBackAsItWas) {
  s.console().Select(ColourRole::Normal);
  s.console().ClearWindow(1, 25, 80, 25);
  // Selected after the clearing, so that the current colour differs from that of the line and each
  // must be put back separately.
  s.console().Select(ColourRole::Reverse);
  FailDevice(s, {{DeviceOp::Open, EIO}});
  s.Type("r");
  std::string text;
  EXPECT_TRUE(ReadData(text));
  EXPECT_EQ(s.RoleAt(40, 25), ColourRole::Normal);
  EXPECT_EQ(s.console().ReadStatusLine(), "");
  EXPECT_EQ(s.console().Current(), ColourRole::Reverse);
}

TEST_F(GuardTest, TheTolerantHandlerIgnoresAMissingFileQuietly) {
  // A bait key: any prompt would have consumed it, so finding it still queued shows that none
  // appeared.
  s.Type("x");
  ProbeDisk(s.program);
  EXPECT_EQ(s.KeysLeft(), 1u);
  EXPECT_EQ(s.Beeps(), 0);
  EXPECT_EQ(s.program.ActiveHandler, ErrorHandler::General);
  ExpectStatusPutBack();
}

TEST_F(GuardTest, TheTolerantHandlerReportsOtherErrorsAndAbandons) {
  FailDevice(s, {{DeviceOp::Open, EIO, 1, 1, "@&^%"}});
  // Enter, r and i have no effect at this prompt; the final Space is what lets the exception out.
  // The handler must be General again even when ProbeDisk is left by a throw.
  s.Press({K::Enter}).Type("ri ");
  EXPECT_THROW(ProbeDisk(s.program), Abandoned);
  EXPECT_EQ(s.KeysLeft(), 0u);
  EXPECT_EQ(s.program.ActiveHandler, ErrorHandler::General);
  ExpectStatusPutBack();
}

TEST_F(GuardTest, AMissingDataPathIsPathNotFoundAtTheProbe) {
  s.program.DataPath = (s.dir() / "gone").string() + "/";
  // With no key queued the run stops at the prompt, and the path is already empty by then, before
  // Space is pressed.
  EXPECT_FALSE(s.Run([](Program& program) { ProbeDisk(program); }));
  EXPECT_EQ(s.console().ReadStatusLine(), "Path Not Found... Press The Space Bar To Continue");
  EXPECT_EQ(s.program.DataPath, "");

  s.program.DataPath = (s.dir() / "gone").string() + "/";
  s.Press(K::Space);
  EXPECT_THROW(ProbeDisk(s.program), Abandoned);
  EXPECT_EQ(s.program.DataPath, "");
}

TEST_F(GuardTest, TheTolerantHandlerStillAsksForTheDisk) {
  FailingDevice& device = FailDevice(s, {{DeviceOp::Open, ENOMEDIUM, 1, 1, "@&^%"}});
  // Unlike the other errors, a missing disk does not abandon the step: after Space, ProbeDisk
  // returns normally.
  s.Type(" ");
  ProbeDisk(s.program);
  EXPECT_EQ(std::count(device.calls.begin(), device.calls.end(), "Open @&^%$%^&.^%!"), 1);
  EXPECT_EQ(device.failures, 1);
  EXPECT_EQ(s.KeysLeft(), 0u);
}

}  // namespace
}  // namespace cw::test
