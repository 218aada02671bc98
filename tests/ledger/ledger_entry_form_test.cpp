/*
 * Plays scripted keys into the entry form of the manual transactions screen, then compares the
 * screen, the ledger records, the entry counts and the balances with the expected result. Open,
 * the key presses and the Check calls queue up first; RunScreen then plays them, so a Check sees
 * the screen as it stands at its place among the keys. RunScreen gives true when Esc left the
 * screen and false when the script ran out with the screen still open. Assertions after RunScreen
 * see the outcome of the whole visit.
 */
#include "ledger/ledger_entry_form.h"

#include <gtest/gtest.h>

#include "ledger/ledger_screen_fixture.h"

namespace cw::test {
namespace {

using LedgerEntryForm = LedgerScreenTest;

// The status line at rest: finding it shows that a message has been cleared, or that no warning
// came up.
constexpr std::string_view kStatusText =
    "[PgDn] Move Down Page, [PgUp] Move Up Page, [Esc] To Finish";

// A message that holds the screen until Space is pressed; a script that goes on must queue that
// Space before its next keys.
std::string Waiting(std::string_view message) {
  return std::string(message) + "... Press Space To Continue";
}

// Account 1 (CU) starts at 50 and account 2 (SV) at 0, so a marked transfer of 40 leaves 10 and
// 40. The type is entered in lower case to show that it is stored as TRAN, and no description is
// typed because the form supplies one for each half.
TEST_F(LedgerEntryForm, ATransferWritesBothHalvesAndRepairsTheList) {
  Open(1);
  s.Type("150126").Press(K::Enter).Type("tran").Press(K::Enter).Type("*").Press(K::Enter);
  s.Type("40").Press(K::Enter);
  s.Check([&] {
    EXPECT_EQ(p.console.ReadStatusLine(), "Press Enter To Select Destination Account");
    EXPECT_EQ(s.Text(12, 10, 4), "TRAN");
    Attr line = s.AttrAt(31, 11);  // an account line not under the highlight: reversed
    EXPECT_EQ(AttrForeground(line), 0);
    EXPECT_EQ(AttrBackground(line), 7);
  });
  s.Press(K::Enter);  // the account being edited: offered again
  s.Press(K::Esc);    // no Esc here
  s.Press(K::Down).Press(K::Enter);
  // The account list was drawn over the ledger, so its removal must put the table back. The text
  // read from column 29 has 17 bars before the crossing, which places it at column 46, where rows
  // 10 to 22 carry the vertical rule.
  s.Check([&] {
    EXPECT_EQ(DescriptionAt(10), "Transfer To Account SV");
    EXPECT_EQ(s.Text(47, 10, 10), "     40.00");
    EXPECT_EQ(BalanceAt(10), "      10.00");
    EXPECT_EQ(s.Text(29, 9, 22), std::string(17, '\xCD') + "\xCE" + std::string(4, '\xCD'));
    for (int row = 10; row <= 22; ++row) EXPECT_EQ(s.Text(46, row, 1), "\xBA") << row;
    for (int row = 11; row <= 21; ++row)
      EXPECT_EQ(s.Text(47, row, 10), std::string(10, ' ')) << row;
    // The list used reversed colours; the normal ones must be back in force, or later drawing
    // would keep them.
    EXPECT_EQ(s.RoleAt(30, 12), ColourRole::Normal);
    EXPECT_EQ(p.console.colours.NormalForeground, 7);
    EXPECT_EQ(p.console.ReadStatusLine(), kStatusText);
    EXPECT_EQ(CursorRow(), 11);
  });
  s.Press(K::Esc);
  Open(2);
  s.Check([&] {
    EXPECT_EQ(DescriptionAt(10), "Transfer From Account CU");
    EXPECT_EQ(s.Text(58, 10, 10), "     40.00");
    EXPECT_EQ(BalanceAt(10), "      40.00");
  });
  s.Press(K::Esc);
  // Each run plays one visit, up to its Esc. The second opens account 2 and so shows the half that
  // the first visit wrote there.
  EXPECT_TRUE(RunScreen());
  EXPECT_TRUE(RunScreen());
  EXPECT_EQ(Record(1), RecordBytes({"150126", "TRAN", "*", "Transfer To Account SV", -40}));
  // An account owns 500 consecutive records, so the first one of account 2 is 501. Both halves
  // carry the mark, which is why both balances move.
  EXPECT_EQ(Record(501), RecordBytes({"150126", "TRAN", "*", "Transfer From Account CU", 40}));
  EXPECT_EQ(p.data.Accounts[1].balance, 10);
  EXPECT_EQ(p.data.Accounts[2].balance, 40);
  EXPECT_EQ(p.data.entryCount[1], 1);
  EXPECT_EQ(p.data.entryCount[2], 1);
}

// The halves are not linked after they are written: amending 40 to 25 in account 2 changes record
// 501 and its balance, while record 1 stays at -40 and account 1 at 10.
TEST_F(LedgerEntryForm, TheReceivingHalfKeepsItsSideAndItsOwnAmount) {
  Prefill(1, {{"150126", "TRAN", "*", "Transfer To Account SV", -40}});
  Prefill(2, {{"150126", "TRAN", "*", "Transfer From Account CU", 40}});
  Open(2);
  // Date and mark as they were; only the credit field is offered. 0 is refused.
  s.Press(K::F1).Press(K::Enter).Press(K::Enter).Type("0").Press(K::Enter);
  s.Check([&] {
    // The message names Credit alone, unlike the one for an ordinary entry, because a receiving
    // half has no debit to fill in.
    EXPECT_EQ(p.console.ReadStatusLine(), Waiting("A Value For Credit Must Be Entered"));
  });
  s.Press(K::Space).Type("25").Press(K::Enter);
  s.Check([&] {
    EXPECT_EQ(s.Text(58, 10, 10), "     25.00");
    EXPECT_EQ(s.Text(47, 10, 10), std::string(10, ' '));
    EXPECT_EQ(DescriptionAt(10), "Transfer From Account CU");
  });
  s.Press(K::Esc);
  EXPECT_TRUE(RunScreen());
  EXPECT_EQ(Record(501), RecordBytes({"150126", "TRAN", "*", "Transfer From Account CU", 25}));
  EXPECT_EQ(Record(1), RecordBytes({"150126", "TRAN", "*", "Transfer To Account SV", -40}));
  EXPECT_EQ(p.data.Accounts[2].balance, 25);
  EXPECT_EQ(p.data.Accounts[1].balance, 10);
}

TEST_F(LedgerEntryForm, AFullDestinationKeepsThePayingHalfOnly) {
  // Setting the count is enough to make the account full; its records stay blank, so a stray write
  // there would show in the comparison at the end.
  p.data.entryCount[2] = 500;
  std::string trn = s.ReadFile("BOOKS.TRN");
  Open(1);
  s.Type("150126").Press(K::Enter).Type("TRAN").Press(K::Enter).Press(K::Enter);
  s.Type("40").Press(K::Enter).Press(K::Down).Press(K::Enter);
  s.Check([&] { EXPECT_EQ(p.console.ReadStatusLine(), Waiting("Account SV Is Full")); });
  s.Press(K::Space).Check([&] { EXPECT_EQ(p.console.ReadStatusLine(), kStatusText); });
  s.Press(K::Esc);
  EXPECT_TRUE(RunScreen());
  EXPECT_EQ(Record(1), RecordBytes({"150126", "TRAN", "", "Transfer To Account SV", -40}));
  EXPECT_EQ(p.data.entryCount[1], 1);
  EXPECT_EQ(p.data.entryCount[2], 500);
  // Account 2's records begin at byte 500 * 46 = 23000; nothing from there on may differ from the
  // file read before the visit.
  EXPECT_TRUE(s.ReadFile("BOOKS.TRN").substr(500 * 46) == trn.substr(500 * 46));
}

TEST_F(LedgerEntryForm, EveryRefusalShowsItsMessageAndAsksAgain) {
  // One refusal and the keys that recover from it. An undefined type is merely warned about: XYZ
  // is kept and the form moves on to the mark, whereas the other cases ask for the refused field
  // again.
  struct Case {
    std::string name;
    // Changes the fresh books before the screen opens; null when the case needs no change.
    std::function<void(LedgerBooks&)> arrange;
    std::string before;  // typed after the date 150126 and Enter
    std::string message;
    std::string after;  // typed after Space to finish the entry
    // Expected in record 1. The debit field comes before the credit field, so "5\r" gives -5,
    // while "\r7\r" skips the debit and gives 7.
    TypedEntry saved;
  } cases[] = {
      {"empty type",
       nullptr,
       "\r",
       "A Type Must Be Specified",
       "FOOD\r\r\r5\r",
       {"150126", "FOOD", "", "", -5}},
      {"TRAN with one account",
       [](LedgerBooks& t) { t.s.program.data.AccountCount = 1; },
       "TRAN\r",
       "At Least 2 Accounts Must Be Set Up To Use TRAN",
       "RENT\r\r\r5\r",
       {"150126", "RENT", "", "", -5}},
      {"undefined type",
       nullptr,
       "xyz\r",
       "Warning Type Is Undefined",
       "*\rOdd\r5\r",
       {"150126", "XYZ", "*", "Odd", -5}},
      {"no amount",
       nullptr,
       "FOOD\r\rShop\r\r\r",
       "A Value For Credit Or Debit Must Be Entered",
       "\r7\r",
       {"150126", "FOOD", "", "Shop", 7}},
      {"TRAN credit",
       nullptr,
       "TRAN\r\r\r",
       "Must Be Debit When Using Type TRAN",
       "40\r\x1F\r",
       {"150126", "TRAN", "", "Transfer To Account SV", -40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New books for each case, so the entry lands in record 1 and no earlier case affects the
    // count or balance.
    LedgerBooks t;
    if (c.arrange) c.arrange(t);
    t.Open(1);
    t.s.Type("150126").Press(K::Enter);
    for (char ch : c.before) t.s.Press(ch == '\r' ? K::Enter : Ch(ch));
    t.s.Check([&] { EXPECT_EQ(t.p.console.ReadStatusLine(), Waiting(c.message)); });
    t.s.Press(K::Space).Check([&] { EXPECT_EQ(t.p.console.ReadStatusLine(), kStatusText); });
    // Here \x1F stands for the Down key, which the transfer case needs to reach SV in the account
    // list after its amount.
    for (char ch : c.after) t.s.Press(ch == '\r' ? K::Enter : ch == '\x1F' ? K::Down : Ch(ch));
    t.s.Press(K::Esc);
    EXPECT_TRUE(t.RunScreen());
    EXPECT_EQ(t.Record(1), RecordBytes(c.saved));
  }
}

// The year is the fault, 2025 instead of 2026. The refusal is a beep without a message, and
// nothing is counted or written.
TEST_F(LedgerEntryForm, ADateOutsideTheFinancialYearIsRefused) {
  Open(1);
  s.Type("150125").Press(K::Enter);
  s.Check([&] { EXPECT_EQ(s.Beeps(), 1); });
  // Two Escs, where a finished entry needs one, because the form is still open at the date.
  s.Press(K::Esc).Press(K::Esc);
  EXPECT_TRUE(RunScreen());
  EXPECT_EQ(p.data.entryCount[1], 0);
  EXPECT_EQ(Record(1), kBlankEntry);
}

// The debit field is offered first even though the entry holds a credit. Filling it replaces the
// amount, so 25 becomes -10 and the credit column empties.
TEST_F(LedgerEntryForm, ACreditAmendedToADebit) {
  Prefill(1, {{"150126", "FOOD", "", "Refund", 25}});
  Open(1);
  s.Press(K::F1).Press(K::Enter, 4);  // date, type, mark, description as they were
  s.Check([&] { EXPECT_EQ(s.Text(47, 10, 10), "0\x16\x16\x16\x16\x16\x16.00"); });
  s.Type("10").Press(K::Enter);
  s.Check([&] {
    EXPECT_EQ(s.Text(47, 10, 10), "     10.00");
    EXPECT_EQ(s.Text(58, 10, 10), std::string(10, ' '));
  });
  s.Press(K::Esc);
  EXPECT_TRUE(RunScreen());
  EXPECT_EQ(Record(1), RecordBytes({"150126", "FOOD", "", "Refund", -10}));
}

struct WarningCase {
  std::string name;
  double opening;
  int minOn;
  double minLimit;
  int maxOn;
  double maxLimit;
  // Entered in order during one visit; entries without a mark leave the balance alone.
  std::vector<TypedEntry> typed;
  std::string warning;  // after the last entry; "" for none
};

// The limits themselves are allowed. In binary, 0.3 - 0.1 - 0.2 comes out slightly below zero, so
// a plain comparison with a minimum of 0 would warn wrongly. In the last case the unmarked entry
// leaves the balance at -5, which is under the minimum of 0 and over the maximum of -10, and the
// minimum is reported.
TEST_F(LedgerEntryForm, BalanceWarningsAtTheLimits) {
  const WarningCase cases[] = {
      {"a penny below",
       0,
       1,
       0,
       0,
       0,
       {{"010126", "FOOD", "*", "a", -0.01}},
       "Warning Account Balance Is Now Below Minimum"},
      {"exactly at the minimum",
       0,
       1,
       0,
       0,
       0,
       {{"010126", "FOOD", "*", "a", 10}, {"020126", "FOOD", "*", "b", -10}},
       ""},
      {"at the minimum after sums with binary errors",
       0.3,
       1,
       0,
       0,
       0,
       {{"010126", "FOOD", "*", "a", -0.1}, {"020126", "FOOD", "*", "b", -0.2}},
       ""},
      {"switch off", 0, 0, 0, 0, 0, {{"010126", "FOOD", "*", "a", -5}}, ""},
      {"at the maximum", 0, 0, 0, 1, 100, {{"010126", "FOOD", "*", "a", 100}}, ""},
      {"above the maximum",
       0,
       0,
       0,
       1,
       100,
       {{"010126", "FOOD", "*", "a", 100}, {"020126", "FOOD", "*", "b", 0.01}},
       "Warning Account Balance Is Now Above Maximum"},
      {"below wins over above",
       -5,
       1,
       0,
       1,
       -10,
       {{"010126", "FOOD", "", "a", 1}},
       "Warning Account Balance Is Now Below Minimum"},
  };
  for (const WarningCase& c : cases) {
    SCOPED_TRACE(c.name);
    LedgerBooks t;
    Account& a = t.p.data.Accounts[1];
    // Both are set because the balance is the opening balance plus the marked entries; one alone
    // would leave them in disagreement.
    a.openingBalance = a.balance = c.opening;
    a.minLimitOn = c.minOn;
    a.minLimit = c.minLimit;
    a.maxLimitOn = c.maxOn;
    a.maxLimit = c.maxLimit;
    t.Open(1);
    for (const auto& e : c.typed) t.TypeEntry(e);
    std::string want = c.warning.empty() ? std::string(kStatusText) : Waiting(c.warning);
    t.s.Check([&] { EXPECT_EQ(t.p.console.ReadStatusLine(), want); });
    // No Esc is queued: the script stops at the status line under test, so the run ends with the
    // screen open.
    EXPECT_FALSE(t.RunScreen());
  }
}

// The balance goes from 50 to 45 and then 40, below the minimum of 100 both times, yet the second
// entry brings no warning.
TEST_F(LedgerEntryForm, OneWarningPerVisit) {
  p.data.Accounts[1].minLimitOn = 1;
  p.data.Accounts[1].minLimit = 100;
  Open(1);
  TypeEntry({"010126", "FOOD", "*", "a", -5});
  s.Check([&] {
    EXPECT_EQ(p.console.ReadStatusLine(), Waiting("Warning Account Balance Is Now Below Minimum"));
  });
  s.Press(K::Space);
  TypeEntry({"020126", "FOOD", "*", "b", -5});
  s.Check([&] { EXPECT_EQ(p.console.ReadStatusLine(), kStatusText); });
  s.Press(K::Esc);
  Open(1);
  s.Press(K::F1).Press(K::Enter, 5);  // a new visit warns again, even for an unchanged entry
  s.Check([&] {
    EXPECT_EQ(p.console.ReadStatusLine(), Waiting("Warning Account Balance Is Now Below Minimum"));
  });
  EXPECT_TRUE(RunScreen());
  // This visit stops at its warning with no Space or Esc queued, hence false.
  EXPECT_FALSE(RunScreen());
}

}  // namespace
}  // namespace cw::test
