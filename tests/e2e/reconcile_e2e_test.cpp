// Batch reconcile in a real terminal: a Y and an N, the marks in NAME.TRN and the balance
// in NAME.CW after Close File.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "e2e/e2e_steps.h"
#include "e2e/tmux_pane.h"
#include "ledger/ledger_screen_fixture.h"

namespace cw::test {
namespace {

const TypedEntry kShop{"010589", "FOOD", "", "Shop", -20};
const TypedEntry kRent{"020589", "RENT", "*", "Rent", -300};
const TypedEntry kRefund{"030589", "FOOD", "", "Refund", 50};

// HO opens at 100.00 and holds the three entries above; only the rent is reconciled.
void WriteHomeDataSet(const std::filesystem::path& dir) {
  WriteDataSetFiles(dir, "HOME", "150689", [](DataSet& data) {
    data.YearStartMonth = 4;
    data.YearStartYear = 89;
    data.Year = DeriveFinancialYear(4, 89);
    data.AccountCount = 1;
    data.Accounts[1] = {"11-22-33", "Household", "HO", 0, 0, 100, -200, 0, 0};
    data.entryCount[1] = 3;
    data.TypeCount = 2;
    data.Types[1] = {"FOOD", "Food"};
    data.Types[2] = {"RENT", "Rent"};
  });
  std::fstream ledger(dir / "HOME.TRN", std::ios::binary | std::ios::in | std::ios::out);
  for (const TypedEntry& entry : {kShop, kRent, kRefund}) ledger << RecordBytes(entry);
}

TEST(EndToEnd, BatchReconcileMarksTheYAnswerAndLeavesTheN) {
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, "200689"));
  WriteHomeDataSet(pane.dir());
  ASSERT_NO_FATAL_FAILURE(ChooseOpenFile(pane, "HOME"));
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));

  pane.Literal("3");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  pane.Literal("5");
  ASSERT_TRUE(pane.WaitFor("Press Enter To Select To Reconcile Or Esc To Cancel"));
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Start Date:01/04/89"));
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("End Date:31/03/90"));
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Reconcile This Transaction (Y/N)?"));
  ASSERT_GE(pane.Lines().size(), 11u);
  EXPECT_EQ(pane.Lines()[9].substr(0, 25), " 01/05/89  FOOD   Shop   ");
  pane.Literal("y");
  ASSERT_TRUE(pane.WaitFor("Refund"));
  pane.Literal("n");
  ASSERT_TRUE(
      pane.WaitFor("No More Unreconciled Transactions Found... Press Space To Continue"));
  auto lines = pane.Lines();
  ASSERT_GE(lines.size(), 11u);
  EXPECT_EQ(lines[9].substr(70), "Yes") << lines[9];
  EXPECT_EQ(lines[10].substr(70), "No") << lines[10];
  EXPECT_EQ(lines[10].substr(0, 25), " 03/05/89  FOOD   Refund ");
  pane.Keys("Space");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));

  std::string ledger = FileBytes(pane.dir() / "HOME.TRN");
  ASSERT_EQ(ledger.size(), 230000u);
  EXPECT_EQ(ledger.substr(0, kEntryBytes), RecordBytes({"010589", "FOOD", "*", "Shop", -20}));
  EXPECT_EQ(ledger.substr(kEntryBytes, kEntryBytes), RecordBytes(kRent));
  EXPECT_EQ(ledger.substr(2 * kEntryBytes, kEntryBytes), RecordBytes(kRefund));

  ASSERT_NO_FATAL_FAILURE(CloseFromSubMenu(pane));
  EXPECT_NE(FileBytes(pane.dir() / "HOME.CW").find("\r\n 100 \r\n-220 \r\n"), std::string::npos);
}

}  // namespace
}  // namespace cw::test
