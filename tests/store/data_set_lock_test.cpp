/*
 * Checks that one process at a time can hold a data set's lock, using a forked child as the second
 * process. The child reports the outcome of its attempt as one byte through a pipe, so its
 * constructor returns only after that attempt is over. The parent makes its own attempts through
 * the session's program, before or after the child's.
 */
#include "store/data_set_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "harness/session.h"

namespace cw {
namespace {

// Another copy of the program: a child process that locks the data set, reports, and
// then holds the lock until it is killed.
class OtherCopy {
 public:
  OtherCopy(Program& program, const std::string& stem) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      char result = LockDataSet(program, stem) == LockResult::Locked ? 'L' : 'X';
      if (write(ready[1], &result, 1) != 1) _exit(1);
      for (;;) pause();
    }
    // With the parent's write end closed, a child that dies before reporting makes the read see
    // end of file instead of blocking forever; the result is then '?', which counts as not locked.
    close(ready[1]);
    if (read(ready[0], &result_, 1) != 1) result_ = '?';
    close(ready[0]);
  }
  ~OtherCopy() { Kill(); }
  bool Locked() const { return result_ == 'L'; }
  void Kill() {
    // After a failed fork pid_ is -1, and kill(-1, ...) would signal every process the user may
    // signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    // Waiting until the child is gone means its descriptors are closed before the caller tries the
    // lock again.
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  char result_ = '?';
};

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
    // The inner scope ends this child, with the descriptors it inherited, before the unlock below.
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
  OtherCopy other(session.program, (session.dir() / "WORK").string());
  EXPECT_TRUE(other.Locked());
}

TEST_F(DataSetLockTest, TheLockIsNotHandedToChildPrograms) {
  ASSERT_EQ(LockDataSet(session.program, Stem()), LockResult::Locked);
  int flags = fcntl(session.program.lock.Descriptor(), F_GETFD);
  EXPECT_TRUE(flags & FD_CLOEXEC);
}

TEST_F(DataSetLockTest, AnUnusableDirectoryIsReportedAndCanBeIgnored) {
  session.Type("i");
  EXPECT_EQ(LockDataSet(session.program, (session.dir() / "NOWHERE" / "HOME").string()),
            LockResult::NotOpened);
  EXPECT_EQ(session.Beeps(), 1);
}

}  // namespace
}  // namespace cw
