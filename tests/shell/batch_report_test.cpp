// The batch mode's frame: what it refuses, with which line and status, and that it leaves
// the data set exactly as it found it.
#include "shell/batch_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "files/accounts_file.h"
#include "files/ledger_store.h"
#include "harness/csv_reader.h"
#include "harness/other_copy.h"
#include "harness/session.h"
#include "reports/account_summary.h"
#include "reports/budget_list_report.h"
#include "reports/budget_progress_report.h"
#include "reports/income_expenditure_summary.h"
#include "reports/manual_transactions_report.h"
#include "reports/regular_list_report.h"
#include "reports/report_fixture.h"
#include "reports/type_list_report.h"
#include "shell/batch_fixture.h"

namespace cw::test {
namespace {

namespace fs = std::filesystem;

// Two accounts and a daily regular payment that fell due long ago: an open that posted
// would change the ledger.
DataSet HomeData(const std::string& password = "") {
  // Dates are kept as ddmmyy text, so 150689 is 15 June 1989, and the financial year runs from 1
  // April 1989 to 31 March 1990. Records are stored from index 1 with their count set beside them;
  // a test that adds a record has to set the count as well.
  DataSet data;
  data.FilePassword = password;
  data.YearStartMonth = 4;
  data.YearStartYear = 89;
  data.Year = DeriveFinancialYear(4, 89);
  data.LastUpdateDate = "150689";
  data.AccountCount = 2;
  data.Accounts[1] = {"11-22-33", "Household", "HO", 0, 0, 100, 100, 0, 0};
  data.Accounts[2] = {"44-55-66", "Savings", "SV", 0, 0, 0, 0, 0, 0};
  data.RegularCount = 1;
  data.Regulars[1] = {"010689", "311289", "FOOD", "D", "*", "Bread", "HO", "", -1.5};
  data.TypeCount = 1;
  data.Types[1] = {"FOOD", "Food"};
  return data;
}

// Holds the two routes to the same report so that tests can compare them: Run goes through the
// batch entry point and leaves its text in printed and said, while PaperForm drives the
// interactive report over the saved files and returns what it sent to the printer. Both work on
// the data set HOME, so a test calls WriteDataSet before either of them.
class BatchReportTest : public BatchDataSetTest {
 protected:
  // The request is taken by value, so filling in the data set and the default name leaves the
  // caller's copy alone and it can be reused for the next run. A request without a name becomes
  // the account summary, which lets tests of the frame pass an empty one.
  int Run(ReportRequest request) {
    request.dataSet = "HOME";
    if (request.name.empty()) request.name = "summary";
    return RunCommand(
        [&](Services& services, std::ostream& err) {
          return RunBatchReport(request, services, err);
        },
        printed, said);
  }

  // What the interactive report prints for the data set as saved, driven by its keys.
  std::string PaperForm(void (*report)(Program&), const std::vector<Key>& keys,
                        const ReportCriteria& criteria = {}) {
    // The files are loaded straight into the session's program instead of through the opening
    // screens, so the queued keys belong to the report alone.
    Program& program = session.program;
    EXPECT_EQ(LoadAccountsFile(session.ReadFile("HOME.CW"), program.data, LoadMode::Open),
              LoadStatus::Loaded);
    EXPECT_TRUE(OpenLedgerFiles(program, "HOME"));
    // 22 December 2026. Forms can print the day they are produced, so this day has to agree with
    // the one the batch run uses, or the two texts would differ.
    program.WorkingDate = "221226";
    program.criteria = criteria;
    // Keys are queued before the report starts, as it reads them while it runs. The later check
    // that none is left shows that the report asked exactly as many questions as the list answers.
    for (Key key : keys) session.Press(key);
    EXPECT_TRUE(session.Run(report));
    EXPECT_EQ(session.KeysLeft(), 0u);
    // Nothing of this run may stay open or loaded, because the batch run that follows opens HOME
    // for itself.
    CloseLedgerFiles(program);
    ResetDataSet(program);
    // The printer's output lands in a file named PRN. It is removed once read, so the next call
    // gets its own form only.
    std::string form = session.ReadFile("PRN");
    fs::remove(session.dir() / "PRN");
    return form;
  }

  // The form with its control strings left out: the page codes and the form feeds.
  static std::string WithoutCodes(std::string form) {
    // The page codes are cut only where they open the form, but form feeds are taken out wherever
    // they stand, so a form of several pages loses those between its pages too.
    if (form.starts_with(kPageCodes)) form.erase(0, kPageCodes.size());
    std::erase(form, '\x0C');
    return form;
  }

  // The texts of the runs: the report itself and the message. Tests that run several reports clear
  // printed by hand between them, whereas they compare said in full after each run without
  // clearing it.
  std::string printed, said;
};

// The regular payment in HomeData is overdue, so equal files before and after show that the run
// posted nothing.
TEST_F(BatchReportTest, OpensWithoutPostingAndLeavesEveryFileAsItWas) {
  WriteDataSet(HomeData());
  auto before = Files();
  EXPECT_EQ(Run({}), 0) << said;
  EXPECT_EQ(said, "");
  EXPECT_TRUE(Files() == before);
  // Being able to take the lock shows that the run gave up its own. This comes after the
  // comparison of the files because taking the lock here could itself change the folder.
  EXPECT_EQ(LockDataSet(session.program, "HOME"), LockResult::Locked);
}

// Each row breaks a fresh copy of the data set in one way and gives the exact line expected. The
// ledger and its index have messages of their own, so a user can tell which file is at fault.
TEST_F(BatchReportTest, ADataSetThatCannotBeReportedIsOneLineAndStatusOne) {
  struct Case {
    const char* what;
    std::function<void()> damage;
    const char* said;
  } cases[] = {
      {"missing", [&] { fs::remove(session.dir() / "HOME.CW"); },
       "coinwick: HOME: File Does Not Exist\n"},
      {"damaged", [&] { WriteFile("HOME.CW", "\r\nnonsense\r\n"); },
       "coinwick: HOME: File Is Damaged\n"},
      {"no ledger", [&] { fs::remove(session.dir() / "HOME.TRN"); },
       "coinwick: HOME: Transaction File Does Not Exist\n"},
      {"no index", [&] { fs::remove(session.dir() / "HOME.PTR"); },
       "coinwick: HOME: Transaction Index Does Not Exist\n"},
      {"short ledger", [&] { fs::resize_file(session.dir() / "HOME.TRN", 46); },
       "coinwick: HOME: Transaction File Is Damaged\n"},
      {"not closed", [&] { WriteFile("HOME.LCK", "1"); },
       "coinwick: HOME: the data set was not closed properly; open it in Coinwick first\n"},
  };
  for (const Case& c : cases) {
    WriteDataSet(HomeData());
    c.damage();
    // The snapshot is taken after the damage, so what is compared is the effect of the run and not
    // that of the test's own change.
    auto before = Files();
    EXPECT_EQ(Run({}), kExitCannotReport) << c.what;
    EXPECT_EQ(said, c.said) << c.what;
    EXPECT_EQ(printed, "") << c.what;
    EXPECT_TRUE(Files() == before) << c.what;
  }
}

// Not even a lock file is made for a set that is refused.
TEST_F(BatchReportTest, ARefusedDataSetGetsNoNewFile) {
  // The rows differ from the plain refusals in that the data set has a password. The first four
  // give the right one and fail on the files; the last overwrites right.txt with another word, so
  // the password itself is the reason.
  struct Case {
    const char* what;
    std::function<void()> damage;
  } cases[] = {
      {"missing", [&] { fs::remove(session.dir() / "HOME.CW"); }},
      {"damaged", [&] { WriteFile("HOME.CW", "\r\nnonsense\r\n"); }},
      {"no ledger", [&] { fs::remove(session.dir() / "HOME.TRN"); }},
      {"short index", [&] { fs::resize_file(session.dir() / "HOME.PTR", 10); }},
      {"wrong password", [&] { WriteFile("right.txt", "SHUT\n"); }},
  };
  // Directory iteration has no fixed order, so the names are sorted before two lists are compared.
  auto names = [&] {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(session.dir()))
      found.push_back(entry.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  };
  for (const Case& c : cases) {
    WriteDataSet(HomeData("OPEN"));
    // This has to be written before the damage is done, because the wrong password row replaces
    // it, and before the names are listed, so that it does not look like a file made by the run.
    WriteFile("right.txt", "OPEN\n");
    c.damage();
    auto before = names();
    ReportRequest request;
    request.passwordFile = "right.txt";
    EXPECT_EQ(Run(request), kExitCannotReport) << c.what;
    EXPECT_EQ(names(), before) << c.what;
    EXPECT_FALSE(fs::exists(session.dir() / "HOME.LCK")) << c.what;
  }
}

TEST_F(BatchReportTest, ADataSetOpenElsewhereIsInUse) {
  WriteDataSet(HomeData());
  // The other copy holds the lock until the end of the test, so the run below meets a data set in
  // use. If the lock had not been taken the run would have no reason to refuse, hence the
  // assertion.
  OtherCopy other(session.program, "HOME");
  ASSERT_TRUE(other.Locked());
  EXPECT_EQ(Run({}), kExitCannotReport);
  EXPECT_EQ(said, "coinwick: HOME: File Is In Use\n");
}

// Only the first line of the file counts, without its line ending: "OPEN\r\nmore" and "OPEN" with
// no newline both match. Letter case matters, so "open" is refused. An empty file name stands for
// the option not being given, and null contents for a file that is not there.
TEST_F(BatchReportTest, APasswordComesFromItsFileAndIsNeverShown) {
  WriteDataSet(HomeData("OPEN"));
  struct Case {
    const char* file;
    const char* contents;
    int status;
    const char* said;
  } cases[] = {
      {"", nullptr, 1, "coinwick: HOME: the data set has a password: give --password-file FILE\n"},
      {"missing.txt", nullptr, 1, "coinwick: HOME: cannot read the password file missing.txt\n"},
      {"wrong.txt", "OPE\n", 1, "coinwick: HOME: wrong password in wrong.txt\n"},
      {"case.txt", "open\n", 1, "coinwick: HOME: wrong password in case.txt\n"},
      {"right.txt", "OPEN\n", 0, ""},
      {"crlf.txt", "OPEN\r\nmore", 0, ""},
      {"bare.txt", "OPEN", 0, ""},
  };
  for (const Case& c : cases) {
    if (c.contents) WriteFile(c.file, c.contents);
    ReportRequest request;
    request.passwordFile = c.file;
    EXPECT_EQ(Run(request), c.status) << c.file;
    EXPECT_EQ(said, c.said) << c.file;
    // OPE is both the wrong password tried and the start of the right one, so this one search
    // catches either of them being repeated in a message.
    EXPECT_EQ(said.find("OPE"), std::string::npos);
  }
}

// No password file, the right one and an unreadable one must all give the same line. A run that
// looked at the password first would answer the first and last of these with a password message
// instead.
TEST_F(BatchReportTest, ADamagedDataSetIsRefusedBeforeItsPasswordIsAskedFor) {
  WriteDataSet(HomeData("OPEN"));
  std::string bytes = session.ReadFile("HOME.CW");
  WriteFile("HOME.CW", bytes.substr(0, bytes.size() / 2));
  WriteFile("right.txt", "OPEN\n");
  for (const char* file : {"", "right.txt", "missing.txt"}) {
    ReportRequest request;
    request.passwordFile = file;
    EXPECT_EQ(Run(request), kExitCannotReport) << file;
    EXPECT_EQ(said, "coinwick: HOME: File Is Damaged\n") << file;
  }
}

TEST_F(BatchReportTest, EachReportIsItsPaperFormWithTheControlStringsOnlyWhenAsked) {
  DataSet data = HomeData();
  data.BudgetCount = 1;
  data.Budget[1] = {"FOOD", "**", {}};
  // The amounts count months from the start of the financial year, beginning at 1: April is 1 and
  // May is 2, so index 3 is June.
  data.Budget[1].amounts[3] = 40;
  WriteDataSet(data);
  const std::vector<Key> onPaper = {Ch('P'), K::Space};
  struct Case {
    const char* name;
    void (*report)(Program&);
  } cases[] = {{"types", ListTransactionTypes},
               {"regulars", ListRegularTransactions},
               {"budget", ListBudget},
               {"summary", AccountSummary}};
  for (const Case& c : cases) {
    std::string form = PaperForm(c.report, onPaper);
    // The form must really carry its codes at both ends; otherwise leaving them out below would
    // change nothing and the two runs could not be told apart.
    ASSERT_TRUE(form.starts_with(kPageCodes) && form.ends_with(kFormFeed)) << c.name;
    ReportRequest request;
    request.name = c.name;
    EXPECT_EQ(Run(request), 0) << c.name << said;
    EXPECT_EQ(printed, WithoutCodes(form)) << c.name;
    printed.clear();
    // The same request runs again with only this changed, and the output must now equal the
    // printer's text byte for byte.
    request.printerCodes = true;
    EXPECT_EQ(Run(request), 0) << c.name << said;
    EXPECT_EQ(printed, form) << c.name;
    printed.clear();
  }
}

// Each row pairs a batch request with the keys and criteria that make the same selection on the
// interactive form, and the two texts must agree. A row whose two halves select different things
// would fail even when both reports are right.
TEST_F(BatchReportTest, TheSelectingReportsTakeTheFormsCriteriaFromTheOptions) {
  DataSet data = HomeData();
  data.BudgetCount = 1;
  data.Budget[1] = {"FOOD", "**", {}};
  data.Budget[1].amounts[3] = 40;
  WriteDataSet(data, {{1, {"010689", "FOOD", "*", "Bread", -1.5}},
                      {1, {"020689", "FOOD", "", "Milk", -0.5}},
                      {1, {"150689", "TRAN", "*", "", -50}},
                      {2, {"150689", "TRAN", "*", "", 50}}});
  // Two steps down go past the two accounts to the choice that matches a request with no account.
  // With a third account in the data set the list would need another step.
  const std::vector<Key> allAccounts = {K::Down, K::Down, K::Enter, K::Esc, Ch('P'), K::Space};
  const std::vector<Key> firstAccount = {K::Enter, K::Esc, Ch('P'), K::Space};
  auto request = [](const char* name) {
    ReportRequest r;
    r.name = name;
    return r;
  };
  ReportRequest milk = request("transactions");
  milk.account = "HO";
  milk.from = "010689";
  milk.to = "300689";
  // The odd mixture of capitals is deliberate: the entry reads Milk, so it is found only if the
  // search ignores case.
  milk.search = "mILK";
  milk.allReconciled = true;
  ReportRequest reconciled = request("income");
  reconciled.account = "HO";
  reconciled.reconciled = "R";
  ReportRequest june = request("progress");
  june.from = "010689";
  june.to = "300689";
  june.type = "FOOD";
  struct Case {
    ReportRequest request;
    void (*report)(Program&);
    std::vector<Key> keys;
    // The values stand in the order from, to, type, reconciled, all reconciled and search. The
    // option --all-reconciled is a flag in the request but the letter Y here.
    ReportCriteria criteria;
  } cases[] = {
      {request("transactions"),
       ManualTransactionsReport,
       {K::Down, K::Down, K::Enter, K::Esc, Ch('P'), K::Space, Ch('N')},
       {}},
      {milk, ManualTransactionsReport, firstAccount, {"010689", "300689", "", "", "Y", "mILK"}},
      {request("income"), IncomeExpenditureSummary, allAccounts, {}},
      {reconciled, IncomeExpenditureSummary, firstAccount, {"", "", "", "R", "", ""}},
      {june, BudgetProgressReport, allAccounts, {"010689", "300689", "FOOD", "", "", ""}},
  };
  for (const Case& c : cases) {
    std::string form = PaperForm(c.report, c.keys, c.criteria);
    EXPECT_EQ(Run(c.request), 0) << c.request.name << said;
    EXPECT_EQ(printed, WithoutCodes(form)) << c.request.name;
    // Two empty texts would also be equal, so the report is searched for something that the year
    // 1989 puts into it.
    EXPECT_NE(printed.find("89"), std::string::npos) << c.request.name;
    printed.clear();
  }
}

// The fixture of the CSV forms: a reconciled and an unreconciled debit, a credit with a pound
// sign and an accent in its text, a transfer, and an overdrawn second account.
DataSet CsvData() {
  // The accented letter and the pound sign are stored as the single bytes 82 and 9C of code page
  // 437. The CSV must turn them into the UTF-8 pairs C3 A9 and C2 A3.
  DataSet data = HomeData();
  data.Accounts[2].openingBalance = -80;
  data.Accounts[2].balance = -80;
  data.TypeCount = 3;
  data.Types[1] = {"FOOD", "Food"};
  data.Types[2] = {"PAY", "Caf\x82 wages \x9C"};
  data.Types[3] = {"TRAN", "Transfers"};
  data.BudgetCount = 1;
  data.Budget[1] = {"FOOD", "HO", {}};
  data.Budget[1].amounts[3] = 40;
  return data;
}

// The number before each entry is its account's index. Only reconciled entries move the balance:
// 100 less 1.50 is 98.50, Milk leaves it there, 1234.50 makes it 1333.00 and the transfer 1283.00.
// The comma in Milk's text forces quotes in the CSV. The literal before 12 is split because the
// hex escape would otherwise swallow those digits.
const std::vector<std::pair<int, LedgerEntry>> kCsvEntries = {
    {1, {"010689", "FOOD", "*", "Bread", -1.5}},
    {1, {"020689", "FOOD", "", "Milk, semi", -0.5}},
    {1, {"030689", "PAY", "*", "Caf\x82 \x9C" "12", 1234.5}},
    {1, {"150689", "TRAN", "*", "Transfer To Account SV", -50}},
    {2, {"150689", "TRAN", "*", "Transfer From Account HO", 50}},
};

TEST_F(BatchReportTest, EachReportAsCsvIsItsRowsWithPlainNumbersInUtf8) {
  WriteDataSet(CsvData(), kCsvEntries);
  // The expected text is compared whole, CRLF line ends included. Budget progress counts
  // unreconciled entries too: June's actual is 1.50 plus 0.50, which is 2.00, and 40 less 2.00
  // leaves 38.00. The summary does not, so Household stands at 1283.00; with Savings at 30.00 DR
  // the total is 1253.00.
  struct Case {
    const char* name;
    std::string account;
    std::string csv;
  } cases[] = {
      {"types", "", "Type,Description\r\nFOOD,Food\r\nPAY,Caf\xC3\xA9 wages \xC2\xA3\r\n"
                    "TRAN,Transfers\r\n"},
      {"regulars", "",
       "Start Date,Exp Date,Type,F,*,From,To,Description,Debit,Credit\r\n"
       "1989-06-01,1989-12-31,FOOD,D,*,HO,,Bread,1.50,\r\n"
       ",,,,,,,Total,1.50,\r\n"},
      {"budget", "",
       "Type,Acc,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec,Jan,Feb,Mar,Totals\r\n"
       "FOOD,HO,0,0,40,0,0,0,0,0,0,0,0,0,40\r\n"
       "Totals,,0,0,40,0,0,0,0,0,0,0,0,0,40\r\n"},
      {"summary", "",
       "Account Name,Code,Account Number,Balance,CR/DR\r\n"
       "Household,HO,11-22-33,1283.00,CR\r\n"
       "Savings,SV,44-55-66,30.00,DR\r\n"
       "Total,,,1253.00,CR\r\n"},
      {"transactions", "",
       "Account,Date,Type,Reconciled,Description,Debit,Credit,Balance\r\n"
       "Household,,,,Balance Brought Forward,,,100.00\r\n"
       "Household,1989-06-01,FOOD,*,Bread,1.50,,98.50\r\n"
       "Household,1989-06-02,FOOD,,\"Milk, semi\",0.50,,\r\n"
       "Household,1989-06-03,PAY,*,Caf\xC3\xA9 \xC2\xA3" "12,,1234.50,1333.00\r\n"
       "Household,1989-06-15,TRAN,*,Transfer To Account SV,50.00,,1283.00\r\n"
       "Household,Totals,,,,52.00,1234.50,\r\n"
       "Savings,,,,Balance Brought Forward,,,-80.00\r\n"
       "Savings,1989-06-15,TRAN,*,Transfer From Account HO,,50.00,-30.00\r\n"
       "Savings,Totals,,,,0.00,50.00,\r\n"},
      {"income", "HO",
       "Type,Description,Debit,Credit\r\n"
       "FOOD,Food,2.00,0.00\r\n"
       "PAY,Caf\xC3\xA9 wages \xC2\xA3,0.00,1234.50\r\n"
       "TRAN,Transfers,50.00,0.00\r\n"
       "Totals,,52.00,1234.50\r\n"},
      {"progress", "",
       "Month,Account,Type,Budget,Actual,Difference\r\n"
       "Apr,Household,FOOD,0,0.00,0.00\r\nMay,Household,FOOD,0,0.00,0.00\r\n"
       "Jun,Household,FOOD,40,2.00,38.00\r\nJul,Household,FOOD,0,0.00,0.00\r\n"
       "Aug,Household,FOOD,0,0.00,0.00\r\nSep,Household,FOOD,0,0.00,0.00\r\n"
       "Oct,Household,FOOD,0,0.00,0.00\r\nNov,Household,FOOD,0,0.00,0.00\r\n"
       "Dec,Household,FOOD,0,0.00,0.00\r\nJan,Household,FOOD,0,0.00,0.00\r\n"
       "Feb,Household,FOOD,0,0.00,0.00\r\nMar,Household,FOOD,0,0.00,0.00\r\n"
       "Total,,,40,2.00,38.00\r\n"},
  };
  for (const Case& c : cases) {
    ReportRequest request;
    request.name = c.name;
    request.account = c.account;
    EXPECT_EQ(Run(request), 0) << c.name << said;
    // The plain form is kept before printed is cleared, as the figures of the CSV are looked up in
    // it below.
    std::string paper = printed;
    printed.clear();
    request.csv = true;
    // Printer codes are asked for as well, and the exact comparison shows that none of them gets
    // into the CSV.
    request.printerCodes = true;
    EXPECT_EQ(Run(request), 0) << c.name << said;
    EXPECT_EQ(printed, c.csv) << c.name;
    // Every figure of the rows is one the paper form shows.
    std::istringstream fields(printed);
    for (std::string field; std::getline(fields, field, ',');) {
      std::erase(field, '\r');
      // The text is split at commas only, so a piece can run from the end of one row into the
      // next; what follows the last newline is kept. Without a newline the search returns npos,
      // and adding 1 wraps to 0, so nothing is erased.
      field.erase(0, field.find_last_of('\n') + 1);
      // A minus sign is accepted only as the first character: -30.00 is a figure, while 1989-06-01
      // and the account number 11-22-33 are not.
      bool figure = !field.empty() && field.find_first_not_of("0123456789.-") == std::string::npos &&
                    field.find('-', 1) == std::string::npos;  // a date is not
      if (figure) {
        EXPECT_NE(paper.find(field), std::string::npos) << c.name << " " << field;
      }
    }
    printed.clear();
  }
}

// Names, codes, numbers and descriptions a spreadsheet would run as formulas, in every text
// column of every report.
DataSet FormulaData() {
  // The new codes are changed in step: @F in the type, the regular payment and the budget, +H in
  // the account, the payment and the budget. Changing one place alone would leave the others
  // pointing at a code that does not exist.
  DataSet data = CsvData();
  data.Accounts[1].number = "-11-22-33";
  data.Accounts[1].name = "=Household()";
  data.Accounts[1].code = "+H";
  data.Types[1] = {"@F", "-Food"};
  data.Regulars[1] = {"010689", "311289", "@F", "D", "*", "=Bread", "+H", "", -1.5};
  data.Budget[1] = {"@F", "+H", {}};
  data.Budget[1].amounts[3] = 40;
  return data;
}

TEST_F(BatchReportTest, EachReportsCsvGuardsItsTextsAndKeepsItsNumbersPlain) {
  WriteDataSet(FormulaData(), {{1, {"010689", "@F", "*", "-1+1", -45.5}},
                               {1, {"020689", "@F", "", "\tTabbed", -2}},
                               {1, {"030689", "PAY", "*", "+cmd|' /C calc'!A0", 1234.5}}});
  // Accepts one leading minus and then digits or points, with at least one character after the
  // sign. So -7.50 is a number, but -11-22-33, -1+1 and a lone minus are texts.
  auto plainNumber = [](const std::string& field) {
    std::size_t digits = field.starts_with('-') ? 1 : 0;
    return field.size() > digits &&
           field.find_first_not_of("0123456789.", digits) == std::string::npos;
  };
  // Counted over all the reports together, since not each of them has to show a negative number.
  // Budget progress should: June's 40 less 45.50 and 2.00 is -7.50.
  int negatives = 0;
  for (const char* name :
       {"types", "regulars", "budget", "summary", "transactions", "income", "progress"}) {
    ReportRequest request;
    request.name = name;
    request.csv = true;
    EXPECT_EQ(Run(request), 0) << name << said;
    std::optional<CsvRows> rows = ReadCsv(printed);
    // Without rows there is nothing to walk through, so a CSV that cannot be read ends the test
    // here.
    ASSERT_TRUE(rows) << name << "\n" << printed;
    int guarded = 0;
    for (const std::vector<std::string>& row : *rows)
      for (const std::string& field : row) {
        bool formula = !field.empty() && std::string_view("=+-@\t\r").find(field[0]) !=
                                             std::string_view::npos;
        // A field may begin with one of these characters only if it is a plain number. Guarded
        // texts begin with an apostrophe and so are not counted as formulas.
        EXPECT_TRUE(!formula || plainNumber(field)) << name << ": " << field;
        guarded += field.starts_with('\'');
        negatives += field.starts_with('-');
      }
    // Each report has at least one risky text in this data, so a count of zero would mean that the
    // text was lost and the check above had nothing to test.
    EXPECT_GT(guarded, 0) << name << "\n" << printed;
    printed.clear();
  }
  EXPECT_GT(negatives, 0);
}

// These give the usage status, unlike a data set that cannot be opened, because the command names
// something the set does not have. The code is echoed in readable form: the stored byte 9C appears
// as a UTF-8 pound sign.
TEST_F(BatchReportTest, AnUnknownTypeOrAccountIsAMistakeOfTheCommand) {
  WriteDataSet(HomeData());
  ReportRequest request;
  request.name = "income";
  request.type = "GAS";
  EXPECT_EQ(Run(request), kExitUsage);
  EXPECT_EQ(said, "coinwick: HOME: no transaction type GAS\n");
  request.type = "\x9C" "G";
  EXPECT_EQ(Run(request), kExitUsage);
  EXPECT_EQ(said, "coinwick: HOME: no transaction type \xC2\xA3G\n");
  // The type is cleared so that the account is the only mistake left.
  request.type = "";
  request.account = "XY";
  EXPECT_EQ(Run(request), kExitUsage);
  EXPECT_EQ(said, "coinwick: HOME: no account XY\n");
  EXPECT_EQ(printed, "");
}

// Codes an older version stored with a small accented letter ("CAFé", "é*") are found by
// the upper-cased options.
TEST_F(BatchReportTest, CodesStoredWithASmallAccentedLetterAreFound) {
  DataSet data = HomeData();
  data.TypeCount = 2;
  data.Types[1] = {"CAF\x82", "Caf\x82"};
  data.Types[2] = {"FOOD", "Food"};
  data.Accounts[2].code = "\x82*";
  // The entry carries the capital letter while the type list holds the small one, so the 4.00
  // appears only if the two are matched without regard to case.
  WriteDataSet(data, {{2, {"010689", "CAF\x90", "*", "Lunch", -4}}});
  ReportRequest request;
  request.name = "income";
  request.type = "CAF\x90";
  request.account = "\x90";
  request.charset = Charset::Cp437;  // the codes' bytes as stored
  EXPECT_EQ(Run(request), 0) << said;
  EXPECT_NE(printed.find("Savings"), std::string::npos) << printed;
  // The code is printed as it is stored, with the small letter, and not as it was typed in the
  // option.
  EXPECT_NE(printed.find("CAF\x82"), std::string::npos) << printed;
  EXPECT_NE(printed.find("4.00"), std::string::npos) << printed;
}

// As on the selection form: dates inside the financial year, the search without its
// trailing blanks.
TEST_F(BatchReportTest, TheCriteriaAreCheckedAsTheFormChecksThem) {
  WriteDataSet(HomeData(), {{1, {"010689", "FOOD", "", "Bread", -1.5}},
                            {1, {"020689", "FOOD", "", "Milk", -0.5}}});
  const char* outside = "is not in the financial year (01/04/89 to 31/03/90)\n";
  // The first two rows are one day outside the year at either end, and the fourth uses its first
  // and last day, so both limits belong to the range.
  struct Case {
    const char* from;
    const char* to;
    int status;
    std::string said;
  } cases[] = {
      {"310389", "", kExitUsage, std::string("coinwick: HOME: --from 31/03/89 ") + outside},
      {"", "010490", kExitUsage, std::string("coinwick: HOME: --to 01/04/90 ") + outside},
      {"010190", "010290", 0, ""},
      {"010489", "310390", 0, ""},
      {"010689", "010589", 0, ""},  // the form lets an end before the start through as well
  };
  for (const Case& c : cases) {
    ReportRequest request;
    request.name = "income";
    request.from = c.from;
    request.to = c.to;
    EXPECT_EQ(Run(request), c.status) << c.from << c.to;
    EXPECT_EQ(said, c.said) << c.from << c.to;
    if (c.status != 0) {
      EXPECT_EQ(printed, "");
    }
    printed.clear();
  }
  ReportRequest milk;
  milk.name = "transactions";
  milk.account = "HO";
  // Trailing blanks do not alter the search, and a search of blanks alone is no search at all:
  // then Bread is listed too, which the comparison with the first letter expresses.
  for (const char* search : {"mILK", "mILK   ", "   "}) {
    milk.search = search;
    EXPECT_EQ(Run(milk), 0) << said;
    EXPECT_NE(printed.find("Milk"), std::string::npos) << search;
    EXPECT_EQ(printed.find("Bread") == std::string::npos, search[0] == 'm') << search;
    printed.clear();
  }
}

// An entry carried from the year before opens the range back to it, and the refusal says so.
TEST_F(BatchReportTest, AStartBackToACarriedEntryIsTakenAndOneBeforeItRefusedWithItsRange) {
  // The entry of 15 March 1989 is older than the year's start on 1 April. It moves the earliest
  // start allowed to its own date, so 15 March passes and 14 March does not.
  WriteDataSet(HomeData(), {{1, {"150389", "FOOD", "", "Carried", -1.5}},
                            {1, {"020689", "FOOD", "", "Milk", -0.5}}});
  ReportRequest request;
  request.name = "transactions";
  request.account = "HO";
  request.from = "150389";
  EXPECT_EQ(Run(request), 0) << said;
  EXPECT_NE(printed.find("Carried"), std::string::npos) << printed;
  printed.clear();
  request.from = "140389";
  EXPECT_EQ(Run(request), kExitUsage);
  EXPECT_EQ(said,
            "coinwick: HOME: --from 14/03/89 is not between the earliest entry and the year's end "
            "(15/03/89 to 31/03/90)\n");
  EXPECT_EQ(printed, "");
}

TEST_F(BatchReportTest, OddOptionValuesAreRefusedOrReportedNeverACrash) {
  DataSet data = HomeData();
  data.BudgetCount = 1;
  data.Budget[1] = {"FOOD", "**", {}};
  WriteDataSet(data, {{1, {"010689", "FOOD", "*", "Bread", -1.5}}});
  // Each row is tried with every report name, including reports that have no use for the option.
  // The date with a zero byte reaches the string as the seven characters before it, since it is
  // built from a C string.
  const std::vector<std::vector<std::string>> odd = {
      {"--from", "29/02/00"}, {"--from", "31/12/99", "--to", "01/01/00"},
      {"--from", "00/00/00"}, {"--to", "32/01/90"}, {"--from", "01-04-89"},
      {"--from", "\xFF\xFE"}, {"--to", "01/04/8\x00"}, {"--type", "\x01"},
      {"--type", " "}, {"--type", "\xC0\x80"}, {"--type", "\xED\xA0\x80"},
      {"--type", "food"}, {"--account", "h"}, {"--account", "**"}, {"--account", "\xF4\x90"},
      {"--reconciled", "\xC3\x9F"}, {"--search", std::string(4000, 'a')},
      {"--search", "%s%n\\"}, {"--search", "\x9C\x9C\x9C"}, {"--password-file", ""},
      {"--password-file", "/dev/null"}, {"--password-file", "."}, {"--format", "xls"},
      {"--format", "csv", "--printer-codes"}, {"--format", ""},
  };
  for (std::string_view name : kBatchReportNames)
    for (const auto& options : odd) {
      std::vector<std::string> args = {"coinwick", "report", std::string(name), "HOME"};
      args.insert(args.end(), options.begin(), options.end());
      // The pointers refer to the strings in args, so they are collected only after the last
      // argument has been added; growing args later would leave them dangling.
      std::vector<const char*> argv;
      for (const std::string& arg : args) argv.push_back(arg.c_str());
      std::ostringstream out, err;
      // When the parser refuses the line, Run is not called and would not replace the previous
      // message, which would then be taken for this one's.
      said.clear();
      CommandLine line = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, err);
      int status = line.action == CommandLine::Action::Report ? Run(line.report) : line.exitStatus;
      EXPECT_TRUE(status == 0 || status == kExitCannotReport || status == kExitUsage)
          << name << " " << options[0] << " " << status;
      // A run succeeds exactly when it is silent. The parser's messages and the run's arrive in
      // different texts, so both are joined before the check.
      EXPECT_EQ(status == 0, (err.str() + said).empty()) << name << " " << options[0] << said;
      printed.clear();
    }
}

TEST_F(BatchReportTest, AReportsOwnRefusalIsItsMessageAndStatusOne) {
  DataSet data = HomeData();
  // The payment's record is still in the array; setting the count to zero is what makes the list
  // empty.
  data.RegularCount = 0;
  WriteDataSet(data);
  ReportRequest request;
  request.name = "regulars";
  EXPECT_EQ(Run(request), kExitCannotReport);
  EXPECT_EQ(said, "coinwick: HOME: No Regular Transactions Have Been Set Up\n");
  EXPECT_EQ(printed, "");
}

}  // namespace
}  // namespace cw::test
