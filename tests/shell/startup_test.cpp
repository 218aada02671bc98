/*
 * Checks how a ProgramEnd becomes the line for standard error and the exit status. Both are worked
 * out from the same value, so one table checks them together.
 */
#include "shell/startup.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

// The line on standard error and the exit status after each kind of end.
TEST(ProgramEnd, ALineAndAStatusForEveryEndTheUserDidNotChoose) {
  struct Case {
    // A hang-up gives 129, 128 plus SIGHUP's 1, and a termination 143, 128 plus SIGTERM's 15; a
    // lost terminal counts as a hang-up. An empty data set name reads as none open, even with the
    // saved flag set.
    ProgramEnd end;
    const char* line;
    int status;
  } cases[] = {
      {{true, EndingCause::WrongPasswords, "", false},
       "coinwick: ended after three wrong passwords", 3},
      {{true, EndingCause::HangUp, "/home/a/HOME", true},
       "coinwick: ended by a hang-up; data set /home/a/HOME saved", 129},
      {{true, EndingCause::Terminated, "", true},
       "coinwick: ended by a termination signal; no data set was open", 143},
      {{true, EndingCause::LostTerminal, "HOME", false},
       "coinwick: ended by the loss of its terminal; data set HOME could not be saved", 129},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EndingLine(c.end), c.line);
    EXPECT_EQ(ExitStatus(c.end), c.status) << c.line;
  }
  EXPECT_EQ(ExitStatus(ProgramEnd{}), 0);
}

}  // namespace
}  // namespace cw
