// The one child runner: its waits end at the deadline or a stop, and a child its owner
// leaves running is ended, with everything a shell started.
#include "device/child_process.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "harness/processes.h"
#include "harness/session.h"

namespace cw {
namespace {

using Waited = ChildProcess::Waited;

// Waits as a caller does until the wait says something else than Again.
Waited WaitOut(ChildProcess& child) {
  Waited waited = Waited::Again;
  while (waited == Waited::Again) waited = child.Wait({}, 10);
  return waited;
}

TEST(ChildProcess, AWaitEndsAtTheDeadlineOrAStop) {
  ChildProcess late(1, {});
  ASSERT_TRUE(late.Fork([] { pause(); }));
  EXPECT_EQ(WaitOut(late), Waited::Over);
  EXPECT_FALSE(late.stopped());

  int asked = 0;
  StopCheck stop = [&asked] { return ++asked > 2; };
  ChildProcess stopped(60, stop);
  ASSERT_TRUE(stopped.Fork([] { pause(); }));
  EXPECT_EQ(WaitOut(stopped), Waited::Stopped);
  EXPECT_TRUE(stopped.stopped());
  EXPECT_EQ(asked, 3);
}

TEST(ChildProcess, TheEndGivesTheExitStatus) {
  ChildProcess child(5, {});
  ASSERT_TRUE(child.Fork([] { _exit(7); }));
  std::optional<int> status;
  while (!(status = child.Ended())) child.Wait({}, 5);
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 7);
}

TEST(ChildProcess, AChildLeftRunningIsEndedWithWhatItStarted) {
  test::Session s;
  int pid = 0;
  {
    ChildProcess child(60, {});
    ASSERT_TRUE(child.SpawnShell("sleep 3600 & echo $! > sleeper; wait", 0, 2));
    for (int tries = 0; tries < 1000 && pid == 0; ++tries) {
      std::ifstream(s.dir() / "sleeper") >> pid;
      child.Wait({}, 10);
    }
    ASSERT_NE(pid, 0);
  }
  EXPECT_TRUE(test::EndsWithinTenSeconds(pid));
}

}  // namespace
}  // namespace cw
