// The last import taken back: the account's entries, order, marks, count and balance as
// before it, and NAME.IMP without what it kept, so the same statement plans as it did.
#include "import/undo_import.h"

#include <gtest/gtest.h>

#include "files/kept_imports.h"
#include "import/import_fixture.h"
#include "ledger/durable_change_fixture.h"

namespace cw::test {
namespace {

// Coffee and refund have no entry of their amount in UndoBooks, so they come in as New. Rent is a
// day off Rent December and market is on the day of Market, with equal amounts, so both come in as
// Match.
const Line kCoffee{"031226", -2.50, "CAFE NERO", "C1"};
const Line kRefund{"011226", 15, "REFUND", "F1"};
const Line kRent{"041226", -400, "STO LANDLORD", "L1"};
const Line kMarket{"061226", -7, "MARKET", "M1"};

// Public so that a table of cases can make one per case.
struct UndoBooks : ImportBooks {
  // The prefilled entries stand out of date order (5, 2 and 6 December), so an undo that sorted
  // the account instead of restoring its order would show. Rent December starts unreconciled and
  // Market reconciled, which is what sets the two kinds of match apart.
  UndoBooks() {
    Prefill(1, {{"051226", "RENT", " ", "Rent December", -400},
                {"021226", "FOOD", "*", "Corner shop", -3},
                {"061226", "FOOD", "*", "Market", -7}});
    // An earlier import, whose keys stay when the next one is undone.
    Import(1, StatementOf({{"011126", -9, "NOVEMBER SHOP", "N1"}}));
  }
  // The entry the import left in `slot` of account 1, changed by `change`.
  void ChangeSlot(int slot, void (*change)(LedgerEntry&)) {
    // The balance is adjusted from the entry's old and new form, as an edit in the ledger would
    // need. Otherwise a refused undo would be tested on books whose balance disagrees with their
    // entries.
    int record = RecordNumber(1, slot);
    LedgerEntry entry;
    DecodeEntry(p.ledger.entries.Record(record), entry);
    LedgerEntry before = entry;
    change(entry);
    ASSERT_TRUE(WriteEntryAt(p, record, entry));
    AdjustBalance(p, 1, before, entry);
  }
  void DeleteSlot(int slot) {
    // RemoveEntryAt takes a display position, not a slot, so the slot order is loaded first and
    // searched from position 1. The search has no end of its own: the slot must be one that the
    // account still shows.
    LoadSlotOrder(p, 1);
    int position = 1;
    while (p.ledger.SlotOrder[position] != slot) ++position;
    LoadLedgerPage(p, position, 1);
    RemoveEntryAt(p, 1, position, 1);
    SaveSlotOrder(p, 1);
  }
  const LastImport& Last() { return kept.accounts[1].last; }
};

class UndoImport : public ::testing::Test, public UndoBooks {};

TEST_F(UndoImport, EachKindOfImportIsTakenBackWhole) {
  struct Case {
    const char* name;
    std::vector<Line> lines;
    std::string statuses;
    // What the undo should report. Unreconciled counts just the matches whose mark the import
    // itself set: "matched only" has two matches but gives 1, because Market was already
    // reconciled before the import.
    int removed, unreconciled;
  };
  const Case cases[] = {
      {"new only", {kCoffee, kRefund}, "New New", 2, 0},
      {"matched only", {kRent, kMarket}, "Match Match", 0, 1},
      {"both", {kCoffee, kRent, kRefund, kMarket}, "New Match New Match", 2, 1},
  };
  for (const Case& c : cases) {
    // Fresh books for each case, so that the state compared holds nothing from the case before.
    UndoBooks books;
    std::string before = State(books.p);
    AccountImports keptBefore = books.kept.accounts[1];
    ASSERT_EQ(books.Import(1, StatementOf(c.lines)), c.statuses) << c.name;
    ASSERT_NE(State(books.p), before) << c.name;
    UndoOutcome outcome = UndoLastImport(books.p, 1, books.kept);
    ASSERT_TRUE(outcome.done) << c.name << ": " << outcome.refusal.Text();
    EXPECT_EQ(outcome.removed, c.removed) << c.name;
    EXPECT_EQ(outcome.unreconciled, c.unreconciled) << c.name;
    EXPECT_EQ(State(books.p), before) << c.name;
    // The undo empties the record of the last import and does not bring back the one for November,
    // so the copy's record is emptied before comparing. The rest, with the November keys, must be
    // equal.
    keptBefore.last = LastImport{};
    EXPECT_EQ(books.kept.accounts[1], keptBefore) << c.name;
    ImportFileRead onDisk = LoadKeptImports(books.p);
    ASSERT_TRUE(onDisk.ok) << onDisk.message;
    EXPECT_EQ(onDisk.state, books.kept) << c.name;
    // Had the undone lines' keys stayed behind, this second plan would say Seen instead of New or
    // Match.
    EXPECT_EQ(Statuses(books.Plan(1, StatementOf(c.lines))), c.statuses) << c.name;
    EXPECT_EQ(RefuseUndo(books.p, 1, books.kept).Text(), kNothingToUndo) << c.name;
  }
}

TEST_F(UndoImport, AnEntryChangedDeletedOrUnreconciledSinceRefusesItNamingTheEntry) {
  struct Case {
    const char* name;
    // The change is run on books made later, after their import, so it looks up its slot then
    // through the two lambdas below.
    std::function<void(UndoBooks&)> change;
    std::string refusal;
  };
  // Finds the slot by the description in the record bytes kept at the import, so it works whatever
  // slot the entry was given. It gives 0 when no added entry has that description.
  auto added = [](UndoBooks& b, const char* description) {
    for (const ImportedEntry& e : b.Last().added)
      if (ViewEntry(e.record.data()).description == description) return e.slot;
    return 0;
  };
  auto matched = [](UndoBooks& b, const char* description) {
    for (const ImportedEntry& e : b.Last().matched)
      if (ViewEntry(e.record.data()).description == description) return e.slot;
    return 0;
  };
  const Case cases[] = {
      {"an added entry's type",
       [&](UndoBooks& b) {
         // Import gave this line the type SHOP, so FOOD is a real change to the entry.
         b.ChangeSlot(added(b, "CAFE NERO"), [](LedgerEntry& e) { e.type = "FOOD"; });
       },
       "Cannot Undo: 03/12/26 CAFE NERO Was Changed"},
      {"an added entry deleted", [&](UndoBooks& b) { b.DeleteSlot(added(b, "REFUND")); },
       "Cannot Undo: 01/12/26 REFUND Was Deleted"},
      {"an added entry unreconciled",
       [&](UndoBooks& b) {
         b.ChangeSlot(added(b, "REFUND"), [](LedgerEntry& e) { e.mark.clear(); });
       },
       "Cannot Undo: 01/12/26 REFUND Was Unreconciled"},
      {"a matched entry unreconciled",
       [&](UndoBooks& b) {
         // The refusal names the ledger's entry, 05/12/26 Rent December, and not the statement's
         // line, 04/12/26 STO LANDLORD.
         b.ChangeSlot(matched(b, "Rent December"), [](LedgerEntry& e) { e.mark.clear(); });
       },
       "Cannot Undo: 05/12/26 Rent December Was Unreconciled"},
      {"a matched entry's amount",
       [&](UndoBooks& b) {
         b.ChangeSlot(matched(b, "Market"), [](LedgerEntry& e) { e.amount = -8; });
       },
       "Cannot Undo: 06/12/26 Market Was Changed"},
      {"a matched entry deleted", [&](UndoBooks& b) { b.DeleteSlot(matched(b, "Market")); },
       "Cannot Undo: 06/12/26 Market Was Deleted"},
  };
  for (const Case& c : cases) {
    UndoBooks books;
    // All four lines are imported though a case touches one entry: the other three could be
    // undone, yet the state below must not move at all.
    books.Import(1, StatementOf({kCoffee, kRent, kRefund, kMarket}));
    c.change(books);
    std::string before = State(books.p);
    ImportState keptBefore = books.kept;
    UndoOutcome outcome = UndoLastImport(books.p, 1, books.kept);
    EXPECT_FALSE(outcome.done) << c.name;
    EXPECT_EQ(outcome.refusal.Text(), c.refusal) << c.name;
    EXPECT_EQ(State(books.p), before) << c.name;
    EXPECT_EQ(books.kept, keptBefore) << c.name;
  }
}

TEST_F(UndoImport, OnlyTheLastImportAndOnlyOnce) {
  EXPECT_EQ(RefuseUndo(p, 2, kept).Text(), kNothingToUndo);
  Import(1, StatementOf({kCoffee}));
  std::string afterFirst = State(p);
  Import(1, StatementOf({kRefund}));
  ASSERT_TRUE(UndoLastImport(p, 1, kept).done);
  EXPECT_EQ(State(p), afterFirst);
  EXPECT_FALSE(UndoLastImport(p, 1, kept).done);
  // The undone refund is New again, while the coffee of the first import keeps its key and is
  // still Seen.
  EXPECT_EQ(Statuses(Plan(1, StatementOf({kCoffee, kRefund}))), "Seen New");
}

// A Y to "Import 0 New, Reconcile 0 Matched" changes nothing, so the import before it can
// still be taken back.
TEST_F(UndoImport, AnImportThatTakesNothingLeavesTheLastOneUndoable) {
  Import(1, StatementOf({kCoffee, kRent}));
  std::string afterImport = State(p);
  ImportState keptAfter = kept;
  ImportPlan seen = Plan(1, StatementOf({kCoffee, kRent}));
  ImportPlan leftOut = Plan(1, StatementOf({kRefund, kMarket}));
  // The refund has no type to guess, and a new line without a type is not taken. Setting one takes
  // it, so that leaving it out below is a real step.
  SetTypeForDescription(p.data, leftOut, 0, "SHOP");
  ASSERT_EQ(Statuses(leftOut), "New Match");
  ASSERT_TRUE(SetLineTaken(leftOut, 0, false));
  ASSERT_TRUE(SetLineTaken(leftOut, 1, false));
  for (ImportPlan* plan : {&seen, &leftOut}) {
    ImportOutcome outcome = ApplyImportPlan(p, *plan, kept);
    EXPECT_TRUE(outcome.done);
    EXPECT_EQ(outcome.added + outcome.reconciled, 0);
    EXPECT_EQ(State(p), afterImport);
    EXPECT_EQ(kept, keptAfter);
    ImportFileRead onDisk = LoadKeptImports(p);
    ASSERT_TRUE(onDisk.ok) << onDisk.message;
    EXPECT_EQ(onDisk.state, keptAfter);
  }
  UndoOutcome undone = UndoLastImport(p, 1, kept);
  ASSERT_TRUE(undone.done) << undone.refusal.Text();
  EXPECT_EQ(undone.removed, 1);
  EXPECT_EQ(undone.unreconciled, 1);
}

// A message before "... Press Space To Continue" fits the status line by cutting the
// description, never the date or what happened.
TEST(UndoRefusalText, ALongDescriptionIsCutToTheWidth) {
  UndoRefusal refusal{true, "031226", "TESCO STORES 2231 LONDON WC", "Unreconciled"};
  EXPECT_EQ(refusal.Text(), "Cannot Undo: 03/12/26 TESCO STORES 2231 LONDON WC Was Unreconciled");
  // The fixed words, date and blanks use 39 of the 51 characters (22 before the description, 17
  // after), which leaves 12: exactly TESCO STORES.
  EXPECT_EQ(refusal.Text(51), "Cannot Undo: 03/12/26 TESCO STORES Was Unreconciled");
  EXPECT_LE(refusal.Text(51).size(), 51u);
}

}  // namespace
}  // namespace cw::test
