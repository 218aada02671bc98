// Random visits of adds, deletions, sorts and moves, checked byte for byte against a
// model of the slot discipline after each visit.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>

#include "console/field_editor.h"
#include "ledger/ledger_screen_fixture.h"
#include "model/heap_sort.h"

namespace cw::test {
namespace {

// Mirrors what the screen must leave in the files. order maps list positions 1 to 500 to record
// slots and stays a permutation: the first count positions are in use and Add takes the slot right
// after them. Index 0 is unused, and balance starts at the 50 the fixture gives account 1.
struct LedgerModel {
  std::array<int, 501> order{};
  std::map<int, TypedEntry> bySlot;  // the entries, by their slots
  int count = 0;
  double balance = 50;

  LedgerModel() {
    for (int p = 1; p <= 500; ++p) order[p] = p;
  }
  void Add(const TypedEntry& e) {
    bySlot[order[count + 1]] = e;
    ++count;
    if (e.mark == "*") balance += e.amount;
  }
  // Closes the gap at v and parks the freed slot behind the first free one, which moves up. With
  // entries in slots 1, 2, 3 and slot 4 next, removing position 3 leaves 1, 2, 4, 3, so the next
  // Add uses slot 4.
  void Remove(int v) {
    int freed = order[v], next = std::min(count + 1, 500);
    // Must come before the erase and the shift, since e(v) finds the entry through both tables.
    if (e(v).mark == "*") balance -= e(v).amount;
    bySlot.erase(freed);
    for (int p = v + 1; p <= next; ++p) order[p - 1] = order[p];
    order[next] = freed;
    --count;
  }
  void Sort(char choice) {
    // Keyed by slot, not by position: the sort moves the numbers in order as it runs, while a
    // slot's key stays put.
    std::array<std::string, 501> keys;
    for (int p = 1; p <= count; ++p) {
      const TypedEntry& entry = e(p);
      keys[order[p]] = choice == '1'   ? SortKeyOf(entry.date)
                       : choice == '2' ? entry.type
                                       : TrimText(entry.description);
    }
    HeapSortOrder(order, count, [&](int slot) -> const std::string& { return keys[slot]; });
  }
  const TypedEntry& e(int position) { return bySlot.at(order[position]); }
};

class RandomVisits {
 public:
  explicit RandomVisits(unsigned seed) : random_(seed) {}

  // One visit: keys for a run of operations, applied to the model as they are typed.
  void Visit(int operations) {
    t_.Open(1);
    for (int i = 0; i < operations; ++i) {
      // An operation whose guard fails falls through to the cursor moves, so drawing 3 on an empty
      // list only moves.
      int op = Pick(0, 9);
      if (op <= 2 && model_.count < 500) {
        TypedEntry e = RandomEntry();
        t_.s.Press(K::End);
        t_.TypeEntry(e);
        model_.Add(e);
      } else if (op <= 4 && model_.count > 0) {
        int v = Pick(1, model_.count);
        t_.s.Press(K::Home).Press(K::Down, v - 1).Press(K::F10).Type("Y");
        model_.Remove(v);
      } else if (op <= 6 && model_.count > 0) {
        Redate(Pick(1, model_.count));
      } else if (op == 7 && model_.count > 1) {
        // F9 does not prompt for a single entry, and the digit would then start a date instead;
        // hence the count above 1.
        char choice = static_cast<char>('1' + Pick(0, 2));
        t_.s.Press(K::F9).Type(std::string(1, choice));
        model_.Sort(choice);
      } else {
        static const Key kMoves[] = {K::PgDn, K::PgUp, K::Up, K::Down, K::Home, K::End};
        t_.s.Press(kMoves[Pick(0, 5)], Pick(1, 15));
      }
    }
    t_.s.Press(K::Esc);
    ASSERT_TRUE(t_.RunScreen());
  }

  void ExpectFilesMatch() {
    ASSERT_EQ(t_.p.data.entryCount[1], model_.count);
    EXPECT_NEAR(t_.p.data.Accounts[1].balance, model_.balance, 1e-6);
    std::string trn = t_.s.ReadFile("BOOKS.TRN");
    for (int position = 1; position <= 500; ++position) {
      int slot = model_.order[position];
      ASSERT_EQ(t_.IndexValue(position), slot) << "position " << position;
      // Free positions are checked too: a deleted entry's record must be blank again, wherever its
      // slot is now parked.
      std::string want = position <= model_.count ? RecordBytes(model_.e(position)) : kBlankEntry;
      ASSERT_EQ(trn.substr((slot - 1) * 46, 46), want) << "position " << position;
    }
    for (int record = 501; record <= 5000; ++record)
      ASSERT_EQ(trn.substr((record - 1) * 46, 46), kBlankEntry) << "record " << record;
  }

 private:
  // A new date typed over an entry, every other field kept; the cursor then moves on.
  void Redate(int v) {
    TypedEntry& e = model_.bySlot.at(model_.order[v]);
    e.date = RandomEntry().date;
    t_.s.Press(K::Home).Press(K::Down, v - 1).Type(e.date).Press(K::Enter).Press(K::Enter, 3);
    // A debit ends the form at its own field; a credit first passes the empty debit field, which
    // takes one more Enter.
    t_.s.Press(K::Enter, e.amount < 0 ? 1 : 2);
    t_.s.Press(Pick(0, 1) ? K::Down : K::Up, Pick(1, 30));  // often scrolls it out of the window
  }
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  TypedEntry RandomEntry() {
    static const char* const kTypes[] = {"FOOD", "RENT"};
    static const char* const kTexts[] = {"Rent", "Rent June", "FOOD", "Food", "Shop"};
    char date[7];
    std::snprintf(date, sizeof date, "%02d%02d26", Pick(1, 28), Pick(1, 3));
    double amount = Pick(1, 99999) / 100.0 * (Pick(0, 1) ? 1 : -1);
    return {date, kTypes[Pick(0, 1)], Pick(0, 1) ? "*" : "", kTexts[Pick(0, 4)], amount};
  }

  std::mt19937 random_;
  LedgerBooks t_;
  LedgerModel model_;
};

TEST(LedgerModel, RandomVisitsKeepTheSlotDiscipline) {
  for (unsigned seed : {1u, 7u, 42u}) {
    SCOPED_TRACE(seed);
    RandomVisits visits(seed);
    for (int visit = 0; visit < 8; ++visit) {
      visits.Visit(30);
      visits.ExpectFilesMatch();
      // A failed ASSERT returns only from the function it stands in, so the loop has to stop
      // itself before another visit builds on a mismatch.
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

}  // namespace
}  // namespace cw::test
