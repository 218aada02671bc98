/*
 * Tests the manual transactions report written straight to PRN, paged on the screen, and opened
 * through its menus. A paper test fills the ledger, sets the criteria, calls Print and compares
 * what Printed reads back, either whole or by the lines that matter. Screen and menu tests first
 * queue keys and checks on the session, then start the run that uses them up, so a check sees the
 * screen as it stands between two keys. A test that calls Print more than once removes PRN in
 * between, so that the next read holds one report alone.
 */
#include "reports/manual_transactions_report.h"

#include <algorithm>

#include "device/print_command.h"
#include "reports/report_fixture.h"
#include "reports/report_run.h"
#include "reports/report_selection_form.h"
#include "shell/menus.h"

namespace cw::test {
namespace {

// The ruler and the headings are both 78 characters, so from column 2 they end at column 79.
// Amounts are right-aligned under their headings: a debit at column 47 is 10 wide and ends at 56,
// a credit at 59 ends at 68, and a balance at 69 is 11 wide and ends at 79.
const std::string kRuler(78, '-');
const std::string kHeadings =
    "Date      Type * Description                      Debit      Credit    Balance";

class ManualReportTest : public ::testing::Test, public LedgerBooks {
 protected:
  // Account 1 opens at 50.00. Before February: a reconciled RENT of -100 (brought forward)
  // and an unreconciled 30 (not); in February three entries; one in March.
  void Books() {
    // From 01/02 the figure brought forward is 50 - 100 = -50; from 01/03 it is 50 - 100 - 20 -
    // 300 = -370, because the unreconciled 30 and gasket's 5 stay out. The tests spell these sums
    // out, so a changed amount or mark here changes their expected text.
    Prefill(1, {{"010126", "RENT", "*", "Old rent", -100},
                {"150126", "FOOD", "", "Unreconciled old", 30},
                {"010226", "FOOD", "*", "Gas bill", -20},
                {"100226", "FOOD", "", "gasket", -5},
                {"280226", "RENT", "*", "Rent", -300},
                {"010326", "FOOD", "*", "Gas", 10}});
  }
  // Takes the criteria already in p, without the form, and finishes the writer before a test reads
  // the file. The choice is an account number, or the account count plus one for all accounts,
  // which is 3 with the two accounts used here.
  void Print(int choice, bool newPage = false) {
    ReportWriter writer(p, std::make_unique<PrinterPaper>(p));
    WriteManualTransactionsReport(writer, choice, newPage);
    writer.Finish();
  }
  std::string Printed() { return s.ReadFile("PRN"); }
  static std::string AccountHeadings(const std::string& label, const std::string& forward) {
    return PrintedLine({{2, label}}) + "\r\n" + PrintedLine({{2, kHeadings}}) +
           PrintedLine({{2, kRuler}}) +
           PrintedLine({{19, "Balance Brought Forward"}, {69, forward}});
  }
  // The totals are 12 wide against the entries' 10, so they start two columns earlier, at 45 and
  // 57, and still end at columns 56 and 68 with the amounts above them.
  static std::string TotalsLines(const std::string& debit, const std::string& credit) {
    return PrintedLine({{2, kRuler}}) + PrintedLine({{2, "Totals"}, {45, debit}, {57, credit}});
  }
  const std::string current = "Current Account A/No: 12-34-56 0001";
  const std::string savings = "Savings A/No: 99-88-77 0002";
};

TEST_F(ManualReportTest, PaperByteForByteWithTheBroughtForwardRuleAndFilters) {
  Books();
  // Gas bill and gasket both contain "gas" once case is ignored; Rent fails on its type and its
  // text. Gasket is unreconciled and the criteria do not count such entries, so its line has no
  // balance and the last one stays -50 - 20 = -70. Its debit is still totalled: 20 + 5 = 25.
  SetCriteria(p, "010226", "280226", "FOOD", "B", "N", "gas");
  Print(1);
  std::string heading =
      "Manual Transactions Report From 01/02/26 To 28/02/26 Produced On 22/12/26";  // 73
  EXPECT_EQ(Printed(),
            kPageCodes + PrintedLine({{4, heading}}) + "\r\n" +
                AccountHeadings(current, "     -50.00") +
                PrintedLine({{2, "01/02/26"},
                             {12, "FOOD"},
                             {17, "*"},
                             {19, "Gas bill"},
                             {47, "     20.00"},
                             {69, "     -70.00"}}) +
                PrintedLine({{2, "10/02/26"}, {12, "FOOD"}, {19, "gasket"}, {47, "      5.00"}}) +
                TotalsLines("       25.00", "        0.00") + "\r\n\r\n");
}

// Entries carried from the year before: a reconciled one is in the brought-forward figure,
// an open one is listed after it, marked, in neither the running balance nor the totals; an
// open one of the year before the report's start (but in the year) is left out as ever.
TEST_F(ManualReportTest, OpenEntriesFromTheYearBeforeAreListedAfterTheBroughtForwardLine) {
  // The figure brought forward is 50 - 10 + 5 = 45, from the two reconciled entries. Cheque out
  // shows its 25.00 with b/f in the balance column, but the debit total stays at zero.
  Prefill(1, {{"101225", "FOOD", "*", "Cleared in time", -10},
              {"151225", "FOOD", "", "Cheque out", -25},
              {"050126", "FOOD", "*", "In the year", 5},
              {"150126", "FOOD", "", "Open in January", 3}});
  SetCriteria(p, "010226", "311226");
  Print(1);
  EXPECT_EQ(Printed(), kPageCodes +
                           PrintedLine({{4,
                                         "Manual Transactions Report From 01/02/26 To 31/12/26 "
                                         "Produced On 22/12/26"}}) +
                           "\r\n" + AccountHeadings(current, "      45.00") +
                           PrintedLine({{2, "15/12/25"},
                                        {12, "FOOD"},
                                        {19, "Cheque out"},
                                        {47, "     25.00"},
                                        {69, "        b/f"}}) +
                           TotalsLines("        0.00", "        0.00") + "\r\n\r\n");
}

// With every listed entry counted, the open ones carried from the year before count too, so
// the last balance is the book balance; still marked b/f and in neither total.
TEST_F(ManualReportTest, ReconcileAllCountsTheOpenEntriesFromTheYearBefore) {
  Prefill(1, {{"151225", "FOOD", "", "Cheque out", -25},
              {"100126", "FOOD", "*", "In the year", -5},
              {"120126", "FOOD", "", "Open in the year", -3}});
  // No reconciled entry lies before 01/01, so 50.00 is brought forward. Cheque out silently takes
  // the balance to 25, which is why the next lines show 20.00 and 17.00. The debit total is 5 + 3
  // = 8, without the 25.
  SetCriteria(p, "010126", "311226", "", "B", "Y", "");
  Print(1);
  EXPECT_EQ(Printed(), kPageCodes +
                           PrintedLine({{4,
                                         "Manual Transactions Report From 01/01/26 To 31/12/26 "
                                         "Produced On 22/12/26"}}) +
                           "\r\n" + AccountHeadings(current, "      50.00") +
                           PrintedLine({{2, "15/12/25"},
                                        {12, "FOOD"},
                                        {19, "Cheque out"},
                                        {47, "     25.00"},
                                        {69, "        b/f"}}) +
                           PrintedLine({{2, "10/01/26"},
                                        {12, "FOOD"},
                                        {17, "*"},
                                        {19, "In the year"},
                                        {47, "      5.00"},
                                        {69, "      20.00"}}) +
                           PrintedLine({{2, "12/01/26"},
                                        {12, "FOOD"},
                                        {19, "Open in the year"},
                                        {47, "      3.00"},
                                        {69, "      17.00"}}) +
                           TotalsLines("        8.00", "        0.00") + "\r\n\r\n");
}

TEST_F(ManualReportTest, DescriptionsArePrintedAsStoredWhateverThePoundSign) {
  // The literal is split after \x9C because a hex escape takes in every hex digit that follows,
  // and the 5 would become part of it.
  Prefill(1, {{"010226", "FOOD", "*",
               "Gas \x9C"
               "5",
               -5}});
  // A replacement sign that occurs nowhere else in the report makes a substitution visible: the
  // stored byte must come through, and no # may appear.
  p.printer.PoundSign = "#";
  SetCriteria(p, "010226", "280226");
  Print(1);
  EXPECT_NE(Printed().find("Gas \x9C"
                           "5"),
            std::string::npos);
  EXPECT_EQ(Printed().find('#'), std::string::npos);
}

// The search ignores case in the code page's letters too, whichever side is upper case.
TEST_F(ManualReportTest, TheSearchMatchesAccentedLettersInEitherCase) {
  const std::string lower = "Caf\x82 Rouge d\x82jeuner";  // Café Rouge déjeuner
  const std::string upper = "D\x90JEUNER AU CAF\x90";     // DÉJEUNER AU CAFÉ
  Prefill(1, {{"010226", "FOOD", "*", lower, -5}, {"020226", "FOOD", "*", upper, -6}});
  // Each search is tried against both descriptions, and the flags say which must be listed.
  // "caf\x82 r" needs a word after the café, which only the first has; "AU CAF\x82" needs the AU
  // before it, which only the second has. The last case guards against folding different accents
  // into one letter.
  const struct {
    std::string search;
    bool lowerListed, upperListed;
  } cases[] = {
      {"D\x90J", true, true},       // DÉJ
      {"d\x82j", true, true},       // déj
      {"caf\x82 r", true, false},   // café r
      {"AU CAF\x82", false, true},  // AU CAFé
      {"d\x83j", false, false},     // dâj: â is no é
  };
  for (const auto& c : cases) {
    SetCriteria(p, "010226", "280226", "", "B", "N", c.search);
    // Without this, entries printed by an earlier search could still be found. On the first pass
    // there may be no file, which remove accepts.
    std::filesystem::remove(s.dir() / "PRN");
    Print(1);
    EXPECT_EQ(Printed().find(lower) != std::string::npos, c.lowerListed) << c.search;
    EXPECT_EQ(Printed().find(upper) != std::string::npos, c.upperListed) << c.search;
  }
}

TEST_F(ManualReportTest, ReconcileAllCountsEveryListedEntryButNotTheUnreconciledBefore) {
  Books();
  // "U" decides what is listed and "Y" what is counted, but neither reaches back before the start
  // date: the unreconciled 30 of January stays out of the -50. Gasket then counts although it is
  // unreconciled, giving -50 - 5 = -55.
  SetCriteria(p, "010226", "280226", "", "U", "Y", "");
  Print(1);
  std::string report = Printed();
  EXPECT_NE(report.find(PrintedLine({{19, "Balance Brought Forward"}, {69, "     -50.00"}})),
            std::string::npos);
  EXPECT_NE(report.find(PrintedLine({{2, "10/02/26"},
                                     {12, "FOOD"},
                                     {19, "gasket"},
                                     {47, "      5.00"},
                                     {69, "     -55.00"}})),
            std::string::npos);
  EXPECT_EQ(report.find("Gas bill"), std::string::npos);  // reconciled: not "U"
  EXPECT_EQ(report.find("Rent"), std::string::npos);
}

TEST_F(ManualReportTest, AReversedRangeListsTheStartDateOnlyAndIsKept) {
  Books();
  // The end lies before the start, so the report covers 10/02 alone. The heading still shows the
  // dates as they were set, while the criteria afterwards hold the start date as their end. With
  // "R" nothing is left: gasket has the right date but is unreconciled, and Gas bill is reconciled
  // but dated 01/02.
  SetCriteria(p, "100226", "010226", "", "R");
  Print(1);
  std::string report = Printed();
  EXPECT_NE(report.find("From 10/02/26 To 01/02/26 Produced"), std::string::npos);
  EXPECT_EQ(report.find("gasket"), std::string::npos);  // "R" and dated 10/02: nothing
  EXPECT_EQ(report.find("Gas bill"), std::string::npos);
  EXPECT_EQ(p.criteria.EndDate, "100226");

  std::filesystem::remove(s.dir() / "PRN");
  // The reversed range has to be set again, since the first report replaced the end date. This
  // time both kinds are listed, so gasket shows that the start date itself is included.
  SetCriteria(p, "100226", "010226");
  Print(1);
  EXPECT_NE(Printed().find("gasket"), std::string::npos);
  EXPECT_EQ(Printed().find("Gas bill"), std::string::npos);
}

TEST_F(ManualReportTest, AccountsAreSeparatedByTwoEmptyLinesOrAFormFeed) {
  Books();
  SetCriteria(p, "010326", "310326");
  std::string first = AccountHeadings(current, "    -370.00") +
                      PrintedLine({{2, "01/03/26"},
                                   {12, "FOOD"},
                                   {17, "*"},
                                   {19, "Gas"},
                                   {59, "     10.00"},
                                   {69, "    -360.00"}}) +
                      TotalsLines("        0.00", "       10.00");
  // An account with no matching entry is not skipped: it still gets its headings, its balance
  // brought forward and zero totals.
  std::string second = AccountHeadings(savings, "       0.00") +  // an empty selection
                       TotalsLines("        0.00", "        0.00");
  // Drops the page codes and the report heading. The step back of one character keeps the blank in
  // column 1 before the account label, which AccountHeadings includes.
  auto body = [&] { return Printed().substr(Printed().find(current) - 1); };

  // The separator follows each account, the last one too, so it also ends the report. Two empty
  // lines are the default and a form feed replaces them when new pages are asked for.
  Print(3);
  EXPECT_EQ(body(), first + "\r\n\r\n" + second + "\r\n\r\n");
  std::filesystem::remove(s.dir() / "PRN");
  Print(3, true);
  EXPECT_EQ(body(), first + "\x0C" + second + "\x0C");
  std::filesystem::remove(s.dir() / "PRN");
  Print(1);
  EXPECT_EQ(body(), first + "\r\n\r\n");  // one account of two

  // When the data set has a single account, its report ends with a form feed although no new page
  // was asked for. This comes last because choice 3 above means all accounts only while there are
  // two.
  p.data.AccountCount = 1;
  std::filesystem::remove(s.dir() / "PRN");
  Print(1);
  EXPECT_EQ(body(), first + "\x0C");
}

TEST_F(ManualReportTest, EntriesComeInDisplayOrderNeitherDateNorSlotOrder) {
  Prefill(1, {{"100226", "FOOD", "*", "Slot one", -1},
              {"050226", "FOOD", "*", "Slot two", -2},
              {"200226", "FOOD", "*", "Slot three", -4}});
  // The order is loaded, changed and saved again for the account before the report is printed.
  // Position 0 is left out of the rotation because slots count from 1.
  LoadSlotOrder(p, 1);
  std::rotate(p.ledger.SlotOrder.begin() + 1, p.ledger.SlotOrder.begin() + 3,
              p.ledger.SlotOrder.begin() + 4);  // positions 1 to 3 hold slots 3, 1, 2
  SaveSlotOrder(p, 1);
  SetCriteria(p, "010226", "280226");
  Print(1);
  std::string report = Printed();
  std::size_t three = report.find("Slot three"), one = report.find("Slot one"),
              two = report.find("Slot two");
  // npos is the largest value of its type, so checking the last position is enough: if either of
  // the others were missing, one of the two comparisons below would fail.
  ASSERT_NE(two, std::string::npos);
  EXPECT_LT(three, one);
  EXPECT_LT(one, two);
  EXPECT_NE(report.find(PrintedLine({{2, "10/02/26"},
                                     {12, "FOOD"},
                                     {17, "*"},
                                     {19, "Slot one"},
                                     {47, "      1.00"},
                                     {69, "      45.00"}})),
            std::string::npos);  // after slot three's 4.00 from the 50.00 brought forward
}

TEST_F(ManualReportTest, OnTheScreenAPauseAfterEachAccountAndEscEndsTheReport) {
  Books();
  SetCriteria(p, "010226", "280226", "FOOD");
  // With these rows the first account fills rows 6 to 14: label, empty row, headings, ruler,
  // brought forward, two entries, ruler and totals. Gasket's balance is blank as on paper, but the
  // totals row holds the two amounts without the word "Totals".
  ReportWriter writer(p, ScreenPaging{11, 14, 10, 1});
  s.Check([&] {
    EXPECT_EQ(s.Row(6), " " + current);
    EXPECT_EQ(s.Row(8), " " + kHeadings);
    EXPECT_EQ(s.Row(9), " " + kRuler);
    EXPECT_EQ(s.Row(10), std::string(18, ' ') + "Balance Brought Forward" + std::string(27, ' ') +
                             "     -50.00");
    EXPECT_EQ(s.Text(2, 11, 8), "01/02/26");
    EXPECT_EQ(s.Text(69, 11, 11), "     -70.00");
    EXPECT_EQ(s.Text(19, 12, 6), "gasket");
    EXPECT_EQ(s.Text(69, 12, 11), std::string(11, ' '));
    EXPECT_EQ(s.Row(13), " " + kRuler);
    EXPECT_EQ(s.Row(14), std::string(44, ' ') + "       25.00" + "        0.00");
    EXPECT_EQ(s.console().ReadStatusLine(), "Press Space Bar To Continue Or [Esc] To Abort");
  });
  s.Press(K::Space);
  s.Check([&] { EXPECT_EQ(s.Row(6), " " + savings); });
  s.Press(K::Esc);
  // Space goes on to the second account and Esc ends the report there. No keys left over means
  // that both pauses really took place.
  EXPECT_TRUE(s.Run([&](Program&) { WriteManualTransactionsReport(writer, 3, false); }));
  EXPECT_EQ(s.KeysLeft(), 0u);
}

TEST_F(ManualReportTest, TheFirstPauseComesAfterTheThirteenthEntry) {
  Prefill(1, Numbered(30));
  SetCriteria(p, "010126", "311226");
  ReportWriter writer(p, ScreenPaging{11, 14, 10, 1});
  // The balance brought forward takes row 10, which leaves rows 11 to 23 for 13 entries. After the
  // pause that line has scrolled away, so rows 10 to 23 hold 14 entries, 14 to 27.
  s.Check([&] {
    EXPECT_EQ(s.Text(19, 23, 8), "Entry 13");
    EXPECT_EQ(s.Row(24), "");
    EXPECT_NE(s.Row(10).find("Balance Brought Forward"), std::string::npos);
  });
  s.Press(K::Space);
  s.Check([&] {
    EXPECT_EQ(s.Row(9), " " + kRuler);  // the scroll window starts at row 10
    EXPECT_EQ(s.Text(19, 10, 8), "Entry 14");
    EXPECT_EQ(s.Text(19, 23, 8), "Entry 27");
  });
  s.Press(K::Esc);
  EXPECT_TRUE(s.Run([&](Program&) { WriteManualTransactionsReport(writer, 3, false); }));
  EXPECT_EQ(s.Text(19, 23, 8), "Entry 27");  // nothing more shown
  EXPECT_EQ(s.Row(24), "");
}

TEST_F(ManualReportTest, ThroughTheMenuWithTheFormAndTheNewPageQuestion) {
  Books();
  // Two steps down reach All Accounts after the two accounts. Only the start date is typed; the
  // form supplies the rest. Both the printer choice and the answer to the new page question are
  // given in lower case.
  s.Press(K::Down, 2).Press(K::Enter);  // All Accounts
  s.Type("010326").Press(K::Enter).Press(K::Esc);
  s.Type("p").Press(K::Space);
  s.Check([&] { EXPECT_EQ(s.console().ReadStatusLine(), "New Page Between Accounts (Y/N)?"); });
  s.Type("y");
  EXPECT_TRUE(s.Run(ManualTransactionsReport));
  EXPECT_EQ(p.criteria.StartDate, "010326");
  std::string report = Printed();
  EXPECT_EQ(report.substr(0, 6), kPageCodes);
  // The page codes contain no form feed, so the two found here are the ones after each of the two
  // accounts.
  EXPECT_EQ(std::count(report.begin(), report.end(), '\x0C'), 2);
  EXPECT_NE(report.find("Gas"), std::string::npos);

  // The first account alone is chosen this time. PRN is removed before the run, so its absence
  // afterwards proves that cancelling at this point writes nothing at all.
  s.Press(K::Enter).Press(K::Esc).Type("P").Press(K::Esc);  // Esc at Ready Printer
  std::filesystem::remove(s.dir() / "PRN");
  EXPECT_TRUE(s.Run(ManualTransactionsReport));
  EXPECT_FALSE(std::filesystem::exists(s.dir() / "PRN"));
}

TEST_F(ManualReportTest, RefusedWithoutAccountsOrTypes) {
  // Without types the report stops at a message. The single Space answers it, and no account list
  // or form asks for further keys.
  p.data.TypeCount = 0;
  s.Press(K::Space);
  EXPECT_TRUE(s.Run(ManualTransactionsReport));
  EXPECT_EQ(s.console().ReadStatusLine(),
            "No Transaction Types Have Been Set Up... Press Space To Continue");
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

TEST_F(ManualReportTest, TheReportsMenuOpensItUnderTheReportsHandler) {
  // Starting from another handler makes the change visible. Esc then leaves the account list and 0
  // leaves the menu.
  p.ActiveHandler = ErrorHandler::General;
  s.Type("5").Check([&] {
    EXPECT_EQ(p.ActiveHandler, ErrorHandler::Reports);
    EXPECT_EQ(s.console().ReadStatusLine(), "Press Enter To Select For Report Or Esc To Cancel");
  });
  s.Press(K::Esc).Type("0");
  EXPECT_TRUE(s.Run(ReportsMenu));
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

// The printer command of COINWICK_PRINTER with COINWICK_PRINTER_CODES=1: it fails the
// first time and then keeps each job it is given in a file of its own.
TEST_F(ManualReportTest, WithAPrinterCommandEachReportIsOneJobAndRetrySendsItAgain) {
  Books();
  p.services.printJobCodes = true;
  SetCriteria(p, "010226", "280226");
  // This copy is printed to PRN before the command is installed, as the reference for the jobs.
  // The form later opens with the same criteria and is left unchanged, so both jobs must equal it
  // byte for byte.
  Print(1);
  std::string printed = Printed();

  p.services.printJob = [](std::string_view job) {
    // The first call leaves a file named failed and exits with 1. Later calls count the job files
    // already there and use that number as the suffix, so the first job kept is job0 and the next
    // is job1.
    RunPrinterCommand({"if [ ! -e failed ]; then : > failed; exit 1; fi; "
                       "n=$(ls | grep -c '^job'); cat > job$n"},
                      job);
  };
  s.Press(K::Enter).Press(K::Esc).Type("p").Press(K::Space);
  s.Check([&] {
    EXPECT_EQ(s.console().ReadStatusLine(), "Printer Not Ready... Retry Or Ignore (R/I)?");
  });
  s.Type("r");
  EXPECT_TRUE(s.Run(ManualTransactionsReport));
  s.Press(K::Enter).Press(K::Esc).Type("p").Press(K::Space);
  EXPECT_TRUE(s.Run(ManualTransactionsReport));
  // A complete job0 shows that the retry sent the whole report again and not just a remainder. The
  // absence of job2 shows that neither report was split into several jobs.
  EXPECT_EQ(s.ReadFile("job0"), printed);
  EXPECT_EQ(s.ReadFile("job1"), printed);
  EXPECT_FALSE(std::filesystem::exists(s.dir() / "job2"));
  EXPECT_EQ(Printed(), printed);  // nothing more went to PRN
}

}  // namespace
}  // namespace cw::test
