// Open File in a real terminal posting what has fallen due, with a full account's warning.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "e2e/e2e_steps.h"
#include "e2e/tmux_pane.h"
#include "model/ledger_entry.h"

namespace cw::test {
namespace {

// HO one entry short of full and SV empty, in the year from April 1989, posted up to
// 15/06/89: a daily and a weekly standing order have fallen due by 20/06/89.
void WriteHomeDataSet(const std::filesystem::path& dir) {
  WriteDataSetFiles(dir, "HOME", "150689", [](DataSet& data) {
    data.YearStartMonth = 4;
    data.YearStartYear = 89;
    data.Year = DeriveFinancialYear(4, 89);
    data.AccountCount = 2;
    data.Accounts[1] = {"11-22-33", "Household", "HO", 0, 0, 100, 100, 0, 0};
    data.Accounts[2] = {"44-55-66", "Savings", "SV", 0, 0, 0, 0, 0, 0};
    data.entryCount[1] = kEntriesPerAccount - 1;
    data.RegularCount = 2;
    data.Regulars[1] = {"010689", "311289", "FOOD", "D", "*", "Bread", "HO", "", -1.5};
    data.Regulars[2] = {"020689", "311289", "MILK", "W", "", "Milk", "SV", "", -2};
  });
}

TEST(EndToEnd, OpenFilePostsWhatFellDueAndNamesAFullAccountOnce) {
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, "200689"));
  WriteHomeDataSet(pane.dir());

  ASSERT_NO_FATAL_FAILURE(ChooseOpenFile(pane, "HOME"));
  ASSERT_TRUE(pane.WaitFor("Warning Account HO Is Full... Press Space To Continue"));
  pane.Keys("Space");
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
  EXPECT_NE(pane.Lines()[3].find("HOME"), std::string::npos);
  pane.Literal("6");
  ASSERT_TRUE(pane.WaitFor("No File Open"));
  pane.Literal("0");
  ASSERT_TRUE(pane.WaitUntilEnded());

  std::string ledger = FileBytes(pane.dir() / "HOME.TRN");
  ASSERT_EQ(ledger.size(), 230000u);
  auto text = [&](int record) { return ledger.substr((record - 1) * kEntryBytes, 38); };
  EXPECT_EQ(text(kEntriesPerAccount), "160689FOOD*Bread" + std::string(22, ' '));
  EXPECT_EQ(text(kEntriesPerAccount + 1), "160689MILK Milk" + std::string(23, ' '));
  EXPECT_EQ(text(kEntriesPerAccount + 2), std::string(38, ' '));
}

}  // namespace
}  // namespace cw::test
