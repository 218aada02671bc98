// Batch reconcile in a real terminal: a Y and an N, the marks in NAME.TRN and the balance
// in NAME.CW after Close File.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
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
  WriteHouseholdDataSet(dir, -200, {RecordBytes(kShop), RecordBytes(kRent), RecordBytes(kRefund)});
}

// HOME open on 20/06/89, at the Transactions menu.
void OpenHomeTransactions(TmuxPane& pane) {
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, "200689"));
  WriteHomeDataSet(pane.dir());
  ASSERT_NO_FATAL_FAILURE(ChooseOpenFile(pane, "HOME"));
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
  pane.Literal("3");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
}

// Batch reconcile of HO over the whole year, up to the question about its first entry.
void AskAboutTheFirstEntry(TmuxPane& pane) {
  pane.Literal("5");
  ASSERT_TRUE(pane.WaitFor("Press Enter To Select To Reconcile Or Esc To Cancel"));
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Start Date:01/04/89"));
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("End Date:31/03/90"));
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Reconcile This Transaction (Y/N)?"));
}

TEST(EndToEnd, BatchReconcileMarksTheYAnswerAndLeavesTheN) {
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(OpenHomeTransactions(pane));
  ASSERT_NO_FATAL_FAILURE(AskAboutTheFirstEntry(pane));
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

// What the terminal shows where `text` starts in a line captured with its SGR sequences:
// "blink" or "steady", then the foreground and background colour codes.
std::string ShownAt(const std::string& line, const std::string& text) {
  bool blink = false;
  int foreground = 39, background = 49;
  std::size_t end = line.find(text);
  if (end == std::string::npos) return "not shown";
  for (std::size_t at = line.find("\x1b["); at < end; at = line.find("\x1b[", at + 1)) {
    std::string parameters = line.substr(at + 2, line.find('m', at) - at - 2);
    for (std::size_t from = 0; from <= parameters.size();) {
      std::size_t semicolon = std::min(parameters.find(';', from), parameters.size());
      int value = std::atoi(parameters.substr(from, semicolon - from).c_str());
      if (value == 0) blink = false, foreground = 39, background = 49;
      if (value == 5 || value == 25) blink = value == 5;
      if ((value >= 30 && value <= 39) || (value >= 90 && value <= 97)) foreground = value;
      if ((value >= 40 && value <= 49) || (value >= 100 && value <= 107)) background = value;
      from = semicolon + 1;
    }
  }
  return (blink ? "blink " : "steady ") + std::to_string(foreground) + " on " +
         std::to_string(background);
}

// The row a question is about blinks, and it is also in the cursor's highlight (black on
// white here), since a terminal may show blinking text as hidden for the whole wait.
TEST(EndToEnd, TheRowInQuestionIsHighlightedAsWellAsBlinking) {
  struct Case {
    const char* what;
    std::function<void(TmuxPane&)> ask;
    const char* text;  // on the row in question
  } cases[] = {
      {"batch reconcile", AskAboutTheFirstEntry, "01/05/89"},
      {"a deletion", [](TmuxPane& pane) {
         pane.Literal("1");
         ASSERT_TRUE(pane.WaitFor("Coinwick Add/Amend Transaction Types"));
         pane.Keys("Down");
         pane.Keys("F10");
         ASSERT_TRUE(pane.WaitFor("Please Confirm To Delete Entry (Y/N)?"));
       },
       "Rent"},
  };
  for (const auto& c : cases) {
    TmuxPane pane;
    ASSERT_NO_FATAL_FAILURE(OpenHomeTransactions(pane));
    ASSERT_NO_FATAL_FAILURE(c.ask(pane));
    std::string row;
    for (const std::string& line : pane.LinesWithColours())
      if (line.find(c.text) != std::string::npos) row = line;
    EXPECT_EQ(ShownAt(row, c.text), "blink 30 on 47") << c.what << ": " << row;
  }
}

}  // namespace
}  // namespace cw::test
