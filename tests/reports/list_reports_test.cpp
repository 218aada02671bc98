// The list of transaction types, of regular transactions and of the budget, and the
// account summary: paper bytes against hand-made lines, screen rows and pauses.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "reports/account_summary.h"
#include "console/number_mask.h"
#include "reports/budget_list_report.h"
#include "reports/regular_list_report.h"
#include "reports/report_fixture.h"
#include "reports/type_list_report.h"

namespace cw::test {
namespace {

// Checks the lists of types, regular transactions and budget lines, and the account summary,
// against text assembled column by column. Each test starts from the same three accounts and two
// types and changes only the data it needs. For paper, Printed runs a report and returns the bytes
// it left in PRN. For the screen, keys and checks are queued in the session before Run, and the
// checks read the rows while the report waits for a key. One test also writes the summary as CSV,
// to hold the total to the same value on all three destinations.
class ListReportsTest : public ::testing::Test {
 protected:
  ListReportsTest() {
    s.program.WorkingDate = "050489";
    DataSet& data = s.program.data;
    data.YearStartMonth = 4;
    data.YearStartYear = 89;
    // Derived from the same month and year as the two fields above, so the three must be changed
    // together. A start in month 4 makes Apr the first budget column.
    data.Year = DeriveFinancialYear(4, 89);
    data.AccountCount = 3;
    // Name and number are padded with spaces here and not in the other two accounts; the summary
    // has to line them all up alike. The seventh value is the balance.
    data.Accounts[1] = {"11-22-33            ", "Household           ", "HO", 0, 0, 0, 0, 0, 0};
    data.Accounts[2] = {"44-55-66", "Savings", "SV", 0, 0, 0, -250.5, 0, 0};
    data.Accounts[3] = {"77", "Card", "CA", 0, 0, 0, 1234.567, 0, 0};
    data.TypeCount = 2;
    data.Types[1] = {"FOOD", "Food"};
    // The literal is split because a hex escape takes in all the hex digits that follow: written
    // in one piece, the 5 of "5 Notes" would become part of the escape.
    data.Types[2] = {
        "\x9C"
        "X",
        "\x9C"
        "5 Notes"};
  }

  void Types(int count) {
    s.program.data.TypeCount = count;
    for (int t = 1; t <= count; ++t) s.program.data.Types[t] = {"T" + std::to_string(t), "Type"};
  }

  // What the status line asks while a key is awaited, and the rows shown then.
  void ExpectPauseWithRows(int first, int last, int firstType) {
    // Captured by value because the check runs later, inside Run, when this helper has returned
    // and its parameters are gone.
    s.Check([=, this] {
      EXPECT_EQ(
          s.Row(25).find("Press Space Bar To Continue Or [Esc] To Abort") != std::string::npos,
          true);
      // The padding shrinks by one for two-digit numbers, so the description starts in the same
      // column after T9 and T10.
      for (int row = first, t = firstType; row <= last; ++row, ++t)
        EXPECT_EQ(s.Row(row), To(23) + "T" + std::to_string(t) + To(6 - (t > 9 ? 2 : 1)) + "Type")
            << row;
      EXPECT_EQ(s.Row(last + 1), "");
    });
  }

  Session s;
};

TEST_F(ListReportsTest, TypesOnPaperTranslateThePoundSignInCodeAndDescription) {
  s.program.printer.PoundSign = "L";
  // The stored pound sign comes out as the printer's own setting in both fields, so the code reads
  // LX and the description L5 Notes.
  EXPECT_EQ(Printed(s, ListTransactionTypes),
            kPageCodes + Heading(17, "List Of Transaction Types") +
                Line(To(23) + "Type  Description") + Line(To(23) + Dashes(36)) +
                Line(To(23) + "FOOD  Food") + Line(To(23) + "LX    L5 Notes") + kFormFeed);
}

TEST_F(ListReportsTest, TypesOnTheScreenShowTheStoredText) {
  s.program.printer.PoundSign = "L";
  // The printer's setting of L must have no effect on the screen, which shows the pound sign
  // itself.
  s.Type("S").Check([&] {
    EXPECT_EQ(s.Row(3).find("Coinwick List Transaction Types") != std::string::npos, true);
    EXPECT_EQ(s.Row(6), To(23) + "Type  Description");
    EXPECT_EQ(s.Row(7), To(23) + Dashes(36));
    EXPECT_EQ(s.Row(9), To(23) + "£X    £5 Notes");
  });
  s.Press(K::Space);
  EXPECT_TRUE(s.Run(ListTransactionTypes));
  EXPECT_EQ(s.KeysLeft(), 0u);
}

TEST_F(ListReportsTest, TwentyTypesPauseAfterSixteenThenScrollOnRow24) {
  Types(20);
  s.Type("S");
  // Sixteen types fill rows 8 to 23, which brings the first pause.
  ExpectPauseWithRows(8, 23, 1);
  s.Press(K::Space);
  // The last four types push the list up by four rows, so the same rows now run from T5 to T20.
  // The end of the report is a pause of its own.
  ExpectPauseWithRows(8, 23, 5);
  s.Press(K::Space);
  EXPECT_TRUE(s.Run(ListTransactionTypes));
  EXPECT_EQ(s.KeysLeft(), 0u);
}

TEST_F(ListReportsTest, SixteenTypesPauseOnceAndEscAtAPauseEndsTheReport) {
  Types(16);
  // A list that ends exactly at a full screen must not pause twice, once for the full page and
  // once for the end: the single Space queued is enough.
  s.Type("S").Press(K::Space);
  EXPECT_TRUE(s.Run(ListTransactionTypes));
  EXPECT_EQ(s.KeysLeft(), 0u);
  Types(40);
  // Forty types would need further pauses, but no more keys are queued, so Esc at the first one
  // has to end the report.
  s.Type("S").Press(K::Esc);
  EXPECT_TRUE(s.Run(ListTransactionTypes));
  EXPECT_EQ(s.Row(24), "");
}

TEST_F(ListReportsTest, EachListRefusesWithoutWhatItLists) {
  // Each case empties one table and expects the message for it. The budget list needs accounts and
  // types but not a budget, which has its own test further down.
  struct Case {
    void (*report)(Program&);
    std::function<void(DataSet&)> empty;
    const char* message;
  } cases[] = {
      {ListTransactionTypes, [](DataSet& d) { d.TypeCount = 0; },
       "No Transaction Types Have Been Set Up"},
      {ListRegularTransactions, [](DataSet& d) { d.RegularCount = 0; },
       "No Regular Transactions Have Been Set Up"},
      {ListBudget, [](DataSet& d) { d.AccountCount = 0; }, "No Accounts Set Up"},
      {ListBudget, [](DataSet& d) { d.TypeCount = 0; }, "No Transaction Types Have Been Set Up"},
      {AccountSummary, [](DataSet& d) { d.AccountCount = 0; }, "No Accounts Set Up"},
      {AccountSummary, [](DataSet& d) { d.TypeCount = 0; },
       "No Transaction Types Have Been Set Up"},
  };
  for (const Case& c : cases) {
    // A new session for each case keeps the status line, the queued keys and PRN free of the case
    // before; only the data is copied over.
    Session t;
    t.program.data = s.program.data;
    c.empty(t.program.data);
    std::string said;
    t.Check([&] { said = t.Row(25); }).Press(K::Space);
    EXPECT_TRUE(t.Run(c.report)) << c.message;
    EXPECT_NE(said.find(std::string(c.message) + "... Press Space To Continue"), std::string::npos)
        << said;
    EXPECT_EQ(t.KeysLeft(), 0u);
    // The refusal must come before anything is sent to the printer.
    EXPECT_EQ(t.ReadFile("PRN"), "");
  }
}

TEST_F(ListReportsTest, RegularsInDisplayOrderWithDebitsAndCreditsApartAndTheirTotals) {
  DataSet& data = s.program.data;
  data.RegularCount = 3;
  data.Regulars[1] = {"010489", "310390", "SAL", "M", "", "Salary", "", "HO", 1200};
  data.Regulars[2] = {"010489",
                      "310390",
                      "\x9C"
                      "G",
                      "M",
                      "*",
                      "Gas \x9C",
                      "HO",
                      "",
                      -45};
  // A transfer of 0 counts as a credit: its 0.00 is expected in column 70, not among the debits in
  // column 59.
  data.Regulars[3] = {"150589", "150589", "TRAN", "Y", "", "Move", "HO", "SV", 0};
  // Element 0 is a filler. The list follows this order and not the table, so Gas, stored second,
  // is printed first.
  data.RegularOrder = {0, 2, 1, 3};
  s.program.printer.PoundSign = "L";
  // Columns 2, 13, 22, 27, 29, 31, 36, 39; debits at 59, credits at 70.
  std::string gas = To(2) + "01/04/89" + Sp(3) + "31/03/90" + Sp(1) + "LG" + Sp(3) + "M" + Sp(1) +
                    "*" + Sp(1) + "HO" + Sp(6) + "Gas \x9C" + Sp(15) + "     45.00";
  std::string salary = To(2) + "01/04/89" + Sp(3) + "31/03/90" + Sp(1) + "SAL" + Sp(2) + "M" +
                       Sp(8) + "HO" + Sp(1) + "Salary" + Sp(25) + "   1200.00";
  std::string move = To(2) + "15/05/89" + Sp(3) + "15/05/89" + Sp(1) + "TRAN" + Sp(1) + "Y" +
                     Sp(3) + "HO" + Sp(3) + "SV" + Sp(1) + "Move" + Sp(27) + "      0.00";
  EXPECT_EQ(
      Printed(s, ListRegularTransactions),
      kPageCodes + Heading(16, "List Of Regular Transaction") +
          Line(To(2) + "Start Date Exp Date Type F * From To Description              Debit     "
                       "Credit") +
          Line(To(2) + Dashes(78)) + Line(gas) + Line(salary) + Line(move) +
          Line(To(2) + Dashes(78)) +
          Line(To(53) + "Total" + Sp(1) + "     45.00" + Sp(1) + "   1200.00") + kFormFeed);
}

TEST_F(ListReportsTest, RegularTotalsLeaveAnEmptySideBlank) {
  DataSet& data = s.program.data;
  data.RegularCount = 1;
  data.Regulars[1] = {"010489", "310390", "GAS", "M", "", "Gas", "HO", "", -45};
  std::string printed = Printed(s, ListRegularTransactions);
  // With no credits in the list the line ends straight after the debit total; no 0.00 is printed
  // for the other side.
  EXPECT_NE(printed.find(Line(To(53) + "Total" + Sp(1) + "     45.00") + kFormFeed),
            std::string::npos);
}

TEST_F(ListReportsTest, RegularsOnTheScreenEndWithTheRulerAndTotalThenAPause) {
  DataSet& data = s.program.data;
  data.RegularCount = 1;
  data.Regulars[1] = {"010489", "310390", "GAS", "M", "", "Gas", "HO", "", -45};
  s.Type("S").Check([&] {
    EXPECT_EQ(s.Row(9), To(2) + Dashes(78));
    EXPECT_EQ(s.Row(10), To(53) + "Total" + Sp(1) + "     45.00");
  });
  // The report waits for a key after the total too, and Esc is accepted there as well as Space.
  s.Press(K::Esc);
  EXPECT_TRUE(s.Run(ListRegularTransactions));
}

TEST_F(ListReportsTest, TheBudgetGridHasFinancialMonthsAndSinglePrecisionTotals) {
  DataSet& data = s.program.data;
  data.BudgetCount = 3;
  data.Budget[1] = {
      "\x9C"
      "F",
      "**",
      {}};
  data.Budget[2] = {"CAR", "HO", {}};
  data.Budget[3] = {"", "", {}};
  for (int m = 1; m <= 12; ++m) data.Budget[1].amounts[m] = 100;
  // Amounts are counted from the start of the financial year, so element 1 is printed under Apr.
  // The half is rounded up: 12.5 shows as 13, and the column total of 112.5 as 113.
  data.Budget[2].amounts[1] = 12.5;
  data.Budget[3].amounts[2] = 7;  // a line without a type still counts in the totals
  s.program.printer.PoundSign = "L";
  // Type at 3, account at 8, month m at 5m + 7 ("####"), the line's total at 72 ("######").
  std::string months;
  for (const char* month :
       {"Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec", "Jan", "Feb", "Mar"})
    months += month + Sp(2);
  std::string food = To(3) + "LF" + Sp(3) + "**" + Sp(2);
  for (int m = 1; m <= 12; ++m) food += " 100" + Sp(1);
  food += "  1200";
  std::string car = To(3) + "CAR" + Sp(2) + "HO" + Sp(2) + "  13" + Sp(1);
  for (int m = 2; m <= 12; ++m) car += "   0" + Sp(1);
  car += "    13";
  // May is 100 + 7 = 107 although the 7 belongs to a line that is not printed. The grand total is
  // 1200 + 12.5 + 7 = 1219.5, shown as 1220, so it cannot be found by adding the rounded figures
  // above it.
  std::string totals = To(3) + "Totals" + Sp(3) + " 113" + Sp(1) + " 107" + Sp(1);
  for (int m = 3; m <= 12; ++m) totals += " 100" + Sp(1);
  totals += "  1220";
  EXPECT_EQ(Printed(s, ListBudget), kPageCodes + Heading(22, "List Of Budget") +
                                        Line(To(3) + "Type Acc" + Sp(1) + months + "Totals") +
                                        Line(To(3) + Dashes(75)) + Line(food) + Line(car) +
                                        Line(To(3) + Dashes(75)) + Line(totals) + kFormFeed);
}

// Only a damaged file holds amounts past single precision's range: the totals follow the
// budget totals window's rule (infinite, shown as 0) instead of an undefined conversion.
TEST_F(ListReportsTest, BudgetAmountsPastSinglePrecisionStillPrint) {
  DataSet& data = s.program.data;
  data.BudgetCount = 1;
  data.Budget[1] = {"CAR", "HO", {}};
  // Single precision ends near 3.4e38, so this one amount makes both the first month's total and
  // the grand total infinite, and both are expected as 0.
  data.Budget[1].amounts[1] = 1e39;
  std::string printed = Printed(s, ListBudget);
  std::string totals = To(3) + "Totals" + Sp(3) + "   0" + Sp(1);
  for (int m = 2; m <= 12; ++m) totals += "   0" + Sp(1);
  totals += "     0";
  EXPECT_NE(printed.find(Line(totals) + kFormFeed), std::string::npos) << printed;
}

TEST_F(ListReportsTest, AnEmptyBudgetPrintsHeadingsRulerAndZeroTotals) {
  // Accounts and types exist, so the list is not refused; having no budget lines is a valid, if
  // empty, report.
  std::string printed = Printed(s, ListBudget);
  std::string totals = To(3) + "Totals" + Sp(3);
  for (int m = 1; m <= 12; ++m) totals += "   0" + Sp(1);
  totals += "     0";
  EXPECT_NE(printed.find(Line(To(3) + Dashes(75)) + Line(totals) + kFormFeed), std::string::npos)
      << printed;
}

TEST_F(ListReportsTest, TheAccountSummaryEndsEveryBalanceWithCrOrDrInColumns68And69) {
  // The side is chosen from the rounded balance, so this tiny negative remainder reads 0.00CR and
  // not 0.00DR.
  s.program.data.Accounts[1].balance = 0.30 - 0.10 - 0.20;  // a whisker below zero
  std::string household = To(12) + "Household             HO  11-22-33                  0.00CR";
  std::string savings = To(12) + "Savings               SV  44-55-66                250.50DR";
  std::string card = To(12) + "Card                  CA  77                     1234.57CR";
  // The total is -250.5 + 1234.567 = 984.067, printed as 984.07.
  EXPECT_EQ(Printed(s, AccountSummary),
            kPageCodes + Heading(22, "Account Summary") +
                Line(To(12) + "Account Name         Code Account Number           Balance") +
                Line(To(12) + Dashes(58)) + Line(household) + Line(savings) + Line(card) +
                Line(To(12) + Dashes(58)) +
                Line(To(12) + "Total" + Sp(41) + "    984.07CR") + kFormFeed);
  // Checks the hand-made line itself: offset 67 counts from zero and is therefore column 68.
  EXPECT_EQ(household.substr(67, 2), "CR");
}

TEST_F(ListReportsTest, TheAccountSummaryOnTheScreenAndAValueTooWide) {
  // Too wide for the ten-character field, the figure is shown whole with a % in front. The field
  // still starts in the same column, so DR moves to the right. The total, -250.5 - 123456789.5 =
  // -123457040, overflows in the same way.
  s.program.data.Accounts[3].balance = -123456789.5;
  s.Type("S").Check([&] {
    EXPECT_EQ(s.Row(8), To(12) + "Household             HO  11-22-33                  0.00CR");
    EXPECT_EQ(s.Row(10), To(12) + "Card                  CA  77                  %123456789.50DR");
    EXPECT_EQ(s.Row(11), To(12) + Dashes(58));
    EXPECT_EQ(s.Row(12), To(12) + "Total" + Sp(41) + "%123457040.00DR");
    EXPECT_EQ(s.Row(13), "");
  });
  s.Press(K::Space);
  EXPECT_TRUE(s.Run(AccountSummary));
  EXPECT_EQ(s.ReadFile("PRN"), "");
}

TEST_F(ListReportsTest, WhilePrintingTheStatusLineSaysSo) {
  // The list of regular transactions refuses to run when empty, so it needs one definition to
  // reach the printing message.
  s.program.data.RegularCount = 1;
  s.program.data.Regulars[1] = {"010489", "010390", "FOOD", "M", "", "Bread", "HO", "", -1};
  for (auto report : {ListTransactionTypes, ListRegularTransactions, ListBudget, AccountSummary}) {
    Printed(s, report);
    EXPECT_NE(s.Row(25).find("Printing... Please Wait"), std::string::npos) << s.Row(25);
  }
}

TEST_F(ListReportsTest, EscAtReadyPrinterPrintsNothing) {
  for (auto report : {ListTransactionTypes, ListBudget, AccountSummary}) {
    // P chooses the printer and Esc then answers the prompt to get it ready, before any byte is
    // written.
    s.Type("P").Press(K::Esc);
    EXPECT_TRUE(s.Run(report));
    EXPECT_EQ(s.ReadFile("PRN"), "");
  }
}

// The total after the accounts is the sum of their stored balances rounded once, with the
// balances' CR/DR rule and mask, the same on the screen, on paper and in the CSV.
TEST_F(ListReportsTest, TheAccountSummarysTotalIsTheSumOfTheBalancesOnEveryDestination) {
  struct Case {
    std::vector<double> balances;
    std::string shown, side, csv;
  } cases[] = {
      {{0.004, 0.004, 0.004}, "      0.01", "CR", "0.01"},  // each 0.00, the sum a penny
      {{100.10, -250.5, 0.30 - 0.10 - 0.20}, "    150.40", "DR", "150.40"},
      {{-0.004}, "      0.00", "CR", "0.00"},  // a whisker below zero is 0.00 and CR
      {{5000000, 5000000, 1}, "%10000001.00", "CR", "10000001.00"},
      {{1234.567, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000.01}, "  46234.58", "CR",
       "46234.58"},
  };
  for (const Case& c : cases) {
    DataSet& data = s.program.data;
    data.AccountCount = static_cast<int>(c.balances.size());
    double sum = 0;
    for (int k = 1; k <= data.AccountCount; ++k) {
      // The remainder keeps the code at two characters when there are ten accounts: the tenth
      // becomes A0.
      data.Accounts[k] = {"1", "Account " + std::to_string(k), "A" + std::to_string(k % 10),
                          0, 0, 0, c.balances[k - 1], 0, 0};
      sum += c.balances[k - 1];
    }
    // Guards the table of cases: the expected CSV figure must agree with the sum added up here.
    // The sign is dropped because CR or DR carries it.
    ASSERT_EQ(c.csv, PlainNumber(std::fabs(sum), 2));
    std::string total = To(12) + "Total" + Sp(41) + c.shown + c.side;
    // Accounts start on row 8, so the ruler follows at 8 plus their number: with ten accounts it
    // is on row 18 and the total on row 19.
    int row = 8 + data.AccountCount;
    s.Type("S").Check([&] {
      EXPECT_EQ(s.Row(row), To(12) + Dashes(58)) << c.shown;
      EXPECT_EQ(s.Row(row + 1), total) << c.shown;
    });
    s.Press(K::Space);
    EXPECT_TRUE(s.Run(AccountSummary));
    std::string paper = Printed(s, AccountSummary);
    EXPECT_NE(paper.find(Line(To(12) + Dashes(58)) + Line(total) + kFormFeed), std::string::npos)
        << paper;
    // PRN is cleared before the CSV is written, so that the search for dashes below cannot meet
    // the rulers of the paper report.
    std::filesystem::remove(s.dir() / "PRN");
    // Calls the writing step directly with the CSV format, without the report's questions.
    ReportWriter csv(s.program, std::make_unique<PrinterPaper>(s.program), ReportFormat::Csv);
    WriteAccountSummary(csv);
    csv.Finish();
    std::string records = s.ReadFile("PRN");
    // The two empty fields stand for the code and account number, which a total lacks; amount and
    // side are separate fields.
    EXPECT_NE(records.find("\r\nTotal,,," + c.csv + "," + c.side + "\r\n"), std::string::npos)
        << records;
    EXPECT_EQ(records.find("---"), std::string::npos);
    std::filesystem::remove(s.dir() / "PRN");
  }
}

}  // namespace
}  // namespace cw::test
