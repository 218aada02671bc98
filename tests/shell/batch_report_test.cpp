// The batch mode's frame: what it refuses, with which line and status, and that it leaves
// the data set exactly as it found it.
#include "shell/batch_report.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "harness/other_copy.h"
#include "reports/account_summary.h"
#include "reports/budget_list_report.h"
#include "reports/regular_list_report.h"
#include "reports/report_fixtures.h"
#include "reports/type_list_report.h"
#include "harness/session.h"
#include "store/ledger_store.h"
#include "store/accounts_file.h"

namespace cw::test {
namespace {

namespace fs = std::filesystem;

// Two accounts and a daily regular payment that fell due long ago: an open that posted
// would change the ledger.
DataSet HomeData(const std::string& password = "") {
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

class BatchReportTest : public ::testing::Test {
 protected:
  void WriteDataSet(const DataSet& data) {
    Program& program = session.program;
    program.data = data;
    ASSERT_TRUE(WriteAccountsFile(program, "HOME.CW", data.LastUpdateDate));
    ASSERT_TRUE(CreateLedgerFiles(program, "HOME"));
    CloseLedgerFiles(program);
    ResetDataSet(program);
  }

  std::map<std::string, std::string> Files() const {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(session.dir()))
      if (entry.path().extension() != ".LCK")
        files[entry.path().filename().string()] = session.ReadFile(entry.path().filename());
    return files;
  }

  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(session.dir() / name, std::ios::binary) << bytes;
  }

  int Run(ReportRequest request) {
    request.dataSet = "HOME";
    if (request.name.empty()) request.name = "summary";
    Services services;
    services.today = [] { return CalendarDate{22, 12, 2026}; };
    services.printer = [this](std::string_view bytes) { printed += bytes; };
    std::ostringstream err;
    int status = RunBatchReport(request, services, err);
    said = err.str();
    return status;
  }

  // What the interactive report prints for the data set as saved (another session, so in
  // another directory, which it leaves again).
  std::string PaperForm(void (*report)(Program&)) {
    std::string accounts = session.ReadFile("HOME.CW");
    Session paper;
    EXPECT_EQ(LoadAccountsFile(accounts, paper.program.data, LoadMode::Open), LoadStatus::Loaded);
    paper.program.WorkingDate = "221226";
    return Printed(paper, report);
  }

  Session session;
  std::string printed, said;
};

TEST_F(BatchReportTest, OpensWithoutPostingAndLeavesEveryFileAsItWas) {
  WriteDataSet(HomeData());
  auto before = Files();
  EXPECT_EQ(Run({}), 0) << said;
  EXPECT_EQ(said, "");
  EXPECT_TRUE(Files() == before);
  EXPECT_EQ(LockDataSet(session.program, "HOME"), LockResult::Locked);
}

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
  };
  for (const Case& c : cases) {
    WriteDataSet(HomeData());
    c.damage();
    auto before = Files();
    EXPECT_EQ(Run({}), kExitCannotReport) << c.what;
    EXPECT_EQ(said, c.said) << c.what;
    EXPECT_EQ(printed, "") << c.what;
    EXPECT_TRUE(Files() == before) << c.what;
  }
}

TEST_F(BatchReportTest, ADataSetOpenElsewhereIsInUse) {
  WriteDataSet(HomeData());
  OtherCopy other(session.program, "HOME");
  ASSERT_TRUE(other.Locked());
  EXPECT_EQ(Run({}), kExitCannotReport);
  EXPECT_EQ(said, "coinwick: HOME: File Is In Use\n");
}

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
    EXPECT_EQ(said.find("OPE"), std::string::npos);
  }
}

TEST_F(BatchReportTest, EachReportIsItsPaperFormWithTheControlStringsOnlyWhenAsked) {
  DataSet data = HomeData();
  data.BudgetCount = 1;
  data.Budget[1] = {"FOOD", "**", {}};
  data.Budget[1].amounts[3] = 40;
  WriteDataSet(data);
  struct Case {
    const char* name;
    void (*report)(Program&);
  } cases[] = {{"types", ListTransactionTypes},
               {"regulars", ListRegularTransactions},
               {"budget", ListBudget},
               {"summary", AccountSummary}};
  for (const Case& c : cases) {
    std::string form = PaperForm(c.report);
    ASSERT_TRUE(form.starts_with(kPageCodes) && form.ends_with(kFormFeed)) << c.name;
    ReportRequest request;
    request.name = c.name;
    EXPECT_EQ(Run(request), 0) << c.name << said;
    EXPECT_EQ(printed, form.substr(kPageCodes.size(), form.size() - kPageCodes.size() - 1))
        << c.name;
    printed.clear();
    request.printerCodes = true;
    EXPECT_EQ(Run(request), 0) << c.name << said;
    EXPECT_EQ(printed, form) << c.name;
    printed.clear();
  }
}

TEST_F(BatchReportTest, AReportsOwnRefusalIsItsMessageAndStatusOne) {
  DataSet data = HomeData();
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
