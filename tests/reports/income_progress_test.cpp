// The income/expenditure summary and the budget progress report: paper bytes against
// hand-made lines for a small open data set, and their screens.
#include <gtest/gtest.h>

#include <algorithm>

#include "reports/budget_progress_report.h"
#include "reports/income_expenditure_summary.h"
#include "reports/report_fixture.h"
#include "reports/report_writer.h"

namespace cw::test {
namespace {

// Checks the income and expenditure totals per type, and the budget set against spending, by
// comparing what the reports print or show with lines laid out column by column. A test fills the
// ledger and, where needed, the budget, sets the criteria and then takes one of two paths. The
// paper path hands a writer straight to the report and reads back the file PRN. The screen path
// first queues keys and checks in the session, then runs the report, which works through them. The
// criteria are held in the program's shared data, so they must be set before the report starts.
const std::string kIncomeHeadings = "Type  Description                         Debit       Credit";
const std::string kProgressHeadings =
    "Month Account              Type Budget      Actual Difference";

class IncomeProgressTest : public ::testing::Test, public LedgerBooks {
 protected:
  // February 26: food debits of 30.00 (reconciled) and 20.00 and a credit of 5.00, a food
  // entry of 0, a rent entry of 0, a transfer of 100 from account 1 to 2; March: food 999.
  void Books() {
    // The amounts are chosen so that each rule shows up in a total: the marks separate reconciled
    // from unreconciled entries, the refund shows whether credits are netted off, the two zero
    // entries show whether a type without money gets a line, and 999 in March stands out if a date
    // range leaks.
    Prefill(1, {{"010226", "FOOD", "*", "Shop", -30},
                {"050226", "FOOD", "", "Shop", -20},
                {"100226", "FOOD", "", "Refund", 5},
                {"150226", "FOOD", "", "Nothing", 0},
                {"160226", "RENT", "", "Nothing", 0},
                {"250226", "TRAN", "*", "To savings", -100},
                {"010326", "FOOD", "", "Later", -999}});
    // The other half of the transfer. With all accounts TRAN has 100 on both sides; with account 1
    // alone it has only the debit.
    Prefill(2, {{"250226", "TRAN", "*", "From current", 100}});
  }

  template <typename Write>
  std::string Print(Write write) {
    // The file is read while the writer still exists, so the text depends on Finish having
    // completed the output, not on the writer's destructor.
    ReportWriter writer(p, std::make_unique<PrinterPaper>(p));
    write(writer);
    writer.Finish();
    return s.ReadFile("PRN");
  }
  std::string PrintIncome(int choice) {
    return Print([&](ReportWriter& w) {
      // The totals are worked out from the criteria in force at this call and passed to the
      // writing step. Choice 1 reports on the first account, choice 3 on all of them.
      WriteIncomeExpenditureSummary(w, choice, TotalIncomeExpenditure(p, choice));
    });
  }
  std::string PrintProgress(int choice) {
    return Print([&](ReportWriter& w) { WriteBudgetProgressReport(w, choice); });
  }

  static std::string IncomeTop(const std::string& label) {
    // The bare line end is the blank line between label and headings; on the screen the same gap
    // puts them on rows 6 and 8.
    return PrintedLine({{10, label}}) + "\r\n" + PrintedLine({{10, kIncomeHeadings}}) +
           PrintedLine({{10, std::string(60, '-')}});
  }
  static std::string IncomeTotals(const std::string& debit, const std::string& credit) {
    // Totals are 12 characters wide and start one column to the left of the 11-character figures
    // above them (46 against 47, 58 against 59), so both end in columns 57 and 69 and the decimal
    // points line up.
    return PrintedLine({{10, std::string(60, '-')}}) +
           PrintedLine({{10, "Totals"}, {46, debit}, {58, credit}}) + "\x0C";
  }

  // FOOD for every account (100 a month), FOOD for CU (50) and RENT for SV (12.5 in
  // February, 13.5 in March), in BudgetOrder by type.
  void Budget() {
    DataSet& d = p.data;
    d.BudgetCount = 3;
    // The account code ** marks a line for all accounts together, unlike CU and SV, which each
    // name one account.
    d.Budget[1] = {"FOOD", "**", {}};
    d.Budget[2] = {"FOOD", "CU", {}};
    d.Budget[3] = {"RENT", "SV", {}};
    for (int m = 1; m <= 12; ++m) {
      d.Budget[1].amounts[m] = 100;
      d.Budget[2].amounts[m] = 50;
    }
    // Both amounts lie on a half, to pin the rounding: the progress report prints 12.5 as 12 and
    // 13.5 as 14, the even neighbour each time.
    d.Budget[3].amounts[2] = 12.5;
    d.Budget[3].amounts[3] = 13.5;
    // The tables count from 1, so element 0 is only a filler.
    d.BudgetOrder = {0, 1, 2, 3};
  }
  static std::string ProgressLine(const std::string& month, const std::string& name,
                                  const std::string& type, const std::string& budget,
                                  const std::string& actual, const std::string& difference) {
    return PrintedLine(
        {{9, month}, {15, name}, {36, type}, {41, budget}, {48, actual}, {59, difference}});
  }
  static std::string ProgressTop(int column, const std::string& title) {
    // The caller passes the title's column because it depends on the title's length: 65 characters
    // centred in 80 columns start in column 8.
    return kPageCodes + PrintedLine({{column, title + " Produced On 22/12/26"}}) + "\r\n" +
           PrintedLine({{9, kProgressHeadings}}) + PrintedLine({{9, std::string(61, '-')}});
  }
};

TEST_F(IncomeProgressTest, IncomeForAllAccountsPerTypeInTableOrder) {
  Books();
  SetCriteria(p, "010226", "280226");
  std::string heading =
      "Income/Expenditure Summary From 01/02/26 To 28/02/26 Produced On 22/12/26";  // 73
  // Food debits are 30 + 20 = 50 and the refund stays apart as a credit of 5. RENT, with only a
  // zero entry, gets no line.
  EXPECT_EQ(
      PrintIncome(3),
      kPageCodes + PrintedLine({{4, heading}}) + "\r\n" + IncomeTop("All Accounts") +
          PrintedLine({{10, "FOOD"}, {16, "FOOD"}, {47, "      50.00"}, {59, "       5.00"}}) +
          PrintedLine({{10, "TRAN"}, {16, "TRAN"}, {47, "     100.00"}, {59, "     100.00"}}) +
          IncomeTotals("      150.00", "      105.00"));
}

TEST_F(IncomeProgressTest, IncomeLeavesOutUndefinedTypesAndTranslatesThePoundSign) {
  Books();
  // Replacing the third type leaves the TRAN entry of 100 without a definition. It must vanish
  // from the totals as well as from the lines: the debit total is 50 + 1 = 51, not 151.
  p.data.Types[3] = {
      "\x9C"
      "X",
      "\x9C"
      " Notes"};  // TRAN is no longer a type
  p.printer.PoundSign = "L";
  // This adds to the entries from Books and does not replace them; the expected totals need both.
  Prefill(1, {{"200226",
               "\x9C"
               "X",
               "", "Cash", -1}});
  SetCriteria(p, "010226", "280226");
  std::string printed = PrintIncome(1);
  EXPECT_NE(
      printed.find(
          IncomeTop("Current Account A/No: 12-34-56 0001") +
          PrintedLine({{10, "FOOD"}, {16, "FOOD"}, {47, "      50.00"}, {59, "       5.00"}}) +
          PrintedLine({{10, "LX"}, {16, "L Notes"}, {47, "       1.00"}, {59, "       0.00"}}) +
          IncomeTotals("       51.00", "        5.00")),
      std::string::npos)
      << printed;
}

TEST_F(IncomeProgressTest, IncomeFiltersAndAReversedRangeListsNothing) {
  Books();
  // Reconciled food is the 30 alone, and the unreconciled refund leaves its credit at 0.00.
  // Unreconciled food up to the end of March is 20 + 999 = 1019. A reversed range gives no type
  // lines, yet the totals line is still printed with zeros.
  struct Case {
    const char* what;
    std::string start, end, type, reconciled;
    std::string body;
  } cases[] = {
      {"reconciled only", "010226", "280226", "", "R",
       PrintedLine({{10, "FOOD"}, {16, "FOOD"}, {47, "      30.00"}, {59, "       0.00"}}) +
           PrintedLine({{10, "TRAN"}, {16, "TRAN"}, {47, "     100.00"}, {59, "       0.00"}}) +
           IncomeTotals("      130.00", "        0.00")},
      {"one type", "010226", "310326", "FOOD", "U",
       PrintedLine({{10, "FOOD"}, {16, "FOOD"}, {47, "    1019.00"}, {59, "       5.00"}}) +
           IncomeTotals("     1019.00", "        5.00")},
      {"reversed", "280226", "010226", "", "B", IncomeTotals("        0.00", "        0.00")},
  };
  for (const Case& c : cases) {
    // Without this the text read back could include an earlier case's report.
    std::filesystem::remove(s.dir() / "PRN");
    SetCriteria(p, c.start, c.end, c.type, c.reconciled);
    std::string printed = PrintIncome(1);
    EXPECT_TRUE(printed.ends_with(IncomeTop("Current Account A/No: 12-34-56 0001") + c.body))
        << c.what << "\n"
        << printed;
    // The report must leave the criteria as they were set; in the reversed case this shows that
    // the dates are not swapped.
    EXPECT_EQ(p.criteria.EndDate, c.end) << c.what;
  }
}

TEST_F(IncomeProgressTest, IncomeOnTheScreenAsksForTheDestinationAfterCalculating) {
  Books();
  SetCriteria(p, "010226", "280226");
  std::string asked;
  s.Press(K::Enter).Press(K::Esc);  // the first account, then the form as it stands
  // The first check reads the question before S answers it, the second reads the finished report
  // before Space leaves it.
  s.Check([&] { asked = s.Row(25); }).Type("S").Check([&] {
    EXPECT_EQ(s.Row(6), To(10) + "Current Account A/No: 12-34-56 0001");
    EXPECT_EQ(s.Row(8), To(10) + kIncomeHeadings);
    // The cut at column 69, where the credit figure ends, drops the line ending that paper has and
    // a screen row lacks.
    EXPECT_EQ(s.Row(10),
              PrintedLine({{10, "FOOD"}, {16, "FOOD"}, {47, "      50.00"}, {59, "       5.00"}})
                  .substr(0, 69));
    EXPECT_EQ(
        s.Row(13),
        PrintedLine({{10, "Totals"}, {46, "      150.00"}, {58, "        5.00"}}).substr(0, 69));
  });
  s.Press(K::Space);
  EXPECT_TRUE(s.Run(IncomeExpenditureSummary));
  EXPECT_NE(asked.find("Send To Printer Or Screen (P/S)?"), std::string::npos);
  EXPECT_EQ(s.KeysLeft(), 0u);
  const std::vector<std::string>& shown = s.ShownStatuses();
  auto calculating = std::find(shown.begin(), shown.end(), "Calculating Please Wait...");
  ASSERT_NE(calculating, shown.end());
  // The question has to be the very next status after the calculating message, which fixes the
  // order of the two steps.
  EXPECT_EQ(*std::next(calculating), "Send To Printer Or Screen (P/S)?");
}

// A type an older version stored as "CAF" and a small e acute matches the upper-cased
// criteria and the entries typed since ("CAFÉ"), in the summary and against the budget.
TEST_F(IncomeProgressTest, ACodeStoredWithASmallAccentedLetterStillMatches) {
  const std::string older = "CAF\x82", typed = "CAF\x90";
  p.data.Types[1] = {older, "Caf\x82"};
  p.data.Types[2] = {"FOOD", "FOOD"};
  p.data.Types[3] = {"RENT", "RENT"};
  // The two spellings must add up under one type: 4 + 6 = 10, printed with the code as it is
  // stored in the type table.
  Prefill(1, {{"050226", typed, "", "Lunch", -4},
              {"060226", older, "", "Tea", -6},
              {"070226", "FOOD", "", "Shop", -1}});
  p.data.BudgetCount = 1;
  p.data.Budget[1] = {older, "**", {}};
  p.data.Budget[1].amounts[2] = 20;
  p.data.BudgetOrder = {0, 1};
  SetCriteria(p, "010226", "280226", typed);
  EXPECT_TRUE(PrintIncome(1).ends_with(
      PrintedLine({{10, older}, {16, "Caf\x82"}, {47, "      10.00"}, {59, "       0.00"}}) +
      IncomeTotals("       10.00", "        0.00")));
  // Clears the summary away so that the search below sees the progress report alone.
  std::filesystem::remove(s.dir() / "PRN");
  std::string progress = PrintProgress(3);
  EXPECT_NE(progress.find(ProgressLine("Feb", "All Accounts", older, "    20", "      10.00",
                                       "      10.00")),
            std::string::npos)
      << progress;
}

TEST_F(IncomeProgressTest, ProgressForAllAccountsMonthByMonthWithTotals) {
  Books();
  Budget();
  // A rent entry in account 1 must not count against the RENT line, which belongs to SV; that
  // line's actual stays 0.00.
  Prefill(1, {{"030226", "RENT", "", "Rent", -1}});
  SetCriteria(p, "150226", "100326");  // February and March in full: the days play no part
  // The entries of 1 and 5 February count although the range starts on the 15th. Only debits are
  // spending, so food is 50 and not 45 after the refund. The difference uses the rounded budget,
  // hence 12.00 for 12.5. The same food counts in both FOOD lines, so the actual total is 2 x 50 +
  // 2 x 999 = 2098, and 326 - 2098 = -1772.
  EXPECT_EQ(
      PrintProgress(3),
      ProgressTop(8, "Budget Progress Report From Feb 26 To Mar 26") +
          ProgressLine("Feb", "All Accounts", "FOOD", "   100", "      50.00", "      50.00") +
          ProgressLine("Feb", "Current Account", "FOOD", "    50", "      50.00", "       0.00") +
          ProgressLine("Feb", "Savings", "RENT", "    12", "       0.00", "      12.00") +
          ProgressLine("Mar", "All Accounts", "FOOD", "   100", "     999.00", "    -899.00") +
          ProgressLine("Mar", "Current Account", "FOOD", "    50", "     999.00", "    -949.00") +
          ProgressLine("Mar", "Savings", "RENT", "    14", "       0.00", "      14.00") +
          PrintedLine({{9, std::string(61, '-')}}) +
          PrintedLine({{9, "Total"}, {41, "   326"}, {47, "     2098.00"}, {59, "   -1772.00"}}) +
          "\x0C");
}

TEST_F(IncomeProgressTest, ProgressForOneAccountSharesTheAllAccountsLine) {
  Budget();
  SetAccount(3, "Cards", "3", "CA", 0);
  // The number of accounts is the divisor for the ** line: 100 / 3 is shown as 33, and 33 - 10
  // leaves 23.00. The account's own line of 50 is not divided.
  p.data.AccountCount = 3;
  Prefill(1, {{"050426", "FOOD", "", "Shop", -10}});
  SetCriteria(p, "010426", "300426", "", "B");
  std::string printed = PrintProgress(1);
  EXPECT_TRUE(printed.ends_with(
      ProgressLine("Apr", "Current Account", "FOOD", "    33", "      10.00", "      23.00") +
      ProgressLine("Apr", "Current Account", "FOOD", "    50", "      10.00", "      40.00") +
      PrintedLine({{9, std::string(61, '-')}}) +
      PrintedLine({{9, "Total"}, {41, "    83"}, {47, "       20.00"}, {59, "      63.00"}}) +
      "\x0C"))
      << printed;
}

TEST_F(IncomeProgressTest, ProgressWithATypeCountsOnlyThatType) {
  Books();
  Budget();
  Prefill(2, {{"030226", "RENT", "*", "Rent", -7}});
  SetCriteria(p, "010226", "280226", "RENT");
  std::string printed = PrintProgress(3);
  // The totals also prove that the FOOD lines are absent: 12 and 7.00 are the figures of the
  // single RENT line.
  EXPECT_TRUE(printed.ends_with(
      ProgressLine("Feb", "Savings", "RENT", "    12", "       7.00", "       5.00") +
      PrintedLine({{9, std::string(61, '-')}}) +
      PrintedLine({{9, "Total"}, {41, "    12"}, {47, "        7.00"}, {59, "       5.00"}}) +
      "\x0C"))
      << printed;
}

TEST_F(IncomeProgressTest, ProgressRefusesWithoutABudget) {
  std::string said;
  // Budget is not called here, so the report stops at a message; it has to be read before Space
  // clears it.
  s.Check([&] { said = s.Row(25); }).Press(K::Space);
  EXPECT_TRUE(s.Run(BudgetProgressReport));
  EXPECT_NE(said.find("Budget Has Not Been Set Up"), std::string::npos) << said;
}

TEST_F(IncomeProgressTest, ProgressOnTheScreenKeepsTheTotalsOnTheirRow) {
  Books();
  Budget();
  SetCriteria(p, "010226", "280226");
  // Account 1 has two budget lines, its share of ** and its own CU line, which fill rows 8 and 9.
  // The ruler and total therefore belong on rows 10 and 11, and row 12 must stay empty.
  s.Press(K::Enter).Press(K::Esc).Type("S").Check([&] {
    EXPECT_EQ(s.Row(6), To(9) + kProgressHeadings);
    EXPECT_EQ(s.Row(8).substr(0, 29), To(9) + "Feb   Current Account");
    EXPECT_EQ(s.Row(10), To(9) + std::string(61, '-'));
    EXPECT_EQ(s.Row(11).substr(0, 13), To(9) + "Total");
    EXPECT_EQ(s.Row(12), "");
  });
  s.Press(K::Space);
  EXPECT_TRUE(s.Run(BudgetProgressReport));
  EXPECT_EQ(s.KeysLeft(), 0u);
}

}  // namespace
}  // namespace cw::test
