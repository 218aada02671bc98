// An import is one change: killed before any of its writes, the data set opens with the
// whole import there (entries, marks, balance and the kept keys) or none of it.
#include <gtest/gtest.h>

#include "files/kept_imports.h"
#include "import/apply_import.h"
#include "import/import_fixture.h"
#include "ledger/durable_change_fixture.h"

namespace cw::test {
namespace {

class ImportDurability : public DurableChangeTest {
 protected:
  void ImportIntoFirstAccount(const Statement& statement) {
    s.Type("BOOKS").Press(K::Enter);
    ASSERT_TRUE(s.Run([](Program& program) { ASSERT_TRUE(OpenDataSetFiles(program)); }));
    ImportFileRead kept = LoadKeptImports(p);
    ASSERT_TRUE(kept.ok);
    ImportPlan plan = BuildImportPlan(p, 1, statement, kept.state.accounts[1]);
    ASSERT_EQ(Statuses(plan), "Match New New");
    ASSERT_TRUE(ApplyImportPlan(p, plan, kept.state).done);
  }
  const Statement statement_ = StatementOf({{"060126", -400, "RENT PAYMENT", "R1"},
                                            {"210126", -4.5, "APPLES", "R2"},
                                            {"220126", -7, "Cheese", "R3"}});
};

TEST_F(ImportDurability, WholeOrAbsentAtEveryWrite) {
  ExpectWholeAtEveryWrite([this] { ImportIntoFirstAccount(statement_); });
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
    ImportPlan plan = BuildImportPlan(p, 1, statement_, kept.state.accounts[1]);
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
