/*
 * Saves files through SaveFileSafely and checks what is left on disk when a step fails or the
 * process dies. The fixture first saves kOld, so the contents show which version the name holds.
 * The saveFault hook is asked about a step and returns 0 to let it go on or an errno to fail it.
 * Answers to the error prompt are typed before the save, which meets the prompt while it runs.
 */
#include "files/safe_save.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "harness/session.h"

namespace cw {
namespace {

const std::string kOld = "old contents\r\n";
const std::string kNew(70000, 'n');  // more than one write's worth
// In the order a save takes them. Both loops below rely on Rename coming before SyncDirectory.
constexpr SaveStep kSteps[] = {SaveStep::Create, SaveStep::Write, SaveStep::Sync, SaveStep::Rename,
                               SaveStep::SyncDirectory};

class SafeSaveTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so a test can count on kOld being in
  // place.
  void SetUp() override { ASSERT_TRUE(SaveFileSafely(session.program, Path(), kOld)); }
  std::string Path() const { return (session.dir() / "HOME.CW").string(); }
  bool TemporaryLeft() const { return std::filesystem::exists(TemporaryPathFor(Path())); }

  test::Session session;
};

TEST_F(SafeSaveTest, ReplacesTheFileWithPrivatePermissions) {
  ASSERT_TRUE(SaveFileSafely(session.program, Path(), kNew));
  EXPECT_EQ(session.ReadFile("HOME.CW"), kNew);
  struct stat info {};
  ASSERT_EQ(stat(Path().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_FALSE(TemporaryLeft());
}

// A failed step is reported and ignored; the name holds the old or the new file, whole.
TEST_F(SafeSaveTest, AFailedStepLeavesTheOldFileOrTheNewOneWhole) {
  for (SaveStep failing : kSteps) {
    ASSERT_TRUE(SaveFileSafely(session.program, Path(), kOld));
    session.program.saveFault = [failing](SaveStep step) { return step == failing ? ENOSPC : 0; };
    session.Type("i");
    EXPECT_FALSE(SaveFileSafely(session.program, Path(), kNew));
    EXPECT_EQ(session.console().ReadStatusLine(), "") << static_cast<int>(failing);
    session.program.saveFault = nullptr;
    // By the directory sync the rename is done, so the name already holds kNew although the save
    // returns false.
    bool renamed = failing == SaveStep::SyncDirectory;
    EXPECT_EQ(session.ReadFile("HOME.CW"), renamed ? kNew : kOld) << static_cast<int>(failing);
    EXPECT_FALSE(TemporaryLeft()) << static_cast<int>(failing);
  }
}

TEST_F(SafeSaveTest, AFailedFirstSaveLeavesNoFile) {
  std::string path = (session.dir() / "FRESH.CW").string();
  session.program.saveFault = [](SaveStep step) { return step == SaveStep::Write ? EIO : 0; };
  session.Type("i");
  EXPECT_FALSE(SaveFileSafely(session.program, path, kNew));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(path)));
}

// The process dies just before each step: the file is the old one or the new one, and the
// next save still works over whatever temporary file the dead one left.
TEST_F(SafeSaveTest, ACrashAtAnyStepLeavesTheOldFileOrTheNewOneWhole) {
  for (SaveStep dying : kSteps) {
    // The pass before ended with kNew in place, so kOld has to be put back.
    ASSERT_TRUE(SaveFileSafely(session.program, Path(), kOld));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Set in the child's copy of the program; the parent's later saves run without a fault.
      session.program.saveFault = [dying](SaveStep step) {
        // _exit runs no destructors or exit handlers, so the child leaves the disk as the dead
        // step found it.
        if (step == dying) _exit(0);
        return 0;
      };
      SaveFileSafely(session.program, Path(), kNew);
      // Reached when the hook never saw the dying step; status 1 then fails the parent's check.
      _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    bool renamed = dying == SaveStep::SyncDirectory;
    EXPECT_EQ(session.ReadFile("HOME.CW"), renamed ? kNew : kOld) << static_cast<int>(dying);
    ASSERT_TRUE(SaveFileSafely(session.program, Path(), kNew));
    EXPECT_EQ(session.ReadFile("HOME.CW"), kNew);
    EXPECT_FALSE(TemporaryLeft());
  }
}

TEST_F(SafeSaveTest, AMissingDirectoryIsReportedAndCanBeIgnored) {
  std::string path = (session.dir() / "NOWHERE" / "HOME.CW").string();
  session.Type("i");
  EXPECT_FALSE(SaveFileSafely(session.program, path, kNew));
  EXPECT_EQ(session.Beeps(), 1);
}

TEST_F(SafeSaveTest, RetryWritesTheWholeFileAgain) {
  int failures = 1;
  session.program.saveFault = [&](SaveStep step) {
    // The count drops at Write steps alone: the first sees 1 and fails, the one after the retry
    // sees 0 and passes.
    return step == SaveStep::Write && failures-- > 0 ? ENOSPC : 0;
  };
  session.Type("r");
  EXPECT_TRUE(SaveFileSafely(session.program, Path(), kNew));
  EXPECT_EQ(session.ReadFile("HOME.CW"), kNew);
  EXPECT_FALSE(TemporaryLeft());
}

}  // namespace
}  // namespace cw
