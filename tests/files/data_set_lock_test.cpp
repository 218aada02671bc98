/*
 * Checks that a data set has either one writer or several readers at a time. The session's program
 * takes locks through the calls under test and keeps them in program.lock, while OtherCopy plays
 * the rival that tries for the same stem. Each test names its data set by a path in the session's
 * own directory.
 */
#include "files/data_set_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "harness/other_copy.h"
#include "harness/session.h"

namespace cw {
namespace {

using test::OtherCopy;

class DataSetLockTest : public ::testing::Test {
 protected:
  std::string Stem() const { return (session.dir() / "HOME").string(); }
  test::Session session;
};

TEST_F(DataSetLockTest, ASecondCopyIsRefusedUntilTheFirstDies) {
  OtherCopy other(session.program, Stem());
  ASSERT_TRUE(other.Locked());
  EXPECT_EQ(LockDataSet(session.program, Stem()), LockResult::InUse);
  EXPECT_FALSE(session.program.lock.Held());
  other.Kill();  // killed, not closed: the kernel drops its lock
  EXPECT_EQ(LockDataSet(session.program, Stem()), LockResult::Locked);
  EXPECT_TRUE(session.program.lock.Held());
}

TEST_F(DataSetLockTest, TheCloseReleasesTheLock) {
  ASSERT_EQ(LockDataSet(session.program, Stem()), LockResult::Locked);
  {
    OtherCopy other(session.program, Stem());
    EXPECT_FALSE(other.Locked());
  }
  UnlockDataSet(session.program);
  EXPECT_FALSE(session.program.lock.Held());
  OtherCopy other(session.program, Stem());
  EXPECT_TRUE(other.Locked());
}

TEST_F(DataSetLockTest, OtherDataSetsAreNotLocked) {
  ASSERT_EQ(LockDataSet(session.program, Stem()), LockResult::Locked);
  // Same directory, different stem: the lock belongs to the data set, so both can be held at once.
  OtherCopy other(session.program, (session.dir() / "WORK").string());
  EXPECT_TRUE(other.Locked());
}

TEST_F(DataSetLockTest, TheLockIsNotHandedToChildPrograms) {
  ASSERT_EQ(LockDataSet(session.program, Stem()), LockResult::Locked);
  // Without close-on-exec, a program started by exec would inherit the open descriptor and could
  // keep the lock alive after this one had closed it.
  int flags = fcntl(session.program.lock.Descriptor(), F_GETFD);
  EXPECT_TRUE(flags & FD_CLOEXEC);
}

TEST_F(DataSetLockTest, AnUnusableDirectoryIsReportedAndCanBeIgnored) {
  // The answer is queued first, because the call below asks about the failure before it returns.
  session.Type("i");
  EXPECT_EQ(LockDataSet(session.program, (session.dir() / "NOWHERE" / "HOME").string()),
            LockResult::NotOpened);
  EXPECT_EQ(session.Beeps(), 1);
}

// Readers share the lock with one another, never with a writer, and a reader that finds no
// lock file makes one only when asked.
TEST_F(DataSetLockTest, ReadersShareTheLockAndExcludeAWriter) {
  Program& program = session.program;
  const std::string lockFile = Stem() + ".LCK";
  EXPECT_EQ(LockDataSetForReading(program, Stem(), false), LockResult::NoLockFile);
  EXPECT_FALSE(std::filesystem::exists(lockFile));
  ASSERT_EQ(LockDataSetForReading(program, Stem(), true), LockResult::Locked);
  EXPECT_TRUE(std::filesystem::exists(lockFile));
  // The first lock is moved out so that the next call fills an empty program.lock and two readers
  // exist side by side.
  DataSetLock firstReader = std::move(program.lock);
  EXPECT_EQ(LockDataSetForReading(program, Stem(), false), LockResult::Locked);
  // Drops the second reader only; the first alone must still keep the writer out.
  UnlockDataSet(program);
  {
    OtherCopy writer(program, Stem());
    EXPECT_FALSE(writer.Locked());
  }
  firstReader.Release();
  OtherCopy writer(program, Stem());
  ASSERT_TRUE(writer.Locked());
  EXPECT_EQ(LockDataSetForReading(program, Stem(), false), LockResult::InUse);
  EXPECT_FALSE(program.lock.Held());
}

}  // namespace
}  // namespace cw
