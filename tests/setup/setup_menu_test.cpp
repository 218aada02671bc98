/*
 * Drives the set-up and transactions menus with queued keys and checks the data set they leave. A
 * test queues its whole key script on a Session before it runs the menu, so the order of the keys
 * is the scenario. Two tests go on to reload the accounts file, which shows that what was typed
 * reached the disk.
 */
#include <gtest/gtest.h>

#include "files/accounts_file.h"
#include "files/ledger_store.h"
#include "model/type_table.h"
#include "setup_fixtures.h"
#include "shell/menus.h"

namespace cw::test {
namespace {

TEST(SetUpMenu, RunsTheSetUpScreensWhileADataSetIsOpen) {
  Session s;
  OpenHome(s);
  ASSERT_TRUE(CreateLedgerFiles(s.program, "HOME"));
  s.Type("2").Type("\r").Type("Bank\r").Type("bk\r").Press(K::Esc).Type("Y");         // add
  // Two Downs pass the number and the name, so the code is typed alone and the name is left as No
  // Name.
  s.Type("2").Press(K::Down, 2).Type("ca\r").Press(K::Esc).Type("Y");                 // add
  s.Type("3").Press(K::Enter).Press(K::Down, 7).Type("5\r").Press(K::Esc).Type("Y");  // amend
  // Down picks the second account: its note must follow it from slot 2 to slot 1 once Bank is
  // deleted.
  s.Type("5").Press(K::Down).Press(K::Enter).Type("note\r").Press(K::Esc).Type("Y");  // memo
  s.Type("6").Type("pw\r");                                                           // password
  s.Type("4").Press(K::Enter).Type("Y");                                              // delete Bank
  s.Type("0");
  ASSERT_TRUE(s.Run(SetUpMenu));
  const DataSet& data = s.program.data;
  EXPECT_EQ(data.AccountCount, 1);
  EXPECT_EQ(data.Accounts[1].code, "CA");
  EXPECT_EQ(data.Accounts[1].name, FitText("No Name", 20));
  EXPECT_EQ(data.memo[1][1], "note");
  EXPECT_EQ(data.FilePassword, "pw");
  // Delete Account saved the file: what it holds reopens as the screens left it.
  DataSet reopened;
  ASSERT_EQ(LoadAccountsFile(s.ReadFile("HOME.CW"), reopened, LoadMode::Open), LoadStatus::Loaded);
  EXPECT_EQ(reopened.AccountCount, 1);
  EXPECT_EQ(reopened.Accounts[1].code, "CA");
  EXPECT_EQ(reopened.Accounts[1].name, data.Accounts[1].name);
  EXPECT_EQ(reopened.memo[1][1], "note");
  EXPECT_EQ(reopened.FilePassword, "pw");
}

TEST(TransactionsMenu, TypesTypedInTheEditorSurviveASaveAndReopen) {
  Session s;
  OpenHome(s);
  s.Type("1").Type("rent\r").Type("Flat\r").Type("car\r").Type("Fuel\r").Press(K::Esc);
  s.Type("0");
  ASSERT_TRUE(s.Run(TransactionsMenu));
  ASSERT_TRUE(WriteAccountsFile(s.program, (s.dir() / "HOME.CW").string(), "221226"));
  DataSet reopened;
  ASSERT_EQ(LoadAccountsFile(s.ReadFile("HOME.CW"), reopened, LoadMode::Open), LoadStatus::Loaded);
  ASSERT_EQ(reopened.TypeCount, 2);
  // CAR was typed second but comes first, because leaving the editor sorts the types.
  EXPECT_EQ(reopened.Types[1].code, "CAR");
  EXPECT_EQ(reopened.Types[1].description, "Fuel");
  EXPECT_EQ(reopened.Types[2].code, "RENT");
  EXPECT_EQ(FindType(reopened, "RENT"), 2);
}

TEST(SetUpMenu, OffersNothingButCreateWhileNoDataSetIsOpen) {
  Session s;
  s.program.WorkingDate = "221226";
  // These choices opened screens in the first test; here they pass silently, without a beep, until
  // 0 leaves.
  s.Type("2").Type("5").Type("6").Type("0");
  ASSERT_TRUE(s.Run(SetUpMenu));
  EXPECT_EQ(s.program.data.AccountCount, 0);
  EXPECT_EQ(s.Beeps(), 0);

  Session t;
  t.program.WorkingDate = "221226";
  t.Type("1").Type("0");
  ASSERT_TRUE(t.Run(TransactionsMenu));
  EXPECT_NE(t.Row(3).find("Transactions Menu"), std::string::npos);
}

}  // namespace
}  // namespace cw::test
