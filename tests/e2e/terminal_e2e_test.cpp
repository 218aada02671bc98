// The program in real terminals: window sizes, locales and what is left after it ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_steps.h"
#include "e2e/tmux_pane.h"

namespace cw::test {
namespace {

std::vector<std::string> WrittenLines(TmuxPane& pane) {
  std::vector<std::string> written;
  for (std::string line : pane.Lines()) {
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) written.push_back(line);
  }
  return written;
}

// The terminal may bring back what a narrower window cut off; the notice must stand alone.
TEST(Terminal, ASmallWindowShowsOnlyItsNoticeWhateverWasThereBefore) {
  TmuxPane pane(120, 40);
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, ""));
  pane.Resize(79, 25);
  ASSERT_TRUE(pane.WaitFor("This one is 79 by 25"));
  pane.Resize(80, 23);
  ASSERT_TRUE(pane.WaitFor("This one is 80 by 23"));
  std::vector<std::string> want = {"Coinwick needs a terminal of 80 columns by 25 rows.",
                                   "This one is 80 by 23: please enlarge the window."};
  EXPECT_EQ(WrittenLines(pane), want);
  pane.Resize(80, 25);
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
  EXPECT_NE(pane.Lines()[24].find("Please Select Required Option"), std::string::npos);
}

}  // namespace
}  // namespace cw::test
