// The batch form of the import: the preview it prints, what it writes (and what it leaves
// alone: the date line, the regular transactions), and its statuses.
#include "shell/batch_import.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/accounts_file.h"
#include "files/backup.h"
#include "files/kept_imports.h"
#include "files/ledger_store.h"
#include "harness/other_copy.h"
#include "harness/session.h"
#include "statements/statement_fixtures.h"

namespace cw::test {
namespace {

namespace fs = std::filesystem;

// A daily regular payment long due: an open that posted would add entries.
DataSet HomeData() {
  DataSet data;
  data.YearStartMonth = 4;
  // The financial year starts in April 2026, so the December 2026 dates of the statements fall
  // inside it.
  data.YearStartYear = 26;
  data.Year = DeriveFinancialYear(4, 26);
  data.LastUpdateDate = "150626";
  data.AccountCount = 2;
  data.Accounts[1] = {"11-22-33", "Household", "HO", 0, 0, 100, 100, 0, 0};
  data.Accounts[2] = {"44-55-66", "Savings", "SV", 0, 0, 0, 0, 0, 0};
  data.RegularCount = 1;
  // This payment is also the only place in the set where Bread goes with FOOD, the type the
  // previews expect for the statement's BREAD.
  data.Regulars[1] = {"010626", "311226", "FOOD", "D", "*", "Bread", "HO", "", -1.5};
  data.TypeCount = 2;
  data.Types[1] = {"FOOD", "Food"};
  data.Types[2] = {"RENT", "Rent"};
  return data;
}

const std::string kCsv =
    "Date,Description,Amount\n01/12/2026,LANDLORD,-400.00\n03/12/2026,BREAD,-1.50\n"
    "05/12/2026,MYSTERY,-9.00\n";
// The plan of kCsv's first two lines, whatever follows them.
const std::string kRentAndBreadPlanned =
    "Match 01/12/26 RENT      -400.00 LANDLORD\n"
    "New   03/12/26 FOOD        -1.50 BREAD\n";

// Each test starts with a closed data set on disk and a statement beside it. Run gives the
// command's status and texts, and Saved reads the set back from disk, so that the tests judge what
// was written and not what is in memory.
class BatchImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Program& program = session.program;
    program.data = HomeData();
    ASSERT_TRUE(CreateLedgerFiles(program, "HOME"));
    // The blank mark leaves the entry unreconciled. It has the date and amount of the LANDLORD
    // line, which is what lets the import match it under a different description.
    ASSERT_TRUE(AppendEntry(program, 1, {"011226", "RENT", " ", "Rent", -400}));
    ASSERT_TRUE(WriteAccountsFile(program, "HOME.CW", program.data.LastUpdateDate));
    // The files are closed and the set dropped from memory so that the command has to load it from
    // disk, as a separate run would.
    CloseLedgerFiles(program);
    ResetDataSet(program);
    WriteFile("bank.csv", kCsv);
  }

  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(session.dir() / name, std::ios::binary) << bytes;
  }

  // Takes the request by value, so filling in the defaults leaves the caller's copy alone and it
  // can be altered and run again. An undo takes no statement, so its file stays empty. Both texts
  // are replaced by each run.
  int Run(ImportRequest request) {
    request.dataSet = "HOME";
    if (request.account.empty()) request.account = "HO";
    if (request.file.empty() && !request.undo) request.file = "bank.csv";
    Services services;
    services.today = [] { return CalendarDate{22, 12, 2026}; };
    std::ostringstream out, err;
    int status = RunBatchImport(request, services, out, err);
    printed = out.str();
    said = err.str();
    return status;
  }

  int DryRun() {
    ImportRequest request;
    request.dryRun = true;
    return Run(request);
  }

  // The data set as saved: each entry of account 1, and the date line.
  std::string Saved() {
    Program& program = session.program;
    EXPECT_EQ(LoadAccountsFile(session.ReadFile("HOME.CW"), program.data, LoadMode::Open),
              LoadStatus::Loaded);
    EXPECT_TRUE(OpenLedgerFiles(program, "HOME"));
    std::string text = "date " + program.data.LastUpdateDate + "\n";
    // Account 2 is read as well, so an entry that landed in the wrong account would change the
    // text.
    for (int a = 1; a <= 2; ++a)
      for (int position = 1; position <= program.data.entryCount[a]; ++position) {
        LedgerEntryView e = ReadReportEntry(program, a, position);
        text += std::to_string(a) + " " + std::string(e.date) + " " + std::string(e.type) + " " +
                std::string(e.mark) + " " + std::string(e.description) + "\n";
      }
    // The balance is rounded to whole pence, so -301.50 prints as -30150 whatever the last binary
    // digits of the double are. Amounts of single entries are not in the text; a change in one
    // shows only through this balance.
    text += "balance " + std::to_string(std::llround(program.data.Accounts[1].balance * 100)) + "\n";
    // Closing and resetting here lets a test call Saved before and after a run without itself
    // keeping the set open.
    CloseLedgerFiles(program);
    ResetDataSet(program);
    return text;
  }

  Session session;
  std::string printed, said;
};

TEST_F(BatchImportTest, ADryRunPrintsThePreviewAndChangesNothing) {
  auto before = session.DataFiles();
  ASSERT_EQ(DryRun(), 0) << said;
  // New 2 counts MYSTERY although it is left out: the totals describe how lines compare with the
  // ledger, not how many will be written.
  EXPECT_EQ(printed, kRentAndBreadPlanned +
                         "New   05/12/26             -9.00 MYSTERY  (left out)\n"
                         "New 2, Match 1, Seen 0, Year 0, Full 0\n");
  EXPECT_EQ(said, "coinwick: bank.csv: CSV layout date=1,order=DMY,year=4,sep=/,desc=2,desc2=0,"
                  "amount=3,debit=0,credit=0,reversed=0,decimal=.,skip=1,type=0,balance=0\n");
  EXPECT_TRUE(session.DataFiles() == before);
  EXPECT_FALSE(fs::exists(session.dir() / ".coinwick-backup"));
}

TEST_F(BatchImportTest, AnImportTakesWhatItCanKeepsTheDateLineAndPostsNothing) {
  ASSERT_EQ(Run({}), 0) << said;
  EXPECT_NE(said.find("coinwick: bank.csv: line 4 left out: no type (give --default-type CODE)\n"),
            std::string::npos)
      << said;
  EXPECT_NE(printed.find("Imported 1 New, Reconciled 1 Matched\n"), std::string::npos) << printed;
  // 100.00 less 400.00 for the rent, now reconciled, less 1.50 for the bread gives -301.50. The
  // matched entry keeps its own description, Rent, and gains only the mark. The old date line and
  // the absence of daily bread entries show that no regular payment was posted.
  EXPECT_EQ(Saved(),
            "date 150626\n"
            "1 011226 RENT * Rent\n"
            "1 031226 FOOD * BREAD\n"
            "balance -30150\n");
  EXPECT_EQ(BackupsOf(session.program, "", "HOME").size(), 1u);
  // An empty lock file is the sign of a set that was closed properly; a 1 in it means that it was
  // not.
  EXPECT_EQ(session.ReadFile("HOME.LCK"), "");

  // Again, with the layout kept and a type for what was left out.
  ImportRequest request;
  // A line left out is not remembered as taken, so MYSTERY comes up as New again and can go in
  // once it has a type. The two lines taken before are Seen, and the layout is no longer announced
  // because it was kept.
  request.defaultType = "FOOD";
  ASSERT_EQ(Run(request), 0) << said;
  EXPECT_EQ(said, "");
  EXPECT_EQ(printed,
            "Seen  01/12/26           -400.00 LANDLORD\n"
            "Seen  03/12/26             -1.50 BREAD\n"
            "New   05/12/26 FOOD        -9.00 MYSTERY\n"
            "New 1, Match 0, Seen 2, Year 0, Full 0\n"
            "Imported 1 New, Reconciled 0 Matched\n");
}

// A statement of which no line can be taken says so, still compares the balances, and
// writes nothing.
TEST_F(BatchImportTest, NothingToImportIsSaid) {
  WriteFile("bank.csv", "Date,Description,Amount,Balance\n01/12/2026,LANDLORD,-400.00,-300.00\n");
  ASSERT_EQ(Run({}), 0) << said;
  // The snapshot is taken between the runs: the first one reconciles the rent and writes, and only
  // the second has nothing to do.
  auto files = session.DataFiles();
  ASSERT_EQ(Run({}), 0) << said;
  EXPECT_EQ(said, "");
  EXPECT_EQ(printed,
            "Seen  01/12/26           -400.00 LANDLORD\n"
            "New 0, Match 0, Seen 1, Year 0, Full 0\n"
            "Nothing to import: every line is Seen, Year or Full\n"
            "Statement balance -300.00, reconciled balance -300.00: they agree\n");
  EXPECT_TRUE(session.DataFiles() == files);
}

TEST_F(BatchImportTest, TheStatementsClosingBalanceIsComparedWithTheReconciledBalance) {
  WriteFile("bank.csv", "Date,Description,Amount,Balance\n01/12/2026,LANDLORD,-400.00,-300.00\n");
  ASSERT_EQ(Run({}), 0) << said;
  // The comparison uses the balance after the import: it was 100.00 before, and reconciling the
  // matched -400.00 makes it -300.00.
  EXPECT_NE(printed.find("Statement balance -300.00, reconciled balance -300.00: they agree\n"),
            std::string::npos)
      << printed;
}

TEST_F(BatchImportTest, LayoutOptionsOverTheDetectedLayout) {
  // The options are needed to reach the Rent entry: MDY reads the date as 1 December instead of 12
  // January, and reversed signs turn 400,00 into -400.00. The semicolon, the decimal comma and the
  // lack of a heading are left to detection.
  WriteFile("bank.csv", "12/01/2026;LANDLORD;400,00\n");
  ImportRequest request;
  request.dryRun = true;
  request.dateOrder = "MDY";
  request.signsReversed = true;
  ASSERT_EQ(Run(request), 0) << said;
  EXPECT_EQ(printed.substr(0, 40), "Match 01/12/26 RENT      -400.00 LANDLOR");
  // The file has three columns, so 7 cannot be met. That is a fault in the options and gives the
  // usage status, unlike a file that cannot be read.
  request.amountColumn = 7;
  EXPECT_EQ(Run(request), kExitUsage);
  EXPECT_EQ(said, "coinwick: HOME: Amount Columns Are Not In The File\n");
}

TEST_F(BatchImportTest, RefusalsAreOneLineAndTheirStatus) {
  // Each case alters the request, the files or both through setUp, then names the status and the
  // exact message expected.
  struct Case {
    const char* what;
    std::function<void(ImportRequest&)> setUp;
    int status;
    const char* said;
  } cases[] = {
      {"no account", [](ImportRequest& r) { r.account = "ZZ"; }, kExitUsage,
       "coinwick: HOME: no account ZZ\n"},
      {"no type", [](ImportRequest& r) { r.defaultType = "TRAN"; }, kExitUsage,
       "coinwick: HOME: no transaction type TRAN to give a line\n"},
      {"no file", [](ImportRequest& r) { r.file = "none.csv"; }, kExitCannotReport,
       "coinwick: HOME: none.csv: Statement File Cannot Be Opened\n"},
      {"unreadable", [this](ImportRequest&) { WriteFile("bank.csv", "OFXHEADER:100\n<OFX>\x01"); },
       kExitCannotReport, "coinwick: HOME: bank.csv: Statement File Cannot Be Read\n"},
      {"bad line", [this](ImportRequest&) { WriteFile("bank.csv", kCsv + "31/02/2026,X,1\n"); },
       kExitCannotReport, "coinwick: HOME: bank.csv: Statement File Cannot Be Read (Line 5)\n"},
      {"a pipe", [this](ImportRequest& r) {
         // Opening a pipe for reading waits until something opens it for writing, and nothing does
         // here, so an import that simply opened the file would hang instead of giving this
         // message.
         r.file = "fifo";
         mkfifo((session.dir() / "fifo").c_str(), 0600);
       },
       kExitCannotReport, "coinwick: HOME: fifo: Statement File Cannot Be Read\n"},
      {"damaged kept file", [this](ImportRequest&) { WriteFile("HOME.IMP", "COINWICK\n"); },
       kExitCannotReport, "coinwick: HOME: Import Record File Is Damaged (Line 1)\n"},
      {"not closed, dry run",
       [this](ImportRequest& r) {
         // A dry run may not write, so it cannot mend a set that was left open and has to refuse.
         // The same lock without --dry-run is mended and the import goes on.
         r.dryRun = true;
         WriteFile("HOME.LCK", "1");
       },
       kExitCannotReport,
       "coinwick: HOME: the data set was not closed properly; import it without --dry-run or "
       "open it in Coinwick first\n"},
  };
  for (const Case& c : cases) {
    // Rebuilds the set and the statement, since a case may have replaced bank.csv or left a lock.
    // The import record and the backups are not rewritten by SetUp, so they are removed by hand.
    SetUp();
    fs::remove(session.dir() / "HOME.IMP");
    fs::remove_all(session.dir() / ".coinwick-backup");
    ImportRequest request;
    c.setUp(request);
    std::string before = Saved();
    EXPECT_EQ(Run(request), c.status) << c.what << ": " << said;
    // Starts at the line about HOME, because a line announcing the detected layout, which begins
    // with the file's name, can come first. If there is no such line, substr throws and the test
    // fails.
    EXPECT_EQ(said.substr(said.find("coinwick: HOME")), c.said) << c.what;
    EXPECT_EQ(Saved(), before) << c.what;
  }
}

// The set's rules give their types before the history does, the longest first; what no
// rule fits keeps the history's type.
TEST_F(BatchImportTest, TheSetsImportRulesGiveTheirTypes) {
  WriteFile("bank.csv", kCsv + "06/12/2026,Mystery Shop Ltd,-4.00\n07/12/2026,BREAD ROLLS,-2.00\n");
  ImportState state;
  state.accountCount = 2;
  // Mystery Shop Ltd fits the first two rules and takes RENT from the longer one; plain MYSTERY
  // fits only the lower-case rule, so case does not matter. TRAN cannot be given to a line, so
  // BREAD ROLLS is left out instead of falling back to the FOOD that BREAD has.
  state.rules = {{"mystery", "FOOD"}, {"MYSTERY SHOP", "RENT"}, {"BREAD ROLLS", "TRAN"}};
  WriteFile("HOME.IMP", ImportFileText(state));
  ASSERT_EQ(DryRun(), 0) << said;
  EXPECT_EQ(printed, kRentAndBreadPlanned +
                         "New   05/12/26 FOOD        -9.00 MYSTERY\n"
                         "New   06/12/26 RENT        -4.00 Mystery Shop Ltd\n"
                         "New   07/12/26             -2.00 BREAD ROLLS  (left out)\n"
                         "New 4, Match 1, Seen 0, Year 0, Full 0\n");
  ASSERT_EQ(Run({}), 0) << said;
  // Four lines are New, but BREAD ROLLS is left out, which leaves three.
  EXPECT_NE(printed.find("Imported 3 New, Reconciled 1 Matched\n"), std::string::npos) << printed;
  // The import's save keeps the rules.
  EXPECT_NE(session.ReadFile("HOME.IMP").find("RULE RENT MYSTERY%20SHOP\n"), std::string::npos);
}

// The bank put a column in: the kept layout is refused as a wrong option is, the columns it
// no longer fits named; --detect-layout detects it again, and that layout is kept.
TEST_F(BatchImportTest, AKeptLayoutTheFileNoLongerFitsIsNamedAndDetectedAgainOnRequest) {
  // This run keeps a layout with the amount in column 3. With Ref put in, column 3 holds the
  // description, so the kept layout no longer gives an amount.
  ASSERT_EQ(Run({}), 0) << said;
  WriteFile("bank.csv",
            "Date,Ref,Description,Amount\n01/12/2026,R1,LANDLORD,-400.00\n"
            "03/12/2026,R2,BREAD,-1.50\n09/12/2026,R3,BUS,-2.00\n");
  std::string before = Saved();
  EXPECT_EQ(Run({}), kExitUsage);
  EXPECT_EQ(said,
            "coinwick: HOME: bank.csv: the account's CSV layout does not fit: Amount Column 3 "
            "(--detect-layout detects it again)\n");
  EXPECT_EQ(Saved(), before);
  ImportRequest request;
  request.detectLayout = true;
  request.defaultType = "FOOD";
  ASSERT_EQ(Run(request), 0) << said;
  EXPECT_EQ(said,
            "coinwick: bank.csv: CSV layout date=1,order=DMY,year=4,sep=/,desc=3,desc2=0,"
            "amount=4,debit=0,credit=0,reversed=0,decimal=.,skip=1,type=0,balance=0\n");
  // The two old lines are still Seen although their columns moved and a reference was added: they
  // are recognised by what was read from them, not by the raw text of the line.
  EXPECT_EQ(printed,
            "Seen  01/12/26           -400.00 LANDLORD\n"
            "Seen  03/12/26             -1.50 BREAD\n"
            "New   09/12/26 FOOD        -2.00 BUS\n"
            "New 1, Match 0, Seen 2, Year 0, Full 0\n"
            "Imported 1 New, Reconciled 0 Matched\n");
  // No option this time, and no message: the newly detected layout has replaced the old one for
  // the account.
  ASSERT_EQ(Run({}), 0) << said;
  EXPECT_EQ(said, "");
}

TEST_F(BatchImportTest, ADataSetOpenElsewhereIsInUse) {
  OtherCopy other(session.program, "HOME");
  ASSERT_TRUE(other.Locked());
  EXPECT_EQ(Run({}), kExitCannotReport);
  EXPECT_EQ(said, "coinwick: HOME: File Is In Use\n");
  // A dry run writes nothing, yet it is refused in the same way while another copy has the set
  // open.
  ImportRequest dryRun;
  dryRun.dryRun = true;
  EXPECT_EQ(Run(dryRun), kExitCannotReport);
  EXPECT_EQ(said, "coinwick: HOME: File Is In Use\n");
}

// Only an import that writes is backed up first: refused and empty ones, however many, leave
// the copies of earlier states where they are.
TEST_F(BatchImportTest, RefusedAndEmptyImportsMakeNoBackup) {
  ASSERT_EQ(Run({}), 0) << said;
  std::vector<std::string> backups = BackupsOf(session.program, "", "HOME");
  ASSERT_EQ(backups.size(), 1u);
  auto files = session.DataFiles();
  // The loop rewrites the statement itself, so it is taken out of both sides of the comparison.
  files.erase("bank.csv");
  // The statement again (every line taken before), an empty file, a malformed line; the last
  // run is the statement's.
  const std::string statements[] = {kCsv, "", "Date,Description,Amount\n31/02/2026,X,1\n"};
  for (int run = 0; run < 10; ++run) {
    // Counts down so that the order is 0, 2, 1, 0 and so on, and run 9 gives index 0, the full
    // statement, whose preview is checked after the loop.
    WriteFile("bank.csv", statements[(9 - run) % 3]);
    // The status is ignored on purpose, since some of these statements are refused; what matters
    // is that neither the backups nor the data files change.
    Run({});
    EXPECT_EQ(BackupsOf(session.program, "", "HOME"), backups) << run << ": " << said;
    auto after = session.DataFiles();
    after.erase("bank.csv");
    EXPECT_TRUE(after == files) << run;
  }
  // MYSTERY is still New, so this is not the case of nothing to import: the run goes through to
  // its closing line with 0 taken, and still makes no backup.
  EXPECT_EQ(printed,
            "Seen  01/12/26           -400.00 LANDLORD\n"
            "Seen  03/12/26             -1.50 BREAD\n"
            "New   05/12/26             -9.00 MYSTERY  (left out)\n"
            "New 1, Match 0, Seen 2, Year 0, Full 0\n"
            "Imported 0 New, Reconciled 0 Matched\n");
}

TEST_F(BatchImportTest, AnInterruptedSetIsMendedFirst) {
  // Marks the set as not closed properly. An import that may write mends it and carries on, where
  // a dry run refuses.
  WriteFile("HOME.LCK", "1");
  ASSERT_EQ(Run({}), 0) << said;
  EXPECT_NE(printed.find("Imported 1 New"), std::string::npos);
}

// The real program, as a script runs it.
TEST_F(BatchImportTest, UndoTakesTheLastImportBackAndSaysWhat) {
  std::string before = Saved();
  ImportRequest undo;
  undo.undo = true;
  // With no import recorded there is nothing to undo, which is status 1 and not a usage error.
  EXPECT_EQ(Run(undo), 1);
  EXPECT_EQ(said, "coinwick: HOME: No Import Into This Account To Undo\n");
  ASSERT_EQ(Run({}), 0) << said;
  ImportRequest dryRun = undo;
  dryRun.dryRun = true;
  auto files = session.DataFiles();
  ASSERT_EQ(Run(dryRun), 0) << said;
  // Undo treats the two kinds of line differently: an entry the import added is removed, while one
  // it only matched stays and loses its mark. That is why the second line shows the ledger's Rent
  // and not the bank's LANDLORD.
  EXPECT_EQ(printed,
            "Remove       03/12/26 FOOD        -1.50 BREAD\n"
            "Unreconcile  01/12/26 RENT      -400.00 Rent\n");
  EXPECT_EQ(session.DataFiles(), files);
  ASSERT_EQ(Run(undo), 0) << said;
  // From -301.50, taking back 1.50 and 400.00 gives the 100.00 that the account began with.
  EXPECT_EQ(printed,
            "Remove       03/12/26 FOOD        -1.50 BREAD\n"
            "Unreconcile  01/12/26 RENT      -400.00 Rent\n"
            "Removed 1, Unreconciled 1, reconciled balance 100.00\n");
  EXPECT_EQ(Saved(), before);
  EXPECT_EQ(session.ReadFile("HOME.LCK"), "");
  // One copy was made before the import and one before the undo; the dry run between them and the
  // refused undo made none.
  EXPECT_EQ(BackupsOf(session.program, "", "HOME").size(), 2u);
  // The statement imports as it did the first time.
  ASSERT_EQ(Run({}), 0) << said;
  EXPECT_NE(printed.find("Imported 1 New, Reconciled 1 Matched\n"), std::string::npos) << printed;
}

TEST_F(BatchImportTest, UndoIsRefusedNamingTheEntryChangedSince) {
  ASSERT_EQ(Run({}), 0) << said;
  Program& program = session.program;
  ASSERT_EQ(LoadAccountsFile(session.ReadFile("HOME.CW"), program.data, LoadMode::Open),
            LoadStatus::Loaded);
  ASSERT_TRUE(OpenLedgerFiles(program, "HOME"));
  // Writes the matched entry back with a blank mark, as if it had been unreconciled by hand after
  // the import. The BREAD entry is unchanged and could be removed, but undo is all or nothing, so
  // the files must stay exactly as they are.
  ASSERT_TRUE(WriteEntryAt(program, 1, {"011226", "RENT", " ", "Rent", -400}));
  CloseLedgerFiles(program);
  ResetDataSet(program);
  auto files = session.DataFiles();
  ImportRequest undo;
  undo.undo = true;
  EXPECT_EQ(Run(undo), 1);
  EXPECT_EQ(said, "coinwick: HOME: Cannot Undo: 01/12/26 Rent Was Unreconciled\n");
  EXPECT_EQ(printed, "");
  EXPECT_EQ(session.DataFiles(), files);
}

TEST_F(BatchImportTest, TheCommandLineRunsIt) {
  // Runs the built program through the shell with the names in lower case, which it must accept
  // for HOME and HO. The statement is a bare file name, so the process's current directory has to
  // be the session's.
  std::string command = std::string(COINWICK_BINARY) + " import home ho bank.csv --dry-run 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  int status = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
  EXPECT_NE(output.find("New 2, Match 1, Seen 0, Year 0, Full 0\n"), std::string::npos) << output;
  // An import without a file and an undo with one are both usage errors, status 2, found from the
  // arguments alone.
  for (const char* wrong : {" import HOME HO", " import HOME HO bank.csv --undo"}) {
    std::string line = std::string(COINWICK_BINARY) + wrong + " >/dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(line.c_str())), 2) << wrong;
  }
}

}  // namespace
}  // namespace cw::test
