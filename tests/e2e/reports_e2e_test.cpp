// Reports in a real terminal: the account summary on the screen and the types on paper.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "e2e/e2e_steps.h"
#include "e2e/tmux_pane.h"

namespace cw::test {
namespace {

void WriteHomeDataSet(const std::filesystem::path& dir) {
  // The callback fills the data set in memory. Accounts and types are numbered from 1, so slot 0
  // stays unused.
  WriteDataSetFiles(dir, "HOME", "150689", [](DataSet& data) {
    data.YearStartMonth = 4;
    data.YearStartYear = 89;
    // The year is derived from the same month and year as the two fields above, and the three must
    // agree.
    data.Year = DeriveFinancialYear(4, 89);
    data.AccountCount = 2;
    data.Accounts[1] = {"11-22-33", "Household", "HO", 0, 0, 100, 100, 0, 0};
    // The negative balance is there to be shown as 250.50DR, without a sign, against the 100.00CR
    // of the first account.
    data.Accounts[2] = {"44-55-66", "Savings", "SV", 0, 0, 0, -250.5, 0, 0};
    data.TypeCount = 2;
    data.Types[1] = {"FOOD", "Food"};
    data.Types[2] = {"RENT", "Rent"};
  });
}

// The files are written into the pane's folder once the program has started, but before it is told
// to open them.
TEST(EndToEnd, TheAccountSummaryOnTheScreenAndTheTypesOnPaper) {
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, "200689"));
  WriteHomeDataSet(pane.dir());
  ASSERT_NO_FATAL_FAILURE(ChooseOpenFile(pane, "HOME"));
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));

  pane.Literal("4");
  ASSERT_TRUE(pane.WaitFor("Account Summary"));
  pane.Literal("4");
  ASSERT_TRUE(pane.WaitFor("Send To Printer Or Screen (P/S)?"));
  pane.Literal("s");
  ASSERT_TRUE(pane.WaitFor("Press Space Bar To Continue Or [Esc] To Abort"));
  auto lines = pane.Lines();
  ASSERT_GE(lines.size(), 9u);
  // The comparison starts at offset 11, after the left margin.
  EXPECT_EQ(lines[7].substr(11), "Household             HO  11-22-33                100.00CR");
  EXPECT_EQ(lines[8].substr(11), "Savings               SV  44-55-66                250.50DR");
  pane.Keys("Space");

  ASSERT_TRUE(pane.WaitFor("List Transaction Types"));
  ASSERT_NO_FATAL_FAILURE(PrintTypesList(pane));
  // What the program prints is collected in a file named PRN in its own folder.
  std::string printed = FileBytes(pane.dir() / "PRN");
  EXPECT_NE(printed.find("List Of Transaction Types Produced On 20/06/89\r\n\r\n"),
            std::string::npos);
  // RENT is the last type, so the form feed that ends the page must follow it directly.
  EXPECT_NE(printed.find(std::string(22, ' ') + "RENT  Rent\r\n\x0C"), std::string::npos);
}

}  // namespace
}  // namespace cw::test
