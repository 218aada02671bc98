/*
 * Checks work done in a child process that writes its answer to a descriptor. RunInChild takes the
 * work, a time limit and a size limit, and gives back the bytes written, or nothing if the child
 * fails, overruns or writes too much.
 */
#include "statements/child_run.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace cw {
namespace {

TEST(ChildRun, TheAnswerComesBackWhole) {
  // More than a Linux pipe holds by default, so the parent must read while the child is still
  // writing.
  auto answer = RunInChild([](int fd) { WriteAllTo(fd, std::string(200000, 'x')); }, 5, 1 << 20);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->size(), 200000u);
}

// The child's messages go nowhere, also when the answer's pipe takes the first free
// descriptors after the standard ones.
TEST(ChildRun, MessagesNeverJoinTheAnswer) {
  // Descriptor 3 is moved to 64 or above and closed, so the pipe can get it; saved is -1 if it was
  // not open.
  int saved = fcntl(3, F_DUPFD_CLOEXEC, 64);
  close(3);
  auto answer = RunInChild(
      [](int fd) {
        std::printf("noise\n");
        std::fflush(stdout);
        std::fprintf(stderr, "the library's own message\n");
        WriteAllTo(fd, "answer");
      },
      5, 1 << 20);
  if (saved >= 0) {
    dup2(saved, 3);
    close(saved);
  }
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, "answer");
}

TEST(ChildRun, ACrashAHangOrTooMuchIsNothingAndSaysNothing) {
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  EXPECT_FALSE(RunInChild(
      [](int fd) {
        WriteAllTo(fd, "half");
        std::fprintf(stderr, "the library's own message\n");
        std::abort();
      },
      5, 1 << 20));
  EXPECT_FALSE(RunInChild([](int) { std::printf("noise\n"); std::exit(3); }, 5, 1 << 20));
  EXPECT_FALSE(RunInChild([](int) { for (;;) pause(); }, 1, 1 << 20));
  EXPECT_FALSE(RunInChild(
      [](int fd) {
        // The parent sees the end of the answer at once, so the wait for the child needs the time
        // limit too.
        close(fd);  // the answer's end closed, then stuck
        for (;;) pause();
      },
      1, 1 << 20));
  EXPECT_FALSE(RunInChild([](int fd) { WriteAllTo(fd, std::string(5000, 'x')); }, 5, 1000));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace cw
