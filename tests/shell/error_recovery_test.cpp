// The handlers as the menus make them active, and the abandon back to the main menu.
#include <gtest/gtest.h>

#include <fstream>

#include "dataset/file_selection.h"
#include "files/ledger_store.h"
#include "harness/failing_device.h"
#include "shell/menus.h"
#include "shell/startup.h"

namespace cw::test {
namespace {

// EIO on the first open makes the probe fail at once. The 7 starts the shell service, the failure
// puts up its message, and the Space answers it. Run comes back false because the keys are used up
// while the main menu is waiting again.
TEST(MainMenu, AnAbandonedOperationEndsAtTheTopOfTheMainMenu) {
  Session s;
  FailDevice(s, {{DeviceOp::Open, EIO, 1, 1, "@&^%"}});
  int probes = 0;
  s.program.services.runCommandShell = [&] {
    ++probes;
    // Reports is set here on purpose, so the later check for General shows that the abandon itself
    // put the main menu's handler back.
    s.program.ActiveHandler = ErrorHandler::Reports;
    ProbeDisk(s.program);
    ADD_FAILURE() << "the probe should have abandoned the operation";
  };
  s.Type("7 ");  // the shell's probe fails: message, Space
  EXPECT_FALSE(s.Run(MainMenu));
  EXPECT_EQ(probes, 1);
  EXPECT_NE(s.Row(3).find("Coinwick Main Menu"), std::string::npos);
  EXPECT_EQ(s.console().ReadStatusLine(), "Please Select Required Option   [F12] Help");
  EXPECT_EQ(s.program.ActiveHandler, ErrorHandler::General);

  // A second run that exits on 0 shows the menu still takes choices after the abandon.
  s.Type("0");
  EXPECT_TRUE(s.Run(MainMenu));
}

TEST(MainMenu, DamageFoundByAnOperationIsToldBeforeTheMainMenuStartsAgain) {
  Session s;
  // The count is spoiled in memory only, and AppendEntry on the same index 1 is what notices it.
  s.program.data.entryCount[1] = 501;
  s.program.services.runCommandShell = [&] {
    AppendEntry(s.program, 1, {"010190", "FOOD", "", "Bread", -1});
    ADD_FAILURE() << "the damaged count should have abandoned the operation";
  };
  // The check is queued between the two keys, so it looks while the message is still up. The Space
  // that clears it comes after.
  s.Type("7").Check([&] {
    EXPECT_EQ(s.console().ReadStatusLine(),
              "Transaction Index Is Damaged... Press Space To Continue");
  });
  s.Type(" ");
  EXPECT_FALSE(s.Run(MainMenu));
  EXPECT_NE(s.Row(3).find("Coinwick Main Menu"), std::string::npos);
  EXPECT_EQ(s.console().ReadStatusLine(), "Please Select Required Option   [F12] Help");
}

TEST(MainMenu, TheReportsMenuMakesTheReportsHandlerActiveAndTheMainMenuTakesItBack) {
  Session s;
  s.program.FileOpen = 1;
  s.Type("4");
  EXPECT_FALSE(s.Run(MainMenu));
  EXPECT_EQ(s.program.ActiveHandler, ErrorHandler::Reports);
  // The 4 opens the Reports menu and the 0 leaves it, so the keys run out in the main menu with
  // General active.
  s.Type("40");
  EXPECT_FALSE(s.Run(MainMenu));
  EXPECT_EQ(s.program.ActiveHandler, ErrorHandler::General);
}

TEST(StartUp, TheSetUpFileIsReadBeforeTheScreenIsCleared) {
  Session s;
  std::ofstream(s.dir() / "CWSETUP.DAT") << "7\n0\n7\n0\n1\n14\n";
  s.Type("i").Type("n").Type(" ").Press(K::Enter);
  EXPECT_TRUE(s.Run(StartUp));
  EXPECT_EQ(s.console().colours.NormalBackground, 1);
  EXPECT_EQ(s.console().colours.NormalForeground, 14);
  // A cell in the cleared part of the screen has 14 on 1, the last two values of the file.
  // Clearing before reading would have left the default colours there.
  EXPECT_EQ(s.AttrAt(40, 20), MakeAttr({14, 1}));
  EXPECT_EQ(s.program.ActiveHandler, ErrorHandler::General);
  EXPECT_FALSE(s.program.WorkingDate.empty());
}

TEST(StartUp, AnAbandonWhileProbingLeavesTheDefaultsAndGoesOn) {
  Session s;
  std::ofstream(s.dir() / "CWSETUP.DAT") << "7\n0\n7\n0\n1\n14\n";
  // The file above is good and would give background 1, so the 0 checked below can only mean that
  // the abandon came before its colours were taken.
  FailDevice(s, {{DeviceOp::Open, EIO, 1, 1, "@&^%"}});
  s.Type(" ").Type("n").Type(" ").Press(K::Enter);
  EXPECT_TRUE(s.Run(StartUp));
  EXPECT_EQ(s.console().colours.NormalBackground, 0);
  EXPECT_FALSE(s.program.WorkingDate.empty());
}

}  // namespace
}  // namespace cw::test
