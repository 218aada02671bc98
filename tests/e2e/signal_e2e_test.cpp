// A termination or a hang-up of the real program on a screen that has just confirmed
// changes: after reopening, everything confirmed is there and the files agree.
#include <gtest/gtest.h>

#include <csignal>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <thread>

#include "dataset/open_close.h"
#include "e2e/e2e_steps.h"
#include "e2e/tmux_pane.h"
#include "files/ledger_store.h"
#include "harness/session.h"

namespace cw::test {
namespace {

// Two empty accounts (BK and SV) and two types, in the year from April 1989.
void WriteBooks(const std::filesystem::path& dir) {
  // The records are made directly, without the screens, so that each test starts from the same
  // known books.
  WriteDataSetFiles(dir, "BOOKS", "200689", [](DataSet& data) {
    data.YearStartMonth = 4;
    data.YearStartYear = 89;
    data.Year = DeriveFinancialYear(4, 89);
    data.AccountCount = 2;
    // The account opens at 100 and its balance is 100 too, as it has no entries yet. The number
    // and the name are padded with spaces.
    data.Accounts[1] = {"111                 ", "Bank                ", "BK", 0, 0, 100, 100, 0, 0};
    data.Accounts[2] = {"222                 ", "Savings             ", "SV", 0, 0, 0, 0, 0, 0};
    data.TypeCount = 2;
    data.Types[1] = {"FOOD", "Food"};
    data.Types[2] = {"TRAN", "Transfers"};
  });
}

// The program started on 20/06/89 with BOOKS open, at the main menu.
void OpenBooks(TmuxPane& pane) {
  // The order matters: the pane has to exist before its folder can be filled, and the files must
  // be there before the program is asked to open them.
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, "200689"));
  WriteBooks(pane.dir());
  ASSERT_NO_FATAL_FAILURE(ChooseOpenFile(pane, "BOOKS"));
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
}

// An empty string presses Enter alone, which leaves that field as it is.
void TypeAndEnter(TmuxPane& pane, const std::vector<std::string>& fields) {
  for (const auto& field : fields) {
    if (!field.empty()) pane.Literal(field);
    pane.Keys("Enter");
  }
}

// The screen shows a line as it is typed, before its Enter is read; a kill must come only
// once the program has had the time to save it, which the file then shows.
void WaitForSaved(TmuxPane& pane, const std::string& text) {
  // Looks about every 10 milliseconds for some ten seconds. The file is opened anew each time, and
  // one that is missing or half written simply leads to another try.
  for (int tries = 0; tries < 1000; ++tries) {
    std::ifstream in(pane.dir() / "BOOKS.CW", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.find(text) != std::string::npos) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // This does not stop the caller; the loop over the cases notices it through HasFailure.
  ADD_FAILURE() << "\"" << text << "\" never saved";
}

void EndWith(TmuxPane& pane, const char* signal) {
  int pid = pane.ProgramPid();
  // A pid of 0 would send the signal to the test's own process group.
  ASSERT_GT(pid, 0);
  ASSERT_EQ(std::system(("kill -" + std::string(signal) + " " + std::to_string(pid)).c_str()), 0);
  ASSERT_TRUE(pane.WaitUntilEnded()) << signal;
  std::string name = signal;
  // Every name other than TERM and KILL is taken as HUP, so a further signal has to be added here
  // first.
  int number = name == "TERM" ? SIGTERM : name == "KILL" ? SIGKILL : SIGHUP;
  // The status follows the shells' rule of 128 plus the signal number: 143 for TERM, 129 for HUP
  // and 137 for KILL.
  EXPECT_EQ(pane.ExitStatus(), 128 + number) << signal << ": " << pane.Stderr();
}

// BOOKS opened again from the pane's folder; `check` looks at it, after the counts and
// balances have been checked against the records.
void Reopened(const std::filesystem::path& dir, const std::function<void(Program&)>& check) {
  // The files are read back by a second program object inside the test itself, after the one in
  // the pane has ended.
  Session reader;
  Program& p = reader.program;
  p.DataPath = dir.string() + "/";
  // The keys are queued first; OpenDataSetFiles reads them when Run calls it.
  reader.Type("BOOKS").Press(K::Enter);
  ASSERT_TRUE(reader.Run([](Program& program) { ASSERT_TRUE(OpenDataSetFiles(program)); }));
  for (int a = 1; a <= p.data.AccountCount; ++a) {
    // Works the balance out afresh from the opening one, adding only the entries that are marked
    // as reconciled, and so shows whether the accounts file and the ledger agree.
    double balance = p.data.Accounts[a].openingBalance;
    for (int position = 1; position <= p.data.entryCount[a]; ++position) {
      LedgerEntryView e = ReadReportEntry(p, a, position);
      EXPECT_FALSE(e.date.empty()) << "account " << a << " position " << position;
      if (IsReconciledMark(e.mark)) balance += e.amount;
    }
    // Both sides are rounded to whole hundredths, because sums of doubles such as 57.5 can differ
    // in their last bits.
    EXPECT_EQ(std::llround(balance * 100), std::llround(p.data.Accounts[a].balance * 100)) << a;
  }
  check(p);
}

const char* const kSignals[] = {"TERM", "HUP"};

TEST(EndToEnd, ASignalKeepsTheEntryAndTransferJustConfirmedOnTheManualScreen) {
  for (const char* signal : kSignals) {
    TmuxPane pane;
    OpenBooks(pane);
    pane.Literal("3");
    ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
    pane.Literal("3");
    ASSERT_TRUE(pane.WaitFor("Press Enter To Select Account Or Esc To Cancel"));
    pane.Keys("Enter");
    ASSERT_TRUE(pane.WaitFor("[PgDn] Move Down Page"));
    TypeAndEnter(pane, {"150689", "food", "*", "Milk", "2.5"});
    ASSERT_TRUE(pane.WaitFor("Milk"));
    // The transfer has no description to type: the destination chosen below supplies it.
    TypeAndEnter(pane, {"160689", "tran", "*", "40"});
    ASSERT_TRUE(pane.WaitFor("Press Enter To Select Destination Account"));
    pane.Keys("Down");
    pane.Keys("Enter");
    ASSERT_TRUE(pane.WaitFor("Transfer To Account SV"));
    // The signal is sent as soon as the transfer shows in the list, with the screen still open.
    EndWith(pane, signal);
    Reopened(pane.dir(), [&](Program& p) {
      // BK has the purchase and its side of the transfer, and SV has the other side. One count
      // without the other would mean half a transfer.
      EXPECT_EQ(p.data.entryCount[1], 2) << signal;
      EXPECT_EQ(p.data.entryCount[2], 1) << signal;
      EXPECT_EQ(ReadReportEntry(p, 1, 1).description, "Milk") << signal;
      EXPECT_EQ(ReadReportEntry(p, 1, 2).description, "Transfer To Account SV") << signal;
      EXPECT_EQ(ReadReportEntry(p, 2, 1).description, "Transfer From Account BK") << signal;
      // Both entries are marked "*", so both count towards the balance: 100 - 2.5 - 40 = 57.5.
      EXPECT_DOUBLE_EQ(p.data.Accounts[1].balance, 100 - 2.5 - 40) << signal;
      EXPECT_DOUBLE_EQ(p.data.Accounts[2].balance, 40) << signal;
    });
  }
}

// A kill -9 as well: each confirmed line is on disk before the screen reads the next key.
TEST(EndToEnd, ASignalKeepsWhatTheSetUpScreensConfirmed) {
  // Each case has two halves: work runs in the pane from the main menu up to a confirmed change,
  // and check looks at the books after they have been reopened.
  struct Case {
    const char* what;
    std::function<void(TmuxPane&)> work;
    std::function<void(Program&)> check;
  } cases[] = {
      {"regular transactions",
       [](TmuxPane& pane) {
         pane.Literal("3");
         ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
         pane.Literal("2");
         ASSERT_TRUE(pane.WaitFor("Coinwick Add/Amend Regular Transactions"));
         TypeAndEnter(pane, {"010789", "311289", "food", "m", "", "bk", "Paper", "12"});
         ASSERT_TRUE(pane.WaitFor("Paper"));
         WaitForSaved(pane, "Paper");
       },
       [](Program& p) {
         ASSERT_EQ(p.data.RegularCount, 1);
         // RegularOrder gives the storage slot of the first line in the list, so the record is
         // reached through it and not by its position.
         EXPECT_EQ(p.data.Regulars[p.data.RegularOrder[1]].description, "Paper");
       }},
      {"types",
       [](TmuxPane& pane) {
         pane.Literal("3");
         ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
         pane.Literal("1");
         ASSERT_TRUE(pane.WaitFor("Coinwick Add/Amend Transaction Types"));
         // End moves to the end of the list, so that GIFT is added as a new line and does not
         // replace FOOD.
         pane.Keys("End");
         TypeAndEnter(pane, {"GIFT", "Presents"});
         ASSERT_TRUE(pane.WaitFor("Presents"));
         WaitForSaved(pane, "Presents");
       },
       [](Program& p) {
         ASSERT_EQ(p.data.TypeCount, 3);
         // GIFT was typed last but belongs between FOOD and TRAN, hence position 2.
         EXPECT_EQ(p.data.Types[2].code, "GIFT") << "saved in code order";
         EXPECT_EQ(p.data.Types[2].description, "Presents");
       }},
      {"budget",
       [](TmuxPane& pane) {
         pane.Literal("3");
         ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
         pane.Literal("4");
         ASSERT_TRUE(pane.WaitFor("Coinwick Add/Amend Budget"));
         TypeAndEnter(pane, {"food", "**"});
         for (int month = 1; month <= 12; ++month) TypeAndEnter(pane, {"7"});
         // Twelve months of 7 make 84.
         ASSERT_TRUE(pane.WaitFor("   7║    84║"));  // the line's total
         // The starting books hold no "**", so a line with just that can only come from the new
         // budget line.
         WaitForSaved(pane, "\r\n**\r\n");
       },
       [](Program& p) {
         ASSERT_EQ(p.data.BudgetCount, 1);
         EXPECT_EQ(p.data.Budget[p.data.BudgetOrder[1]].typeCode, "FOOD");
         EXPECT_EQ(p.data.Budget[p.data.BudgetOrder[1]].amounts[12], 7);
       }},
      {"accounts",
       [](TmuxPane& pane) {
         pane.Literal("2");
         ASSERT_TRUE(pane.WaitFor("Coinwick Set Up Menu"));
         pane.Literal("2");
         ASSERT_TRUE(pane.WaitFor("Coinwick Add Account"));
         TypeAndEnter(pane, {"333", "Cash", "CA"});
         pane.Keys("Escape");
         ASSERT_TRUE(pane.WaitFor("Please Confirm To Save Account Details (Y/N)?"));
         pane.Literal("y");
         ASSERT_TRUE(pane.WaitFor("Coinwick Set Up Menu"));
         pane.Literal("2");  // the signal comes while the next account is being typed
         ASSERT_TRUE(pane.WaitFor("Coinwick Add Account"));
         // The account is left unfinished: 444 must not be saved, and the count after reopening is
         // 3, not 4.
         pane.Literal("444");
       },
       [](Program& p) {
         ASSERT_EQ(p.data.AccountCount, 3);
         EXPECT_EQ(p.data.Accounts[3].code, "CA");
       }},
  };
  for (const auto& c : cases) {
    // KILL cannot be caught, so the program has no chance to save at the end, and the case passes
    // only if the change was already on disk.
    for (const char* signal : {"TERM", "HUP", "KILL"}) {
      TmuxPane pane;
      OpenBooks(pane);
      c.work(pane);
      EndWith(pane, signal);
      Reopened(pane.dir(), c.check);
      // Stops at the first combination that fails and names it, as the checks inside the helpers
      // do not say which case they ran for.
      if (HasFailure()) FAIL() << c.what << " " << signal;
    }
  }
}

}  // namespace
}  // namespace cw::test
