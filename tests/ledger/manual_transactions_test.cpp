/*
 * Drives the manual transactions screen with keys queued in advance, then checks what it shows and
 * what it leaves in the ledger files. Keys and Check callbacks are taken in the order they were
 * queued once the run starts, so a callback sees the screen as it stands between two keys, and the
 * locals it captures must live until the run ends. RunScreen gives true when the keys lead out of
 * the screen and false when they run out while it still waits, which leaves the last drawing to be
 * examined.
 */
#include "ledger/manual_transactions.h"

#include <gtest/gtest.h>

#include "console/number_mask.h"
#include "files/accounts_file.h"
#include "ledger/ledger_rows.h"
#include "ledger/ledger_screen_fixture.h"
#include "shell/menus.h"

namespace cw::test {
namespace {

using ManualTransactions = LedgerScreenTest;

constexpr std::string_view kStatusText =
    "[PgDn] Move Down Page, [PgUp] Move Up Page, [Esc] To Finish";

TEST_F(ManualTransactions, FirstDrawing) {
  Prefill(1, {{"020126", "FOOD", "*", "Groceries", -12.5},
              {"050126", "RENT", "", "Rent January", -400},
              {"090126", "FOOD", "*", "Refund", 0.5}});
  Open(1);
  EXPECT_FALSE(RunScreen());
  ExpectScreen(s, "manual_transactions");
  EXPECT_EQ(CursorRow(), 10);
}

// Below 1 in size the header, the amount columns and the balance all write "0" before the point.
TEST_F(ManualTransactions, AmountsBelowOneHaveAZeroBeforeThePoint) {
  // The reconciled amounts run on from the opening balance: -0.30 less 0.20 is -0.50, and 0.90
  // more is 0.40.
  SetAccount(1, "Current Account", "12-34-56 0001", "CU", -0.3);
  Prefill(1, {{"020126", "FOOD", "*", "Stamp", -0.2}, {"030126", "FOOD", "*", "Refund", 0.9}});
  Open(1);
  EXPECT_FALSE(RunScreen());
  EXPECT_EQ(s.Text(55, 6, 23), "Opening Bal:-     -0.30");
  EXPECT_EQ(s.Text(47, 10, 10), "      0.20");
  EXPECT_EQ(BalanceAt(10), "      -0.50");
  EXPECT_EQ(s.Text(58, 11, 10), "      0.90");
  EXPECT_EQ(BalanceAt(11), "       0.40");
}

TEST_F(ManualTransactions, RefusesWithoutAccountsOrTypes) {
  p.data.TypeCount = 0;
  EXPECT_FALSE(RunScreen());
  EXPECT_EQ(p.console.ReadStatusLine(),
            "No Transaction Types Have Been Set Up... Press Space To Continue");
  // The type count is still 0 here, so the message about accounts shows that they are checked
  // first.
  p.data.AccountCount = 0;
  EXPECT_FALSE(RunScreen());
  EXPECT_EQ(p.console.ReadStatusLine(), "No Accounts Set Up... Press Space To Continue");
  s.Press(K::Space);
  EXPECT_TRUE(RunScreen());
}

TEST_F(ManualTransactions, EscAtTheAccountChoiceLeavesTheFilesAlone) {
  std::string trn = s.ReadFile("BOOKS.TRN"), ptr = s.ReadFile("BOOKS.PTR");
  s.Press(K::Esc);
  EXPECT_TRUE(RunScreen());
  // Compared inside EXPECT_TRUE, so a mismatch does not print two whole binary files.
  EXPECT_TRUE(s.ReadFile("BOOKS.TRN") == trn);
  EXPECT_TRUE(s.ReadFile("BOOKS.PTR") == ptr);
}

TEST_F(ManualTransactions, AnEmptyAccountShowsTheEmptyRowAndDownDoesNothing) {
  Open(1);
  s.Press(K::Down, 3).Press(K::PgDn).Press(K::End).Press(K::F9).Press(K::F10);
  EXPECT_FALSE(RunScreen());
  EXPECT_EQ(CursorRow(), 10);
  EXPECT_EQ(p.console.ReadStatusLine(), kStatusText);
  // A row counts as empty when it holds nothing but spaces and the 0xBA character.
  for (int row = 10; row <= 22; ++row)
    EXPECT_EQ(s.Text(2, row, 78).find_first_not_of(" \xBA"), std::string::npos) << row;
}

TEST_F(ManualTransactions, ADigitAddsAndMovesOnWhileF1AddsOnTheWorkingDateAndStays) {
  Open(1);
  TypeEntry({"150126", "FOOD", "*", "Groceries", -12.5});
  s.Check([&] {
    EXPECT_EQ(CursorRow(), 11);
    EXPECT_EQ(p.data.entryCount[1], 1);
    EXPECT_EQ(s.Text(2, 10, 8), "15/01/26");
    EXPECT_EQ(DescriptionAt(10), "Groceries");
    EXPECT_EQ(s.Text(47, 10, 10), "     12.50");
    EXPECT_EQ(BalanceAt(10), "      37.50");
  });
  // F1 opens the form with the working date 221226 already in the date field, so Enter alone
  // accepts it. TypeFields then goes on from the type, and the empty date passed to it is not
  // typed.
  s.Press(K::F1).Press(K::Enter);  // the working date as offered
  TypeFields({"", "RENT", "", "Rent", 25});
  s.Check([&] {
    EXPECT_EQ(CursorRow(), 11);
    EXPECT_EQ(p.data.entryCount[1], 2);
    EXPECT_EQ(s.Text(2, 11, 8), "22/12/26");
    EXPECT_EQ(s.Text(58, 11, 10), "     25.00");
    EXPECT_EQ(BalanceAt(11), std::string(11, ' '));  // not reconciled
  });
  s.Press(K::Esc);
  EXPECT_TRUE(RunScreen());
  EXPECT_EQ(Record(1), RecordBytes({"150126", "FOOD", "*", "Groceries", -12.5}));
  EXPECT_EQ(Record(2), RecordBytes({"221226", "RENT", "", "Rent", 25}));
  EXPECT_EQ(Record(3), kBlankEntry);
  EXPECT_EQ(p.data.Accounts[1].balance, 37.5);
  // Adding takes the free slots in turn, so without a deletion or a sort each position still holds
  // its own number.
  for (int r = 1; r <= 500; ++r) ASSERT_EQ(IndexValue(r), r);
}

TEST_F(ManualTransactions, EscInTheFormLeavesTheRowAsItWas) {
  Prefill(1, {{"020126", "FOOD", "*", "Groceries", -12.5}});
  Open(1);
  // RENT is already confirmed with Enter when Esc comes, so the form has to put back finished
  // fields as well as the one being typed.
  s.Press(K::F1).Press(K::Enter).Type("RENT").Press(K::Enter).Press(K::Esc);  // amend, abandon
  s.Press(K::Down).Type("03").Press(K::Esc);                                  // add, abandon
  EXPECT_FALSE(RunScreen());
  EXPECT_EQ(s.Text(12, 10, 4), "FOOD");
  EXPECT_EQ(BalanceAt(10), "      37.50");
  EXPECT_EQ(p.data.entryCount[1], 1);
  EXPECT_EQ(s.Text(2, 11, 78).find_first_not_of(" \xBA"), std::string::npos);
  EXPECT_EQ(CursorRow(), 11);  // a digit form moves on even when abandoned, but not past next
  EXPECT_EQ(p.data.Accounts[1].balance, 37.5);
}

TEST_F(ManualTransactions, AmendingToReconciledMovesTheBalancesBelow) {
  Prefill(1, {{"020126", "FOOD", "*", "Pay in", 100},
              {"030126", "FOOD", "", "Shop", -20},
              {"040126", "FOOD", "*", "Pay in", 30}});
  Open(1);
  // Only marked entries move the balance: 50 + 100 is 150, the unmarked -20 leaves its cell blank,
  // and 150 + 30 is 180. Marking the second entry makes this 150, 130, 160, and the account's
  // balance follows the last figure.
  s.Check([&] {
    EXPECT_EQ(BalanceAt(10), "     150.00");
    EXPECT_EQ(BalanceAt(11), std::string(11, ' '));
    EXPECT_EQ(BalanceAt(12), "     180.00");
  });
  // F1 on the second entry: date, type, mark "*", description and debit as they were.
  s.Press(K::Down).Press(K::F1).Press(K::Enter).Press(K::Enter).Type("*").Press(K::Enter);
  s.Press(K::Enter).Press(K::Enter);
  s.Check([&] {
    EXPECT_EQ(BalanceAt(11), "     130.00");
    EXPECT_EQ(BalanceAt(12), "     160.00");
    EXPECT_EQ(p.data.Accounts[1].balance, 160);
    EXPECT_EQ(CursorRow(), 11);
  });
  // The two Enters keep date and type, and Del clears the mark in its own field. The balances must
  // return to 150, blank and 180.
  s.Press(K::F1).Press(K::Enter).Press(K::Enter).Press(K::Del).Press(K::Enter);  // unmark
  s.Press(K::Enter).Press(K::Enter);
  s.Check([&] {
    EXPECT_EQ(BalanceAt(11), std::string(11, ' '));
    EXPECT_EQ(BalanceAt(12), "     180.00");
    EXPECT_EQ(p.data.Accounts[1].balance, 180);
  });
  s.Press(K::Esc);
  EXPECT_TRUE(RunScreen());
  EXPECT_EQ(Record(2), RecordBytes({"030126", "FOOD", "", "Shop", -20}));
}

// Every balance cell and description on the page agrees with the list from `top`.
void ExpectPage(Session& s, const std::vector<TypedEntry>& entries, int top, double opening) {
  double sum = opening;
  // Entries above the window still count towards the first balance shown: with top at 9, the
  // marked ones among entries 1 to 8 are added to the opening balance first.
  for (int p = 1; p < top; ++p) sum += entries[p - 1].mark == "*" ? entries[p - 1].amount : 0;
  for (int row = 10; row <= 22; ++row) {
    int position = top + row - 10;
    if (position > static_cast<int>(entries.size())) {
      EXPECT_EQ(s.Text(19, row, 27), std::string(27, ' ')) << "row " << row;
      continue;
    }
    const TypedEntry& e = entries[position - 1];
    sum += e.mark == "*" ? e.amount : 0;
    std::string want = e.mark == "*" ? FormatWithMask(sum, 8, 2) : std::string(11, ' ');
    EXPECT_EQ(s.Text(69, row, 11), want) << "position " << position;
    // The space after the description is compared too, or a row showing "Entry 13" would pass for
    // "Entry 1".
    EXPECT_EQ(s.Text(19, row, 27).substr(0, e.description.size() + 1), e.description + " ")
        << "position " << position;
  }
}

TEST_F(ManualTransactions, PagingTwentyEntries) {
  auto entries = Numbered(20);
  // Leaves entries 1, 4, 7 and so on to 19 unmarked, so each page mixes blank balance cells with
  // running ones.
  for (int n = 1; n <= 20; n += 3) entries[n - 1].mark = "";
  Prefill(1, entries);
  Open(1);
  // The list has 21 positions with its empty row. The window shows 13, rows 10 to 22, so End puts
  // position 21 on row 22 and position 9 at the top.
  s.Press(K::End).Check([&] {
    EXPECT_EQ(CursorRow(), 22);
    EXPECT_EQ(DescriptionAt(10), "Entry 9");
    ExpectPage(s, entries, 9, 50);
  });
  // The top would go from 9 to -4 and stops at 1. The cursor keeps its row, so row 22 now shows
  // entry 13.
  s.Press(K::PgUp).Check([&] {
    EXPECT_EQ(CursorRow(), 22);
    EXPECT_EQ(DescriptionAt(22), "Entry 13");
    ExpectPage(s, entries, 1, 50);
  });
  // From position 3 a full page would put 14 at the top, but the last page starts at 9. The cursor
  // stays on row 12, now position 11.
  s.Press(K::Home).Press(K::Down, 2).Press(K::PgDn).Check([&] {  // near the end: the last page
    EXPECT_EQ(CursorRow(), 12);
    ExpectPage(s, entries, 9, 50);
  });
  s.Press(K::PgDn);   // refused: fewer than 13 positions follow the cursor
  s.Press(K::Up, 3);  // one row above the window: balances worked backwards
  s.Check([&] {
    EXPECT_EQ(CursorRow(), 10);
    ExpectPage(s, entries, 8, 50);
  });
  // The cursor is on position 8, so 13 steps reach the empty row at 21 and the window follows to
  // top 9.
  s.Press(K::Down, 13).Check([&] {  // and past the bottom row again
    EXPECT_EQ(CursorRow(), 22);
    ExpectPage(s, entries, 9, 50);
  });
  s.Press(K::PgUp).Check([&] { ExpectPage(s, entries, 1, 50); });  // top < 1: from the start
  s.Press(K::Esc);
  EXPECT_TRUE(RunScreen());
}

TEST_F(ManualTransactions, AccentedLettersNeitherDeleteNorPage) {
  Prefill(1, Numbered(20));
  Open(1);
  // The cursor stands on entry 3 with more than a page below it, so a letter taken for a delete or
  // a page key would have something to act on.
  s.Press(K::Down, 2).Type(kLettersLikeKeys);
  EXPECT_FALSE(RunScreen());
  EXPECT_EQ(p.data.entryCount[1], 20);
  EXPECT_EQ(CursorRow(), 12);
  EXPECT_EQ(DescriptionAt(10), "Entry 1");
  EXPECT_EQ(p.console.ReadStatusLine(), kStatusText);
}

TEST_F(ManualTransactions, AFullAccountHasNoEmptyRow) {
  auto entries = Numbered(500);
  Prefill(1, entries);
  Open(1);
  // With 500 entries there is no position 501, so End stops on the last entry and the top is 500 -
  // 12 = 488.
  s.Press(K::End).Check([&] {
    EXPECT_EQ(CursorRow(), 22);
    EXPECT_EQ(DescriptionAt(22), "Entry 500");
    ExpectPage(s, entries, 488, 50);
  });
  s.Press(K::Down).Press(K::Enter).Check([&] { EXPECT_EQ(CursorRow(), 22); });
  s.Press(K::Home);
  // The first 37 pages bring the top to 1 + 37 * 13 = 482, and the last one stops at 488 instead
  // of 495.
  s.Press(K::PgDn, 38).Check([&] {
    EXPECT_EQ(CursorRow(), 10);
    ExpectPage(s, entries, 488, 50);
  });
  // Further pages down are refused at the end. Going back, 37 pages reach 488 - 481 = 7 and the
  // last one stops at 1.
  s.Press(K::PgDn, 38).Press(K::PgUp, 38).Check([&] { ExpectPage(s, entries, 1, 50); });
  // Amending the last entry with a digit keeps the count and the cursor.
  s.Press(K::End).Type("310126").Press(K::Enter).Press(K::Enter, 4);
  // Entry 500 is 500 % 7 - 3.5 = -0.5, a debit, so four Enters after the date's own finish the
  // form. There is no next row for the cursor to move to.
  s.Check([&] {
    EXPECT_EQ(p.data.entryCount[1], 500);
    EXPECT_EQ(CursorRow(), 22);
    EXPECT_EQ(s.Text(2, 22, 8), "31/01/26");
  });
  s.Press(K::Esc);
  EXPECT_TRUE(RunScreen());
  TypedEntry last = entries.back();
  last.date = "310126";
  EXPECT_EQ(Record(500), RecordBytes(last));
}

TEST_F(ManualTransactions, DeletingTheOnlyEntryOnTheLastPageMovesTheWindowBack) {
  auto entries = Numbered(14);
  Prefill(1, entries);
  Open(1);
  // End stands on the empty position 15 with 3 at the top, so Up selects entry 14 on row 21. Only
  // that row may blink while the question is open.
  s.Press(K::End).Press(K::Up).Press(K::F10).Check([&] {
    EXPECT_EQ(p.console.ReadStatusLine(), "Please Confirm To Delete Entry (Y/N)?");
    EXPECT_TRUE(AttrBlinks(s.AttrAt(19, 21)));
    EXPECT_FALSE(AttrBlinks(s.AttrAt(19, 20)));
  });
  // With 13 entries the list ends at position 14, so the window slides back from top 3 to top 2.
  // The cursor keeps row 21, which now shows entry 13.
  s.Type("y").Check([&] {
    EXPECT_EQ(p.data.entryCount[1], 13);
    EXPECT_EQ(DescriptionAt(10), "Entry 2");
    EXPECT_EQ(DescriptionAt(21), "Entry 13");
    EXPECT_EQ(CursorRow(), 21);
    EXPECT_FALSE(AttrBlinks(s.AttrAt(19, 21)));
    EXPECT_EQ(p.console.ReadStatusLine(), kStatusText);
  });
  s.Press(K::Esc);
  EXPECT_TRUE(RunScreen());
  entries.pop_back();
  double reconciled = 50;
  for (const auto& e : entries) reconciled += e.amount;
  EXPECT_DOUBLE_EQ(p.data.Accounts[1].balance, reconciled);
  EXPECT_EQ(Record(14), kBlankEntry);
  // The first free slot moves up one position and the freed slot parks behind it.
  for (int r = 1; r <= 500; ++r) ASSERT_EQ(IndexValue(r), r == 14 ? 15 : r == 15 ? 14 : r);
}

TEST_F(ManualTransactions, DeletionAsksFirstAndNoKeepsTheEntry) {
  Prefill(1, Numbered(3));
  Open(1);
  // The x is no answer and leaves the question open; n then closes it with the entry kept.
  s.Press(K::Down).Press(K::F10).Type("x").Type("n");
  s.Press(K::Down, 2).Press(K::F10);  // on the empty row: nothing to delete
  s.Check([&] {
    EXPECT_EQ(p.data.entryCount[1], 3);
    EXPECT_EQ(DescriptionAt(11), "Entry 2");
    EXPECT_FALSE(AttrBlinks(s.AttrAt(19, 11)));
    EXPECT_EQ(p.console.ReadStatusLine(), kStatusText);
  });
  s.Press(K::Up).Press(K::F10).Type("Y").Check([&] {
    EXPECT_EQ(p.data.entryCount[1], 2);
    EXPECT_EQ(DescriptionAt(12), "");
    EXPECT_EQ(CursorRow(), 12);  // the empty row now stands where the last entry was
  });
  s.Press(K::Esc);
  EXPECT_TRUE(RunScreen());
  EXPECT_EQ(IndexValue(1), 1);
  EXPECT_EQ(IndexValue(2), 2);
  // Slot 4 moves up to position 3 and the freed slot 3 goes behind it, so the next entry would be
  // written to record 4.
  EXPECT_EQ(IndexValue(3), 4);
  EXPECT_EQ(IndexValue(4), 3);
  EXPECT_EQ(Record(3), kBlankEntry);
}

// Only the cells a key redraws may change between two looks at the screen.
void ExpectChangedOnly(const Screen& before, const Screen& after,
                       const std::function<bool(int, int)>& mayChange) {
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      bool same = before.At(column, row).ch == after.At(column, row).ch &&
                  before.At(column, row).attr == after.At(column, row).attr;
      // Permits a change without requiring one: an allowed cell that stays the same also passes.
      EXPECT_TRUE(same || mayChange(column, row)) << column << "," << row;
    }
}

TEST_F(ManualTransactions, MovingWithinThePageRedrawsOnlyTheDateCells) {
  Prefill(1, Numbered(5));
  Open(1);
  // Declared outside the callbacks because the first one fills it and the second reads it, both
  // during the run below.
  Screen before;
  s.Check([&] { before = p.console.screen(); });
  s.Press(K::Down).Check([&] {
    // The cursor shows only as reverse colours on the date cell, columns 2 to 9, so one step may
    // alter just the row it leaves and the row it enters.
    ExpectChangedOnly(before, p.console.screen(), [](int column, int row) {
      return (row == 10 || row == 11) && column >= 2 && column <= 9;
    });
  });
  EXPECT_FALSE(RunScreen());
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

// An amended row that scrolls out of the window, at the top or at the bottom, is written.
TEST_F(ManualTransactions, ARowScrolledOutIsWrittenBack) {
  auto entries = Numbered(20);
  Prefill(1, entries);
  Open(1);
  // Entry 19 is 19 % 7 - 3.5 = 1.5, so the form also passes the empty debit field, which makes
  // five Enters after the date's. The cursor then moves on to position 20.
  s.Press(K::Down, 18).Type("280126").Press(K::Enter).Press(K::Enter, 5);  // position 19, a credit
  s.Press(K::Up, 15);  // position 19 leaves at the bottom
  s.Press(K::Home).Type("270126").Press(K::Enter).Press(K::Enter, 4);  // position 1
  // The digit form on position 1 moved the cursor on to 2, so 13 steps reach position 15 and the
  // top becomes 3.
  s.Press(K::Down, 13);                                                // leaves at the top
  s.Check([&] { EXPECT_EQ(DescriptionAt(10), "Entry 3"); });
  s.Press(K::Esc);
  EXPECT_TRUE(RunScreen());
  entries[18].date = "280126";
  entries[0].date = "270126";
  EXPECT_EQ(Record(19), RecordBytes(entries[18]));
  EXPECT_EQ(Record(1), RecordBytes(entries[0]));
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

TEST_F(ManualTransactions, TransactionsThreeOpensTheScreen) {
  s.Type("33");
  s.Check([&] {
    EXPECT_EQ(p.console.ReadStatusLine(), "Press Enter To Select Account Or Esc To Cancel");
  });
  s.Press(K::Esc).Check([&] {
    EXPECT_EQ(s.Text(25, 21, 23), "(0) Return To Main Menu");  // back in the Transactions menu
  });
  s.Run(MainMenu);
}

TEST_F(ManualTransactions, EntriesAreThereAgainAfterTheFilesAreReopened) {
  Open(1);
  TypeEntry({"150126", "FOOD", "*", "Groceries", -12.5});
  // The deletion swaps the first two slots in the index, so Rent goes to record 2 and Refund to
  // record 1. After reopening, the list must follow the index and not the record order.
  s.Press(K::Up).Press(K::F10).Type("Y");
  TypeEntry({"160126", "RENT", "", "Rent", -400});
  TypeEntry({"170126", "FOOD", "*", "Refund", 2});
  s.Press(K::Esc);
  ASSERT_TRUE(RunScreen());
  CloseLedgerFiles(p);
  ASSERT_TRUE(OpenLedgerFiles(p, "BOOKS"));
  Open(1);
  EXPECT_FALSE(RunScreen());
  EXPECT_EQ(DescriptionAt(10), "Rent");
  EXPECT_EQ(DescriptionAt(11), "Refund");
  EXPECT_EQ(BalanceAt(11), "      52.00");
  EXPECT_EQ(p.data.entryCount[1], 2);
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

TEST(ShowLedgerRow, PageRowOneOnAnyRowAndNothingForAnEmptyRow) {
  Session s;
  s.program.ledger.LedgerPage[1] = {{"020126", "FOOD", "*", "Groceries", -12.5}, 37.5};
  // The empty date marks an unused page row. Its balance of 99 must not appear when this row is
  // asked for.
  s.program.ledger.LedgerPage[2] = {{"", "", "", "", 0}, 99};
  // Adding kShowFirstPageRow draws page row 1 on the given screen row. Without it the screen row
  // picks the page row, so row 11 stands for page row 2.
  ShowLedgerRow(s.program, 15 + kShowFirstPageRow);
  ShowLedgerRow(s.program, 11);
  EXPECT_EQ(s.Row(15),
            " 02/01/26  FOOD * Groceries                        12.50                  37.50");
  EXPECT_EQ(s.Row(11), "");
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

// Through the menus: an entry made on the screen is there after Close File and Open File.
TEST_F(ManualTransactions, EntriesSurviveCloseFileAndOpenFile) {
  // The fixture creates only the ledger files, and Open File needs the accounts file too. The data
  // set is then closed and reset, so that what appears later has come from disk.
  ASSERT_TRUE(WriteAccountsFile(p, "BOOKS.CW", "221226"));
  CloseLedgerFiles(p);
  ResetDataSet(p);
  s.Type("1BOOKS").Press(K::Enter);  // Open File
  s.Type("33").Press(K::Enter);      // Transactions, Add/Amend Manual Transactions, account 1
  // A TRAN entry has no description to type; after the amount it asks for the other account.
  TypeEntry({"150126", "TRAN", "*", "", -40});
  s.Press(K::Down).Press(K::Enter).Press(K::Esc);  // to account 2; leave
  s.Type("06");                                    // back to the main menu, Close File
  s.Check([&] { EXPECT_EQ(p.FileOpen, 0); });
  s.Type("1BOOKS").Press(K::Enter).Type("33").Press(K::Down).Press(K::Enter);
  // The result of the menu run is not tested, so this flag is what makes the test fail if the keys
  // never reach the check.
  bool reopened = false;
  s.Check([&] {
    reopened = true;
    // The transfer of 40 out of account 1 made this matching entry in account 2 by itself: 0 + 40
    // is 40 here, and 50 - 40 leaves 10 there.
    EXPECT_EQ(DescriptionAt(10), "Transfer From Account CU");
    EXPECT_EQ(BalanceAt(10), "      40.00");
    EXPECT_EQ(p.data.Accounts[1].balance, 10);
    EXPECT_EQ(p.data.entryCount[1], 1);
  });
  s.Run(MainMenu);
  EXPECT_TRUE(reopened);
}

}  // namespace
}  // namespace cw::test
