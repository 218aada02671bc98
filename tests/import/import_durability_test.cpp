// An import is one change: killed before any of its writes, the data set opens with the
// whole import there (entries, marks, balance and the kept keys) or none of it.
#include <gtest/gtest.h>

#include "files/books_reader.h"
#include "files/kept_imports.h"
#include "import/apply_import.h"
#include "import/import_fixture.h"
#include "import/undo_import.h"
#include "ledger/durable_change_fixture.h"

namespace cw::test {
namespace {

class ImportDurability : public DurableChangeTest {
 protected:
  void ImportInto(int account, const Statement& statement, const std::string& statuses) {
    s.Type("BOOKS").Press(K::Enter);
    ASSERT_TRUE(s.Run([](Program& program) { ASSERT_TRUE(OpenDataSetFiles(program)); }));
    ImportFileRead kept = LoadKeptImports(p);
    ASSERT_TRUE(kept.ok);
    ImportPlan plan =
        BuildImportPlan(ReadBooks(p), account, statement, kept.state.accounts[account]);
    ASSERT_EQ(Statuses(plan), statuses);
    ASSERT_TRUE(ApplyImportPlan(p, plan, kept.state).done);
  }
  void ImportIntoFirstAccount(const Statement& statement) {
    ImportInto(1, statement, "Match New New");
  }
  void UndoInAccount(int account) {
    s.Type("BOOKS").Press(K::Enter);
    ASSERT_TRUE(s.Run([](Program& program) { ASSERT_TRUE(OpenDataSetFiles(program)); }));
    ImportFileRead kept = LoadKeptImports(p);
    ASSERT_TRUE(kept.ok);
    UndoOutcome outcome = UndoLastImport(p, account, kept.state);
    ASSERT_TRUE(outcome.done) << outcome.refusal.Text();
  }
  void Close() { SaveAndCloseDataSet(p); }
  // `change` killed before each of its writes in turn, then the open that mends it killed
  // before each of its own: every time the set then opens as before or as after the change,
  // which is returned.
  std::string ExpectWholeWhenItsOpenIsKilledToo(const std::function<void()>& change) {
    const char* const names[] = {"BOOKS.CW", "BOOKS.TRN", "BOOKS.PTR", "BOOKS.IMP", "BOOKS.LCK"};
    auto open = [this] {
      s.Type("BOOKS").Press(K::Enter);
      ASSERT_TRUE(s.Run([](Program& program) { ASSERT_TRUE(OpenDataSetFiles(program)); }));
    };
    std::string before = OpenedState();
    EXPECT_TRUE(RunKilledAt(0, change));
    std::string after = OpenedState();
    EXPECT_NE(before, after);
    for (int dying = 1; dying < 200; ++dying) {
      Restore();
      if (RunKilledAt(dying, change)) break;
      std::map<std::string, std::string> left;
      for (const char* name : names)
        if (fs::exists(s.dir() / name)) left[name] = s.ReadFile(name);
      for (int opening = 1; opening < 200; ++opening) {
        for (const char* name : names) fs::remove(s.dir() / name);
        for (const auto& [name, bytes] : left)
          std::ofstream(s.dir() / name, std::ios::binary) << bytes;
        bool opened = RunKilledAt(opening, open);
        std::string state = OpenedState();
        EXPECT_TRUE(state == before || state == after)
            << "killed before write " << dying << ", its open before write " << opening << ":\n"
            << state;
        if (opened) break;
      }
    }
    return after;
  }
  // Account 1 holds 20/01, 05/01 and 10/01: the new 07/01 goes after 05/01, 15/01 after 10/01.
  const Statement statement_ = StatementOf({{"060126", -400, "RENT PAYMENT", "R1"},
                                            {"210126", -4.5, "APPLES", "R2"},
                                            {"220126", -7, "Cheese", "R3"}});
  const Statement reordering_ = StatementOf({{"060126", -400, "RENT PAYMENT", "R1"},
                                             {"070126", -4.5, "APPLES", "R2"},
                                             {"150126", -7, "Cheese", "R3"}});
};

TEST_F(ImportDurability, WholeOrAbsentAtEveryWrite) {
  ExpectWholeAtEveryWrite([this] { ImportIntoFirstAccount(statement_); });
}

TEST_F(ImportDurability, TheDateOrderIsTheOldOrTheNewAtEveryWrite) {
  ExpectWholeAtEveryWrite([this] { ImportIntoFirstAccount(reordering_); });
  std::string state = OpenedState();
  EXPECT_NE(
      state.find(
          " 050126|RENT|*|Rent|-400\n 070126|FOOD|*|APPLES|-4.5\n 100126|FOOD|*|Apples|-2.25\n"
          " 150126|FOOD|*|Cheese|-7\n"),
      std::string::npos)
      << state;
}

// An open that finishes an import puts its entries in date order as the import would have;
// killed at any of its own writes, the next open still gives the old order or the new one.
// Account 1 is out of date order (20/01, 05/01, 10/01): placed again, the 05/01 and 10/01
// that end its new order would move before 20/01.
TEST_F(ImportDurability, AnOpenFinishingAnImportIsWholeAtEveryWriteToo) {
  WriteAndClose();
  const Statement early =
      StatementOf({{"010126", -1, "CHEESE", "P1"}, {"020126", -2, "APPLES", "P2"}});
  std::string after = ExpectWholeWhenItsOpenIsKilledToo([&] { ImportInto(1, early, "New New"); });
  EXPECT_NE(
      after.find(" 010126|FOOD|*|CHEESE|-1\n 020126|FOOD|*|APPLES|-2\n 200126|FOOD|*|Cheese|-3\n"
                 " 050126|RENT||Rent|-400\n 100126|FOOD|*|Apples|-2.25\n"),
      std::string::npos)
      << after;
}

TEST_F(ImportDurability, AnOpenFinishingAnUndoIsWholeAtEveryWriteToo) {
  WriteAndClose();
  ImportIntoFirstAccount(reordering_);
  Close();
  KeepFiles();
  ExpectWholeWhenItsOpenIsKilledToo([this] { UndoInAccount(1); });
}

TEST_F(ImportDurability, AnUndoIsWholeOrAbsentAtEveryWrite) {
  WriteAndClose();
  std::string beforeImport = OpenedState();
  ImportIntoFirstAccount(reordering_);
  Close();
  KeepFiles();
  ExpectWholeAtEveryWriteOfKept([this] { UndoInAccount(1); });
  std::string undone = OpenedState();
  EXPECT_EQ(undone.substr(0, undone.find("imports\n")), beforeImport) << undone;
}

TEST_F(ImportDurability, TheLastImportMovesWithItsAccountWhenAnEarlierOneIsDeleted) {
  WriteAndClose();
  const Statement bread =
      StatementOf({{"020126", -1.5, "BREAD", "B1"}, {"040126", -2, "Bread", "B2"}});
  ImportInto(2, bread, "Match New");
  Close();
  DeleteFirstAccount();
  Close();
  UndoInAccount(1);
  EXPECT_EQ(p.data.entryCount[1], 1);
  Close();
  ImportInto(1, bread, "Match New");
}

TEST_F(ImportDurability, ASecondImportAfterAKillTakesNothingTwice) {
  WriteAndClose();
  for (int dying = 1; dying < 60; ++dying) {
    Restore();
    bool finished = RunKilledAt(dying, [this] { ImportIntoFirstAccount(statement_); });
    s.Type("BOOKS").Press(K::Enter);
    ASSERT_TRUE(s.Run([](Program& program) { ASSERT_TRUE(OpenDataSetFiles(program)); }));
    ImportFileRead kept = LoadKeptImports(p);
    ASSERT_TRUE(kept.ok) << kept.message;
    ImportPlan plan = BuildImportPlan(ReadBooks(p), 1, statement_, kept.state.accounts[1]);
    std::string statuses = Statuses(plan);
    EXPECT_TRUE(statuses == "Seen Seen Seen" || statuses == "Match New New")
        << "killed before write " << dying << ": " << statuses;
    ASSERT_TRUE(ApplyImportPlan(p, plan, kept.state).done);
    EXPECT_EQ(p.data.entryCount[1], 5) << "killed before write " << dying;
    CloseLedgerFiles(p);
    UnlockDataSet(p);
    ResetDataSet(p);
    if (finished) break;
  }
}

}  // namespace
}  // namespace cw::test
