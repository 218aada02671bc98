// Long walks over the keys of the manual transactions screen at the list sizes around a
// page, checked after every key: the rows show the account's entries in order from the
// window's top, each reconciled row its running balance, and the account its balance.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "console/field_editor.h"
#include "console/number_mask.h"
#include "ledger/ledger_screen_fixture.h"

namespace cw::test {
namespace {

constexpr std::string_view kHint = "[PgDn] Move Down Page, [PgUp] Move Up Page, [Esc] To Finish";
constexpr std::string_view kEmptyRow =
    "║         ║    ║ ║                           ║          ║          ║           ║";
constexpr double kOpening = 50;  // the fixture's first account
constexpr int kSteps = 150;

// The test keeps its own model of the account in entries_ and checks the screen against it after
// each step. A key helper presses the keys and makes the same change to the model, so a new helper
// has to do both or the next check fails.
class ManualTransactionsWalk : public LedgerScreenTest, public ::testing::WithParamInterface<int> {
 protected:
  // Amounts run from -5.25 to 3.75 and are never zero, because n % 7 is whole: n = 1 gives (1 -
  // 3.5) * 1.5 = -3.75. Every third entry is left unreconciled.
  void Walk() {
    for (int n = 1; n <= GetParam(); ++n)
      entries_.push_back(
          {"010126", "FOOD", n % 3 ? "*" : "", "E" + std::to_string(n), (n % 7 - 3.5) * 1.5});
    Prefill(1, entries_);
    Open(1);
    // Only the first step is queued here. Step queues the next keys and then itself, so the script
    // grows while the screen runs.
    s.Check([this] { Step(); });
    ASSERT_TRUE(RunScreen()) << walk_;
    ASSERT_EQ(p.data.entryCount[1], static_cast<int>(entries_.size()));
    // The stored file is read through the index, so this also proves the order left by sorts and
    // deletions. The description starts at byte 11, after the date (6), type (4) and mark (1).
    for (std::size_t k = 0; k < entries_.size(); ++k)
      ASSERT_EQ(TrimText(Record(IndexValue(k + 1)).substr(11, 27)), entries_[k].description)
          << "position " << k + 1 << walk_;
  }

 private:
  // Opening balance plus the reconciled amounts of positions 1 to `position`.
  double Balance(int position) const {
    double balance = kOpening;
    for (int k = 0; k < position; ++k)
      if (entries_[k].mark == "*") balance += entries_[k].amount;
    return balance;
  }

  // Checks first, then chooses keys. A failed check returns before anything more is queued, so
  // walk_ ends with the keys that led to the failure.
  void Step() {
    int top = 0;
    ASSERT_NO_FATAL_FAILURE(ExpectWindow(top)) << walk_;
    if (++steps_ > kSteps) {
      s.Press(K::Esc);
      return;
    }
    // Row 10 shows position top, so top 5 with the cursor on row 12 gives position 7.
    NextKeys(top + CursorRow() - 10);
    s.Check([this] { Step(); });
  }

  // Hands the top position back through a reference because the ASSERT macros need a function that
  // returns void.
  void ExpectWindow(int& top) {
    int count = static_cast<int>(entries_.size());
    ASSERT_EQ(p.console.ReadStatusLine(), kHint);
    ASSERT_NE(CursorRow(), 0);
    // When row 10 matches no entry the window must start on the blank line after the last one. The
    // search relies on descriptions being unique, which the E and N numbering ensures.
    top = count + 1;
    for (int k = 0; k < count; ++k)
      if (entries_[k].description == DescriptionAt(10)) top = k + 1;
    for (int row = 10; row <= 22; ++row) {
      int position = top + row - 10;
      if (position > count) {
        ASSERT_EQ(s.Row(row), kEmptyRow) << "row " << row;
        continue;
      }
      const TypedEntry& e = entries_[position - 1];
      ASSERT_EQ(DescriptionAt(row), e.description) << "row " << row;
      std::string balance = e.mark == "*" ? FormatWithMask(Balance(position), 8, 2) : "";
      ASSERT_EQ(BalanceAt(row), balance + std::string(11 - balance.size(), ' ')) << "row " << row;
    }
    // The cursor may stand one line past the last entry, where a new one is typed, but not beyond
    // position 500.
    ASSERT_LE(top + CursorRow() - 10, std::min(count + 1, 500));
    // The tolerance allows for rounding, since the screen and the model may add the same amounts
    // in a different order.
    ASSERT_NEAR(p.data.Accounts[1].balance, Balance(count), 1e-6);
    ASSERT_EQ(p.data.entryCount[1], count);
  }

  // Cases 8 to 10 need an entry under the cursor. On the blank line they add an entry or press
  // Enter or F10 there instead.
  void NextKeys(int cursor) {
    bool onEntry = cursor <= static_cast<int>(entries_.size());
    switch (random_() % 12) {
      case 0:
      case 1:
        return Move(K::Down, "Down");
      case 2:
      case 3:
        return Move(K::Up, "Up");
      case 4:
        return Move(K::PgDn, "PgDn");
      case 5:
        return Move(K::PgUp, "PgUp");
      case 6:
        return Move(K::Home, "Home");
      case 7:
        return Move(K::End, "End");
      case 8:
        return onEntry ? Delete(cursor) : Add();
      case 9:
        return onEntry ? Remark(cursor) : Move(K::Enter, "Enter");
      case 10:
        return onEntry ? Reamount(cursor) : Move(K::F10, "F10");
      default:
        return entries_.size() > 1 ? SortByDescription() : Move(K::F9, "F9");
    }
  }

  void Move(Key key, std::string_view name) {
    s.Press(key);
    walk_ += " " + std::string(name);
  }
  // Called only with the cursor on the line after the last entry, so the model appends. added_
  // never goes back, which keeps descriptions unique even after deletions.
  void Add() {
    TypedEntry e{"020126", "FOOD", random_() % 2 ? "*" : "", "N" + std::to_string(++added_),
                 random_() % 2 ? -2.5 : 3.75};
    TypeEntry(e);
    entries_.push_back(e);
    walk_ += " Add";
  }
  void Delete(int cursor) {
    // About one deletion in three is refused, and the model must then stay as it was.
    bool yes = random_() % 3 != 0;
    s.Press(K::F10).Type(yes ? "Y" : "N");
    if (yes) entries_.erase(entries_.begin() + cursor - 1);
    walk_ += (yes ? " DeleteY@" : " DeleteN@") + std::to_string(cursor);
  }
  // F1 and the mark changed; the other fields kept with Enter.
  void Remark(int cursor) {
    TypedEntry& e = entries_[cursor - 1];
    e.mark = random_() % 2 ? "*" : "";
    // A blank mark is typed as a space, because an empty string would press no key and leave the
    // old mark.
    s.Press(K::F1).Press(K::Enter, 2).Type(e.mark.empty() ? " " : e.mark).Press(K::Enter, 2);
    // A debit is finished by one Enter. A credit needs a second, to pass the empty debit field
    // first.
    s.Press(K::Enter, e.amount < 0 ? 1 : 2);
    walk_ += " Mark@" + std::to_string(cursor) + e.mark;
  }
  // F1 and a whole new debit or credit typed over the emptied amount fields.
  void Reamount(int cursor) {
    TypedEntry& e = entries_[cursor - 1];
    int pounds = 1 + static_cast<int>(random_() % 99);
    s.Press(K::F1).Press(K::Enter, 4).Press(K::Del, 10);
    if (random_() % 2) {
      e.amount = -pounds;
    } else {
      e.amount = pounds;
      // For a credit the debit field is left empty with Enter, then the old credit is cleared
      // before the new figure goes in.
      s.Press(K::Enter).Press(K::Del, 10);
    }
    s.Type(std::to_string(pounds)).Press(K::Enter);
    walk_ += " Amount@" + std::to_string(cursor);
  }
  void SortByDescription() {
    s.Press(K::F9).Type("3");
    // Descriptions compare as text, so E10 comes before E2. With no two alike, the unstable sort
    // has only one possible result.
    std::sort(entries_.begin(), entries_.end(), [](const TypedEntry& a, const TypedEntry& b) {
      return a.description < b.description;
    });
    walk_ += " Sort";
  }

  // Seeding with the list size makes each walk repeat exactly from run to run.
  std::mt19937 random_{static_cast<unsigned>(GetParam())};
  std::vector<TypedEntry> entries_;
  int steps_ = 0, added_ = 0;
  std::string walk_;  // the keys so far, for a failure's message
};

TEST_P(ManualTransactionsWalk, KeepsTheRowsAndBalancesTrue) { Walk(); }

// The window has 13 rows, so the sizes sit at and beside one and two pages. From 499, one Add
// reaches the limit of 500.
INSTANTIATE_TEST_SUITE_P(ListSizes, ManualTransactionsWalk,
                         ::testing::Values(0, 12, 13, 14, 26, 27, 499));

}  // namespace
}  // namespace cw::test
