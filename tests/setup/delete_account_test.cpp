/*
 * Deletes accounts through DeleteAccount and checks that three stores stay in step: the data set
 * in memory, the ledger files HOME.TRN and HOME.PTR, and the accounts file HOME.CW. Each account
 * owns the ledger region with its own slot number, so removing one must shift every later account
 * and its regions down together. The tests compare raw file bytes before and after, then check
 * that refusing or cancelling changes nothing.
 */
#include "setup/delete_account.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "files/accounts_file.h"
#include "files/ledger_store.h"
#include "setup_fixtures.h"

namespace cw::test {
namespace {

// An account's region is 23,000 bytes of entries and 1,000 bytes of index. These sizes must agree
// with the ledger files, or ReadRegions would cut across two accounts.
constexpr std::size_t kRegionEntryBytes = 500 * 46, kRegionIndexBytes = 500 * 2;

// Element 0 is left empty so that a region's index equals its account number.
struct Regions {
  std::array<std::string, kMaxAccounts + 1> entries, index;
};

// Region k starts at (k - 1) times the region size, so account 2's entries start at byte 23,000.
// substr throws if a file ends before that start, so both files must already span all kMaxAccounts
// regions.
Regions ReadRegions(const Session& s) {
  std::string trn = s.ReadFile("HOME.TRN"), ptr = s.ReadFile("HOME.PTR");
  Regions r;
  for (std::size_t k = 1; k <= kMaxAccounts; ++k) {
    r.entries[k] = trn.substr((k - 1) * kRegionEntryBytes, kRegionEntryBytes);
    r.index[k] = ptr.substr((k - 1) * kRegionIndexBytes, kRegionIndexBytes);
  }
  return r;
}

// Bank, Cash and Card, account k with k + 1 entries (the first reconciled), a memo line
// and, for Cash, an index that is not in slot order.
void ThreeAccountsWithEntries(Session& s) {
  OpenHome(s);
  Program& p = s.program;
  // The files must exist before AppendEntry is used. A failed ASSERT leaves just this helper, and
  // the calling test carries on.
  ASSERT_TRUE(CreateLedgerFiles(p, "HOME"));
  const char* names[] = {"", "Bank", "Cash", "Card"};
  for (int k = 1; k <= 3; ++k) {
    AddTestAccount(s, names[k], std::string(1, "ABC"[k - 1]) + "K", 10.0 * k, 10.0 * k);
    p.data.memo[k][1] = std::string("Memo of ") + names[k];
    for (int j = 1; j <= k + 1; ++j)
      AppendEntry(p, k,
                  {"010190", "FOOD", j == 1 ? "*" : "", names[k] + std::to_string(j), 1.5 * j});
  }
  // Set on the last account alone, so the test can see the flag move down with it, or vanish when
  // that account is the one deleted.
  p.data.fullWarningGiven[3] = true;
  // The order is loaded, changed and saved for one account. Swapping two slots makes the index
  // differ from plain ascending order, so an index rebuilt instead of moved would be noticed.
  LoadSlotOrder(p, 2);
  std::swap(p.ledger.SlotOrder[1], p.ledger.SlotOrder[2]);
  SaveSlotOrder(p, 2);
}

TEST(DeleteAccount, TheAccountsAfterMoveDownInMemoryAndInBothFiles) {
  for (int deleted = 1; deleted <= 3; ++deleted) {
    Session s;
    ThreeAccountsWithEntries(s);
    // A full copy, needed because the deletion overwrites the slots that the checks compare
    // against.
    const DataSet before = s.program.data;
    Regions old = ReadRegions(s);
    s.Press(K::Down, deleted - 1).Press(K::Enter).Type("Y");
    ASSERT_TRUE(s.Run(DeleteAccount)) << deleted;
    const DataSet& data = s.program.data;
    ASSERT_EQ(data.AccountCount, 2) << deleted;
    Regions now = ReadRegions(s);
    for (int slot = 1; slot <= 2; ++slot) {
      // Slots before the deleted one keep their account and later ones take the next: deleting 2
      // leaves slot 1 from 1 and fills slot 2 from 3.
      int from = slot < deleted ? slot : slot + 1;
      EXPECT_EQ(data.Accounts[slot].code, before.Accounts[from].code) << deleted;
      EXPECT_EQ(data.Accounts[slot].name, before.Accounts[from].name) << deleted;
      EXPECT_EQ(data.Accounts[slot].balance, before.Accounts[from].balance) << deleted;
      EXPECT_EQ(data.entryCount[slot], before.entryCount[from]) << deleted;
      EXPECT_EQ(data.memo[slot], before.memo[from]) << deleted;
      EXPECT_EQ(data.fullWarningGiven[slot], before.fullWarningGiven[from]) << deleted;
      EXPECT_TRUE(now.entries[slot] == old.entries[from]) << deleted << " region " << slot;
      EXPECT_TRUE(now.index[slot] == old.index[from]) << deleted << " region " << slot;
    }
    EXPECT_EQ(data.Accounts[3].code, "");
    EXPECT_EQ(data.entryCount[3], 0);
    EXPECT_EQ(data.memo[3][1], "");
    EXPECT_FALSE(data.fullWarningGiven[3]);
    // Region 4 was never used: region 3 is now as empty as it.
    EXPECT_TRUE(now.entries[3] == old.entries[4]) << deleted;
    EXPECT_TRUE(now.index[3] == old.index[4]) << deleted;
  }
}

// The file is read back into a fresh DataSet, so these checks cannot be satisfied by what is still
// in memory.
TEST(DeleteAccount, TheAccountsFileIsSavedAtOnceWithTheDataSetStillOpen) {
  Session s;
  ThreeAccountsWithEntries(s);
  s.Press(K::Enter).Type("y");
  ASSERT_TRUE(s.Run(DeleteAccount));
  DataSet saved;
  ASSERT_EQ(LoadAccountsFile(s.ReadFile("HOME.CW"), saved, LoadMode::Open), LoadStatus::Loaded);
  EXPECT_EQ(saved.AccountCount, 2);
  EXPECT_EQ(saved.Accounts[1].code, "BK");
  EXPECT_EQ(saved.Accounts[2].code, "CK");
  EXPECT_EQ(saved.entryCount[1], 3);
  EXPECT_EQ(saved.entryCount[2], 4);
  // Card opened at 30 and has entries of 1.5, 3, 4.5 and 6. Just the reconciled first one counts
  // here: 30 + 1.5 = 31.5.
  EXPECT_EQ(saved.Accounts[2].balance, 31.5);
  EXPECT_EQ(saved.memo[1][1], "Memo of Cash");
  EXPECT_EQ(s.program.FileOpen, 1);
  EXPECT_TRUE(s.program.ledger.entries.IsOpen());
  // Still usable: an entry appended now lands in the moved region.
  ASSERT_TRUE(AppendEntry(s.program, 2, {"020190", "RENT", "", "later", -3}));
  EXPECT_EQ(s.program.data.entryCount[2], 5);
}

TEST(DeleteAccount, ConfirmationNamesTheAccountAndNChangesNothing) {
  Session s;
  ThreeAccountsWithEntries(s);
  Regions old = ReadRegions(s);
  s.Press(K::Enter);
  EXPECT_FALSE(s.Run(DeleteAccount));
  EXPECT_EQ(s.console().ReadStatusLine(), "Please Confirm To Delete Bank (Y/N)?");
  EXPECT_EQ(s.Beeps(), 1);

  Session t;
  ThreeAccountsWithEntries(t);
  t.Press(K::Down).Press(K::Enter).Type("n");
  ASSERT_TRUE(t.Run(DeleteAccount));
  EXPECT_EQ(t.program.data.AccountCount, 3);
  EXPECT_EQ(t.program.data.Accounts[2].code, "BK");
  EXPECT_TRUE(ReadRegions(t).entries[2] == old.entries[2]);
  // The fixture does not write HOME.CW, so its absence proves that answering n skips the save as
  // well.
  EXPECT_FALSE(std::filesystem::exists(t.dir() / "HOME.CW"));

  Session u;
  ThreeAccountsWithEntries(u);
  u.Press(K::Esc);
  ASSERT_TRUE(u.Run(DeleteAccount));
  EXPECT_EQ(u.program.data.AccountCount, 3);
}

// Here the heading is already on row 3 when the refusal appears.
TEST(DeleteAccount, NoAccounts) {
  Session s;
  OpenHome(s);
  EXPECT_FALSE(s.Run(DeleteAccount));
  EXPECT_EQ(s.console().ReadStatusLine(), "No Accounts Set Up... Press Space To Continue");
  EXPECT_NE(s.Row(3).find("Coinwick Delete Account"), std::string::npos);
}

// Budgets and transfer texts hold the account's code, not its slot, and are left alone even when
// that code no longer exists. Cash moves to slot 1 with its three fixture entries plus the one
// added here, hence 4.
TEST(DeleteAccount, OtherAccountsEntriesNamingTheCodeStay) {
  Session s;
  ThreeAccountsWithEntries(s);
  s.program.data.BudgetCount = 1;
  s.program.data.Budget[1].accountCode = "AK";
  AppendEntry(s.program, 2, {"030190", "TRAN", "", "Transfer To Account AK", -1});
  s.Press(K::Enter).Type("Y");
  ASSERT_TRUE(s.Run(DeleteAccount));
  EXPECT_EQ(s.program.data.Budget[1].accountCode, "AK");
  EXPECT_EQ(s.program.data.entryCount[1], 4);
  EXPECT_NE(ReadRegions(s).entries[1].find("Transfer To Account AK"), std::string::npos);
}

}  // namespace
}  // namespace cw::test
