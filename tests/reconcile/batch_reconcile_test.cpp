/*
 * Drives the batch reconcile screen with queued keys and checks the display, the stored records
 * and the account balance. The screen asks for an account and two dates, then offers each
 * unreconciled entry in that range in turn. A yes is written to the file and added to the balance
 * before the next question appears, so stopping early keeps the answers already given. Checks
 * placed between keys run at that point of the dialogue, which is how those halfway states are
 * seen.
 */
#include "reconcile/batch_reconcile.h"

#include "harness/failing_device.h"
#include "ledger/ledger_screen_fixture.h"
#include "shell/menus.h"

namespace cw::test {
namespace {

// The members shorten access to the one set of books each test owns. Keys must be queued before
// the screen is run.
class BatchReconcileTest : public ::testing::Test, public LedgerBooks {
 protected:
  // Account 1 opens at 50.00 and holds a reconciled 7.00, so its balance is 57.00.
  void Books() {
    Prefill(1, {{"050126", "FOOD", "", "Before", 5},
                {"010226", "FOOD", "", "Credit", 50},
                {"020226", "FOOD", "*", "Done", 7},
                {"030226", "RENT", "", "Debit", -20},
                {"010326", "FOOD", "", "After", 1}});
  }
  // Account 1, then the two dates typed over the offered ones.
  void Range(const std::string& start, const std::string& end) {
    // The first Enter takes the account the list offers first, and each date is then ended by its
    // own Enter.
    s.Press(K::Enter).Type(start).Press(K::Enter).Type(end).Press(K::Enter);
  }
  double Balance() const { return p.data.Accounts[1].balance; }
  std::string Status() { return s.console().ReadStatusLine(); }
};

TEST_F(BatchReconcileTest, OffersOnlyUnreconciledEntriesInRangeAndWritesEachYAtOnce) {
  Books();
  EXPECT_EQ(Balance(), 57);
  Range("010226", "280226");
  // Runs while the first question waits. Before is outside the range, so Credit takes row 10.
  s.Check([&] {
    EXPECT_EQ(s.Row(6), " Current Account A/No: 12-34-56 0001");
    EXPECT_EQ(s.Row(8),
              " Date      Type * Description                      Debit      Credit  Reconcile");
    EXPECT_EQ(s.Text(19, 10, 6), "Credit");
    for (int column : {2, 12, 19, 64})  // date, type, description, credit
      EXPECT_TRUE(s.BlinksHighlighted(column, 10)) << column;
    EXPECT_EQ(Status(), "Reconcile This Transaction (Y/N)?");
  });
  s.Press(K::Enter).Type("y");  // other keys are ignored
  s.Check([&] {
    // The record is already changed in the file while the second question is still open, and the
    // balance has gone from 57 to 107.
    EXPECT_EQ(Record(2), RecordBytes({"010226", "FOOD", "*", "Credit", 50}));
    EXPECT_EQ(Balance(), 107);
    EXPECT_EQ(s.Text(17, 10, 1), " ");  // redrawn before it was marked
    EXPECT_EQ(s.Text(71, 10, 3), "Yes");
    EXPECT_FALSE(AttrBlinks(s.AttrAt(2, 10)));
    // Done lies in the range but is already reconciled, so Debit is the next entry offered.
    EXPECT_EQ(s.Text(19, 11, 5), "Debit");
  });
  s.Type("Y");
  s.Check([&] {
    EXPECT_EQ(Record(4), RecordBytes({"030226", "RENT", "*", "Debit", -20}));
    EXPECT_EQ(Balance(), 87);
    EXPECT_EQ(Status(), "No More Unreconciled Transactions Found... Press Space To Continue");
  });
  // Esc does not dismiss the closing message. Only Space does, and the empty key queue afterwards
  // shows that both were read.
  s.Press(K::Esc).Press(K::Space);
  EXPECT_TRUE(s.Run(BatchReconcile));
  EXPECT_EQ(s.KeysLeft(), 0u);
  EXPECT_EQ(Record(1), RecordBytes({"050126", "FOOD", "", "Before", 5}));
  EXPECT_EQ(Record(5), RecordBytes({"010326", "FOOD", "", "After", 1}));
}

TEST_F(BatchReconcileTest, EscAtAQuestionStopsAtOnceKeepingEarlierAnswers) {
  Books();
  Range("010126", "311226");
  // The whole year is in range, so the answers are no to Before, yes to Credit and Esc at Debit.
  s.Type("n").Type("y").Press(K::Esc);
  EXPECT_TRUE(s.Run(BatchReconcile));
  // The question is still on the status line, because Esc leaves without the closing message.
  EXPECT_EQ(Status(), "Reconcile This Transaction (Y/N)?");
  EXPECT_EQ(Record(1), RecordBytes({"050126", "FOOD", "", "Before", 5}));
  EXPECT_EQ(Record(2), RecordBytes({"010226", "FOOD", "*", "Credit", 50}));
  EXPECT_EQ(Record(4), RecordBytes({"030226", "RENT", "", "Debit", -20}));
  EXPECT_EQ(Balance(), 107);
  EXPECT_EQ(s.Text(71, 10, 3), "No ");
}

TEST_F(BatchReconcileTest, AnEndBeforeTheStartMeansTheStartDateAlone) {
  Books();
  // The range shrinks to 03/02/26, so one answer is enough and the later entry After is not
  // offered.
  Range("030226", "010226");
  s.Check([&] { EXPECT_EQ(s.Text(19, 10, 5), "Debit"); });
  s.Type("n");
  s.Check([&] {
    EXPECT_EQ(Status(), "No More Unreconciled Transactions Found... Press Space To Continue");
  });
  s.Press(K::Space);
  EXPECT_TRUE(s.Run(BatchReconcile));
}

TEST_F(BatchReconcileTest, NothingToOfferAndTheCancels) {
  Books();
  Range("010426", "311226");
  s.Check([&] {
    // The wording has no "More" when nothing was offered at all.
    EXPECT_EQ(Status(), "No Unreconciled Transactions Found... Press Space To Continue");
  });
  s.Press(K::Esc).Press(K::Space);
  EXPECT_TRUE(s.Run(BatchReconcile));
  EXPECT_EQ(s.KeysLeft(), 0u);

  // The three runs cancel one prompt later each time, and the balance is still 57 after them all.
  s.Press(K::Esc);  // the account list
  EXPECT_TRUE(s.Run(BatchReconcile));
  s.Press(K::Enter).Press(K::Esc);  // the start date
  EXPECT_TRUE(s.Run(BatchReconcile));
  s.Press(K::Enter).Press(K::Enter).Press(K::Esc);  // the end date
  EXPECT_TRUE(s.Run(BatchReconcile));
  EXPECT_EQ(Balance(), 57);
}

TEST_F(BatchReconcileTest, TheYearIsOfferedAndDatesOutsideItAreRefused) {
  Books();
  s.Press(K::Enter).Check([&] { EXPECT_EQ(s.Text(41, 12, 8), "01/01/26"); });
  s.Press(K::Enter).Check([&] {
    EXPECT_EQ(s.Row(12), std::string(29, ' ') + "Start Date:01/01/26");
    EXPECT_EQ(s.Text(30, 14, 19), "  End Date:31/12/26");
  });
  // The day after the year's end beeps and keeps the prompt open, so Esc is still needed to leave.
  s.Type("010127").Press(K::Enter);
  s.Check([&] { EXPECT_EQ(s.Beeps(), 1); });
  s.Press(K::Esc);
  EXPECT_TRUE(s.Run(BatchReconcile));
}

TEST_F(BatchReconcileTest, MoreThanFifteenOfferedScrollRows10To24) {
  Prefill(1, Numbered(20, ""));
  Range("010126", "311226");
  for (int n = 1; n <= 20; ++n) s.Type("n");
  s.Check([&] {
    // The rule above the list stays in place while the rows below it scroll.
    EXPECT_EQ(s.Row(9), " " + std::string(78, '-'));
    // Entries 1 to 15 fill rows 10 to 24. Each later answer scrolls one row and leaves row 24
    // blank, so after 20 answers entries 7 to 20 stand on rows 10 to 23.
    EXPECT_EQ(s.Text(19, 10, 8), "Entry 7 ");
    EXPECT_EQ(s.Text(19, 23, 8), "Entry 20");
    EXPECT_EQ(s.Text(71, 23, 2), "No");
    EXPECT_EQ(s.Row(24), "");
  });
  s.Press(K::Space);
  EXPECT_TRUE(s.Run(BatchReconcile));
}

TEST(BatchReconcileDevice, AFailedWriteRetriedOrIgnoredKeepsFileAndBalanceAlike) {
  struct Case {
    const char* key;
    bool written;
  } cases[] = {{"r", true}, {"i", false}};
  for (const auto& c : cases) {
    LedgerBooks books;
    books.Prefill(1, {{"010226", "FOOD", "", "Credit", 50}});
    // The first write to the .TRN file fails once with a full disk, so a retry succeeds.
    FailingDevice& device = FailDevice(books.s, {{DeviceOp::WriteAt, ENOSPC, 1, 1, ".TRN"}});
    ASSERT_TRUE(OpenLedgerFiles(books.p, "BOOKS"));
    // Three Enters take the account and both offered dates. The key after y answers the failed
    // write, and Space ends the closing message.
    books.s.Press(K::Enter, 3).Type("y").Type(c.key).Press(K::Space);
    EXPECT_TRUE(books.s.Run(BatchReconcile)) << c.key;
    EXPECT_EQ(device.failures, 1);
    EXPECT_EQ(books.Record(1), RecordBytes({"010226", "FOOD", c.written ? "*" : "", "Credit", 50}))
        << c.key;
    // The opening 50 grows to 100 only if the mark reached the file. Ignoring the failure must
    // leave both unchanged.
    EXPECT_EQ(books.p.data.Accounts[1].balance, c.written ? 100 : 50) << c.key;
  }
}

TEST_F(BatchReconcileTest, TransactionsFiveOpensIt) {
  s.Type("5").Check([&] {
    EXPECT_NE(s.Row(3).find("Coinwick Batch Reconcile"), std::string::npos);
    EXPECT_EQ(Status(), "Press Enter To Select To Reconcile Or Esc To Cancel");
  });
  // Esc leaves the account list for the menu, and 0 then leaves the menu.
  s.Press(K::Esc).Type("0");
  EXPECT_TRUE(s.Run(TransactionsMenu));

  // With no types set up the screen stops at a message before the account list, so a single Space
  // is all it reads.
  p.data.TypeCount = 0;
  s.Press(K::Space);
  EXPECT_TRUE(s.Run(BatchReconcile));
  EXPECT_EQ(Status(), "No Transaction Types Have Been Set Up... Press Space To Continue");
}

}  // namespace
}  // namespace cw::test
