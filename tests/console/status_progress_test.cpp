/*
 * Checks when a progress message is drawn, using a recorder as the terminal and a clock the test
 * moves by hand. Once shown, the message is drawn again after Overwritten reports its loss and the
 * interval has passed, or by Finish without waiting.
 */
#include "console/status_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/session.h"

namespace cw::test {
namespace {

// Keeps the status line of every screen the terminal is shown.
class StatusRecorder : public Display {
 public:
  void Show(const Screen& screen) override {
    std::string row = screen.RowText(kStatusRow);
    auto first = row.find_first_not_of(' '), last = row.find_last_not_of(' ');
    // A blank row is kept as an empty string, since substr would throw on npos.
    shown.push_back(first == std::string::npos ? "" : row.substr(first, last - first + 1));
  }
  void Beep() override {}
  std::vector<std::string> shown;
};

TEST(StatusProgress, ShownAtOnceThenOnlyWhenOverwrittenAtMostOncePerIntervalAndAtTheEnd) {
  StatusRecorder display;
  ScriptedKeys keys;
  Console console(display, keys);
  std::int64_t now = 1000;
  // Reads now by reference, so adding to now is what passes time.
  MillisecondClock clock = [&] { return now; };
  StatusProgress progress(console, clock, "Working... Please Wait");
  const std::string working = "Working... Please Wait";

  progress.Step();
  EXPECT_EQ(display.shown, std::vector<std::string>{working});
  for (int k = 0; k < 1000; ++k) progress.Step();
  EXPECT_EQ(display.shown.size(), 1u) << "steps with nothing to show draw nothing";

  console.ShowStatus("A Warning");
  progress.Overwritten();
  // One millisecond short of the interval since the first drawing at 1000.
  now += kProgressIntervalMs - 1;
  progress.Step();
  EXPECT_EQ(console.ReadStatusLine(), "A Warning") << "not again within the interval";
  now += 1;
  for (int k = 0; k < kStepsPerClockRead; ++k) progress.Step();  // the clock is read again
  EXPECT_EQ(display.shown.back(), working);
  // The warning was written to the console without reaching the display, so the second screen
  // recorded is the message.
  EXPECT_EQ(display.shown.size(), 2u);

  console.ShowStatus("Another Warning");
  progress.Overwritten();
  progress.Finish();
  EXPECT_EQ(console.ReadStatusLine(), working) << "the last state, whatever the clock says";
}

}  // namespace
}  // namespace cw::test
