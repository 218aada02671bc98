// Kill tests of a change: the process is killed before each write of the change in turn
// (ledger records, slot order, each step of a file's save), and the data set then opens
// with the change wholly there or wholly absent.
#pragma once
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "dataset/open_close.h"
#include "files/accounts_file.h"
#include "ledger/ledger_screen_fixture.h"
#include "reconcile/batch_reconcile.h"
#include "setup/delete_account.h"
#include "shell/menus.h"
#include "shell/open_data_set.h"
#include "shell/startup.h"

namespace cw::test {

namespace fs = std::filesystem;

inline constexpr int kFinished = 3;
inline const char* const kFiles[] = {"BOOKS.CW", "BOOKS.TRN", "BOOKS.PTR"};
// Kept beside the set once a statement has been imported.
inline const char* const kKeptImports = "BOOKS.IMP";

// What a user can see of the data set: every account's entries in display order, its
// count and balance, and the date line; checked to agree with the records on the way.
inline std::string State(Program& p) {
  std::ostringstream out;
  out << "date " << p.data.LastUpdateDate << "\n";
  for (int a = 1; a <= p.data.AccountCount; ++a) {
    double balance = p.data.Accounts[a].openingBalance;
    out << "account " << a << " count " << p.data.entryCount[a] << "\n";
    for (int position = 1; position <= p.data.entryCount[a]; ++position) {
      LedgerEntryView e = ReadReportEntry(p, a, position);
      EXPECT_FALSE(e.date.empty()) << "account " << a << " position " << position;
      if (IsReconciledMark(e.mark)) balance += e.amount;
      out << " " << e.date << "|" << e.type << "|" << e.mark << "|" << e.description << "|"
          << e.amount << "\n";
    }
    EXPECT_EQ(std::llround(balance * 100), std::llround(p.data.Accounts[a].balance * 100))
        << "account " << a;
    for (int position = p.data.entryCount[a] + 1; position <= kEntriesPerAccount; ++position) {
      const std::uint8_t* slot = p.ledger.index.Record(RecordNumber(a, position));
      LedgerEntry e;
      DecodeEntry(p.ledger.entries.Record(RecordNumber(a, slot[0] | (slot[1] << 8))), e);
      EXPECT_TRUE(e.date.empty() && e.description.empty() && e.amount == 0)
          << "free position " << position << " of account " << a;
    }
    out << " balance " << std::llround(p.data.Accounts[a].balance * 100) << "\n";
  }
  return out.str();
}

class DurableChangeTest : public ::testing::Test, public LedgerBooks {
 protected:
  DurableChangeTest() {
    p.data.LastUpdateDate = "221226";
    Prefill(1, {{"200126", "FOOD", "*", "Cheese", -3},
                {"050126", "RENT", " ", "Rent", -400},
                {"100126", "FOOD", "*", "Apples", -2.25}});
    Prefill(2, {{"020126", "FOOD", "*", "Bread", -1.5}});
  }

  // The data set as it stands written to disk and closed; its bytes kept for each run.
  void WriteAndClose() {
    EXPECT_TRUE(WriteAccountsFile(p, "BOOKS.CW", p.data.LastUpdateDate));
    CloseLedgerFiles(p);
    ResetDataSet(p);
    KeepFiles();
  }

  // The files as they stand kept for each run.
  void KeepFiles() {
    for (const char* name : kFiles) original_[name] = s.ReadFile(name);
    if (fs::exists(s.dir() / kKeptImports)) original_[kKeptImports] = s.ReadFile(kKeptImports);
  }

  void Restore() {
    fs::remove(s.dir() / kKeptImports);
    for (const auto& [name, bytes] : original_)
      std::ofstream(s.dir() / name, std::ios::binary) << bytes;
    std::ofstream(s.dir() / "BOOKS.LCK", std::ios::binary | std::ios::trunc);
    fs::remove_all(s.dir() / ".coinwick-backup");
  }

  // Opens the data set as it is on disk, without posting, and describes it.
  std::string OpenedState() {
    s.Type("BOOKS").Press(K::Enter);
    EXPECT_TRUE(s.Run([](Program& program) { EXPECT_TRUE(OpenDataSetFiles(program)); }));
    std::string state = State(p);
    if (fs::exists(s.dir() / kKeptImports)) state += "imports\n" + s.ReadFile(kKeptImports);
    CloseLedgerFiles(p);
    UnlockDataSet(p);
    ResetDataSet(p);
    return state;
  }

  // Runs `change` in a child that dies before write number `dying` (counted from 1 over
  // every save step and ledger write); true when the change finished first.
  bool RunKilledAt(int dying, const std::function<void()>& change) {
    pid_t child = fork();
    if (child == 0) {
      int steps = 0;
      p.saveFault = [&steps, dying](SaveStep) {
        if (++steps == dying) _exit(0);
        return 0;
      };
      change();
      _exit(kFinished);
    }
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status));
    return WEXITSTATUS(status) == kFinished;
  }

  // The change at every kill point in turn: each time the set opens as before or as after.
  void ExpectWholeAtEveryWrite(const std::function<void()>& change) {
    WriteAndClose();
    ExpectWholeAtEveryWriteOfKept(change);
  }

  // The same from the files KeepFiles kept.
  void ExpectWholeAtEveryWriteOfKept(const std::function<void()>& change) {
    std::string before = OpenedState();
    ASSERT_TRUE(RunKilledAt(0, change));
    std::string after = OpenedState();
    ASSERT_NE(before, after);
    int kills = 0;
    for (int dying = 1; dying < 200; ++dying) {
      Restore();
      bool finished = RunKilledAt(dying, change);
      std::string state = OpenedState();
      EXPECT_TRUE(state == before || state == after)
          << "killed before write " << dying << ":\n" << state;
      if (finished) break;
      ++kills;
    }
    EXPECT_GE(kills, 5);  // the ledger writes and the five steps of the save at least
  }

  // On the manual transactions screen of account 1.
  void OnScreen(const std::function<void()>& keys) {
    s.Type("BOOKS").Press(K::Enter);
    ASSERT_TRUE(s.Run(OpenDataSet));
    Open(1);
    keys();
    s.Press(K::Esc);
    ASSERT_TRUE(RunScreen());
  }

  // Runs `operation` as the program does: a signal's ending ends it as Close File would.
  bool RunEndingOnASignal(void (*operation)(Program&)) {
    return s.Run([operation](Program& program) {
      try {
        operation(program);
      } catch (const ProgramEnding&) {
        EndProgramNow(program);
      }
    });
  }

  // A third account, whose regions move down when the first account is deleted.
  void AddCash() {
    SetAccount(3, "Cash", "", "CA", 10);
    p.data.AccountCount = 3;
    Prefill(3, {{"030126", "FOOD", "*", "Pears", -4}, {"040126", "RENT", " ", "Room", -5}});
  }
  void DeleteFirstAccount() {
    s.Type("BOOKS").Press(K::Enter);
    ASSERT_TRUE(s.Run(OpenDataSet));
    s.Press(K::Enter).Type("Y");
    ASSERT_TRUE(s.Run(DeleteAccount));
  }

  std::map<std::string, std::string> original_;
};

}  // namespace cw::test
