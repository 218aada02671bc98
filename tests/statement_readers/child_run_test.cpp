#include "statement_readers/child_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "harness/processes.h"
#include "harness/test_tmpdir.h"
#include "statement_readers/child_folder.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// As the library does: a copy of the statement in TMPDIR, mode 0600.
void CopyIntoTmpdir() {
  std::string path = std::string(std::getenv("TMPDIR")) + "/libofxtmpXXXXXX";
  int fd = mkstemp(path.data());
  if (fd >= 0) {
    WriteAllTo(fd, std::string(100000, 'x'));
    close(fd);
  }
}

void Note(const fs::path& file, long value) { std::ofstream(file) << value << "\n"; }

// The number written to `file`, waited for up to ten seconds; 0 when none came.
long WaitForNote(const fs::path& file) {
  for (int tries = 0; tries < 1000; ++tries) {
    long value = 0;
    std::ifstream in(file);
    if (in >> value && value > 0) return value;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

// What RunInChild hands back, the answer only.
std::optional<std::string> AnswerOf(const std::function<void(int)>& work, int seconds,
                                    std::size_t largestAnswer) {
  return RunInChild(work, seconds, largestAnswer).answer;
}

TEST(ChildRun, TheAnswerComesBackWhole) {
  auto answer = AnswerOf([](int fd) { WriteAllTo(fd, std::string(200000, 'x')); }, 5, 1 << 20);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->size(), 200000u);
}

// The child's messages go nowhere, also when the answer's pipe takes the first free
// descriptors after the standard ones.
TEST(ChildRun, MessagesNeverJoinTheAnswer) {
  int saved = fcntl(3, F_DUPFD_CLOEXEC, 64);
  close(3);
  auto answer = AnswerOf(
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
  EXPECT_FALSE(AnswerOf(
      [](int fd) {
        WriteAllTo(fd, "half");
        std::fprintf(stderr, "the library's own message\n");
        std::abort();
      },
      5, 1 << 20));
  EXPECT_FALSE(AnswerOf([](int) { std::printf("noise\n"); std::exit(3); }, 5, 1 << 20));
  EXPECT_FALSE(AnswerOf([](int) { for (;;) pause(); }, 1, 1 << 20));
  EXPECT_FALSE(AnswerOf(
      [](int fd) {
        close(fd);  // the answer's end closed, then stuck
        for (;;) pause();
      },
      1, 1 << 20));
  EXPECT_FALSE(AnswerOf([](int fd) { WriteAllTo(fd, std::string(5000, 'x')); }, 5, 1000));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// However the child ends, the folder it was given as TMPDIR goes with what it put there, and
// a stopped or timed-out child has been reaped.
TEST(ChildRun, NoCopyOutlivesTheChild) {
  test::TestTmpdir tmpdir;
  fs::path pidFile = tmpdir.outside() / "child.pid";
  struct Case {
    const char* name;
    std::function<void()> then;
    int seconds;
    bool stop;
  };
  const Case cases[] = {
      {"answered", [] {}, 5, false},
      {"crashed", [] { std::abort(); }, 5, false},
      {"past its time limit",
       [] {
         for (;;) pause();
       },
       1, false},
      {"stopped",
       [] {
         for (;;) pause();
       },
       60, true},
  };
  for (const Case& c : cases) {
    fs::remove(pidFile);
    int asked = 0;
    ChildRun run = RunInChild(
        [&](int fd) {
          CopyIntoTmpdir();
          Note(pidFile, getpid());
          WriteAllTo(fd, "answer");
          c.then();
        },
        c.seconds, 1 << 20, [&] { return c.stop && ++asked > 3; });
    EXPECT_EQ(run.stopped, c.stop) << c.name;
    EXPECT_EQ(run.answer.has_value(), std::string_view(c.name) == "answered") << c.name;
    EXPECT_EQ(tmpdir.Left(), std::vector<std::string>{}) << c.name;
    pid_t child = static_cast<pid_t>(WaitForNote(pidFile));
    EXPECT_NE(child, 0) << c.name;
    EXPECT_NE(kill(child, 0), 0) << c.name;  // reaped
  }
}

// A program killed while its child runs takes the child with it; the next run clears the
// folder the kill left, and only folders of this user's ended programs.
TEST(ChildRun, AKilledProgramsChildEndsAndItsFolderIsClearedNextTime) {
  test::TestTmpdir tmpdir;
  fs::path pidFile = tmpdir.outside() / "child.pid";
  pid_t program = fork();
  if (program == 0) {
    RunInChild(
        [&](int) {
          CopyIntoTmpdir();
          Note(pidFile, getpid());
          for (;;) pause();
        },
        60, 1 << 20);
    _exit(0);
  }
  ASSERT_GT(program, 0);
  pid_t child = static_cast<pid_t>(WaitForNote(pidFile));
  kill(program, SIGKILL);
  waitpid(program, nullptr, 0);
  ASSERT_NE(child, 0);
  EXPECT_TRUE(test::EndsWithinTenSeconds(child));
  std::vector<std::string> left = tmpdir.Left();
  ASSERT_EQ(left.size(), 1u);
  std::string prefix = kChildFolderPrefix + std::to_string(program) + "-";
  EXPECT_TRUE(left[0].starts_with(prefix)) << left[0];

  // Beside it: a live program's folder, a file by such a name and another program's name.
  std::string live = kChildFolderPrefix + std::to_string(getppid()) + "-abcdef";
  std::string file = prefix + "file";
  fs::create_directory(tmpdir.folder() / live);
  Note(tmpdir.folder() / file, 1);
  fs::create_directory(tmpdir.folder() / "coinwick-other-1-abcdef");
  EXPECT_TRUE(RunInChild([](int fd) { WriteAllTo(fd, "answer"); }, 5, 1 << 20).answer);
  std::vector<std::string> kept{"coinwick-other-1-abcdef", live, file};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(tmpdir.Left(), kept);
}

}  // namespace
}  // namespace cw
