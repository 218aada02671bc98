/*
 * Drives the manual transactions screen with typed keys and sorts an account's entries by date,
 * type or description, then does the same for the regular transactions. Keys and checks are queued
 * on the session first and take effect only when the screen runs, so each check sees the screen as
 * it stands between the keys around it. Results are read twice: from the list rows during the run,
 * and from the index file after it. Sorting reorders the index or order array, never the records,
 * and equal keys end where a heap sort leaves them.
 */
#include "ledger/ledger_sort.h"

#include <gtest/gtest.h>

#include "ledger/ledger_screen_fixture.h"
#include "regular/regular_sort.h"

namespace cw::test {
namespace {

using LedgerSort = LedgerScreenTest;

// The list's own status line, so seeing it again after F9 shows that the sort question has closed
// or was not asked.
constexpr std::string_view kStatusText =
    "[PgDn] Move Down Page, [PgUp] Move Up Page, [Esc] To Finish";

// Entries that differ only in description, so a sort by date or by type meets nothing but ties.
std::vector<TypedEntry> Described(std::vector<std::string> descriptions,
                                  std::string date = "010126", std::string type = "FOOD") {
  std::vector<TypedEntry> entries;
  for (auto& d : descriptions) entries.push_back({date, type, "", d, -1});
  return entries;
}

// Ties are not kept in entry order. With three equal keys nothing sifts, so the heap's swaps alone
// move them: 1,2,3 becomes 3,2,1 when the top goes last, then 2,3,1.
TEST_F(LedgerSort, EachKeyOrdersTheListAndTiesFollowTheHeap) {
  struct Case {
    std::string name;
    std::vector<TypedEntry> entries;
    char choice;
    std::vector<std::string> shown;  // descriptions from the top afterwards
    std::vector<int> order;          // index positions 1.. afterwards
  } cases[] = {
      {"dates across the year end",
       {{"050190", "FOOD", "", "fifth", -1},
        {"311289", "FOOD", "", "eve", -1},
        {"010190", "FOOD", "", "first", -1}},
       '1',
       {"eve", "first", "fifth"},
       {2, 3, 1}},
      {"dates across the century",
       {{"010100", "FOOD", "", "new", -1}, {"311299", "FOOD", "", "old", -1}},
       '1',
       {"old", "new"},
       {2, 1}},
      {"two equal keys", Described({"A", "B"}), '1', {"B", "A"}, {2, 1}},
      {"three equal keys", Described({"A", "B", "C"}), '1', {"B", "C", "A"}, {2, 3, 1}},
      {"types",
       {{"010126", "TRAN", "", "t", -1}, {"010126", "RENT", "", "r", -1}},
       '2',
       {"r", "t"},
       {2, 1}},
      {"upper case first", Described({"Food", "FOOD"}), '3', {"FOOD", "Food"}, {2, 1}},
      {"trimmed text", Described({"Rent June", "Rent"}), '3', {"Rent", "Rent June"}, {2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New books for each case, since the index values are expected to count from record 1.
    LedgerBooks t;
    t.Prefill(1, c.entries);
    t.Open(1);
    // The cursor leaves the top row before the sort, so finding it on row 10 afterwards shows that
    // the sort put it back there.
    t.s.Press(K::Down).Press(K::F9).Check([&] {
      EXPECT_EQ(t.p.console.ReadStatusLine(),
                "Sort By (1) Date, (2) Type, (3) Description Or [Esc] To Cancel");
    });
    // Enter and 9 are no answers, so the question stays open until the case's own choice arrives.
    t.s.Press(K::Enter).Type("9").Type(std::string(1, c.choice)).Check([&] {
      EXPECT_EQ(t.p.console.ReadStatusLine(), kStatusText);
      EXPECT_EQ(t.CursorRow(), 10);
      for (std::size_t k = 0; k < c.shown.size(); ++k)
        EXPECT_EQ(t.DescriptionAt(10 + static_cast<int>(k)), c.shown[k]);
    });
    t.s.Press(K::Esc);
    EXPECT_TRUE(t.RunScreen());
    // An index position holds a record number: 2,3,1 puts the second record typed at the top of
    // the list.
    for (std::size_t k = 0; k < c.order.size(); ++k)
      EXPECT_EQ(t.IndexValue(static_cast<int>(k) + 1), c.order[k]) << k;
    EXPECT_EQ(t.IndexValue(static_cast<int>(c.order.size()) + 1),
              static_cast<int>(c.order.size()) + 1);  // the free slots stay put
    EXPECT_EQ(t.p.data.entryCount[1], static_cast<int>(c.entries.size()));
  }
}

TEST_F(LedgerSort, EscCancelsAndOneEntryIsNeverSorted) {
  Prefill(1, Described({"B", "A"}));
  Open(1);
  s.Press(K::Down).Press(K::F9).Press(K::Esc).Check([&] {
    EXPECT_EQ(p.console.ReadStatusLine(), kStatusText);
    EXPECT_EQ(CursorRow(), 11);
    EXPECT_EQ(DescriptionAt(10), "B");
  });
  // Confirming F10 on the top row leaves only record 2 in the list, so F9 has nothing to order and
  // asks no question.
  s.Press(K::Up).Press(K::F10).Type("Y").Press(K::F9).Check(
      [&] { EXPECT_EQ(p.console.ReadStatusLine(), kStatusText); });
  s.Press(K::Esc);
  EXPECT_TRUE(RunScreen());
  EXPECT_EQ(IndexValue(1), 2);
}

// The sort question takes one key; the list's help window would name keys it does not take.
TEST_F(LedgerSort, TheHelpKeyDoesNothingAtTheSortQuestion) {
  Prefill(1, Described({"B", "A"}));
  Open(1);
  std::string before;
  // The screen is copied with the question already open; 3 must still be taken as its answer after
  // the help key.
  s.Press(K::F9).Check([&] { before = s.ScreenText(); });
  s.Press(K::Help).Check([&] { EXPECT_EQ(s.ScreenText(), before); });
  s.Type("3").Check([&] { EXPECT_EQ(DescriptionAt(10), "A"); });
  s.Press(K::Esc);
  EXPECT_TRUE(RunScreen());
}

TEST_F(LedgerSort, ANewEntryOnThePageIsSortedWithTheRest) {
  Prefill(1, {{"050126", "FOOD", "", "fifth", -1}, {"030126", "FOOD", "", "third", -1}});
  Open(1);
  s.Press(K::End);
  TypeEntry({"010126", "FOOD", "", "first", -1});
  s.Press(K::F9).Type("1").Check([&] {
    EXPECT_EQ(DescriptionAt(10), "first");
    EXPECT_EQ(DescriptionAt(11), "third");
    EXPECT_EQ(DescriptionAt(12), "fifth");
  });
  s.Press(K::Esc);
  EXPECT_TRUE(RunScreen());
  // The new entry heads the list but its bytes stay in record 3, where it was first written.
  EXPECT_EQ(Record(3), RecordBytes({"010126", "FOOD", "", "first", -1}));
}

// On a tie the left child goes up. By description, 1,2,3,4 first becomes the heap 1,4,3,2, and the
// swaps then give 2,3,4,1.
TEST_F(LedgerSort, RegularsAreOrderedThroughTheirOrderArray) {
  DataSet& d = p.data;
  const char* descriptions[] = {"Rent", "Gas", "Rent", "Rent"};
  for (int k = 1; k <= 4; ++k) {
    d.Regulars[k].description = descriptions[k - 1];
    d.Regulars[k].startDate = "010126";
    d.Regulars[k].typeCode = k == 2 ? "RENT" : "FOOD";
  }
  d.Regulars[2].startDate = "311225";
  d.RegularCount = 4;
  struct Case {
    char choice;
    std::vector<int> order;  // worked by hand through the sift rule
  } cases[] = {{'3', {2, 3, 4, 1}}, {'2', {1, 3, 4, 2}}, {'1', {2, 3, 4, 1}}};
  for (const Case& c : cases) {
    // The order starts from 1,2,3,4 for each choice, because where ties end depends on where they
    // began.
    for (int k = 1; k <= 4; ++k) d.RegularOrder[k] = k;
    int result = 0;
    // The x is passed over, and the result is the key that was accepted.
    s.Type("x").Type(std::string(1, c.choice));
    ASSERT_TRUE(s.Run([&](Program& program) { result = SortRegulars(program); }));
    EXPECT_EQ(result, c.choice);
    EXPECT_EQ(std::vector<int>(d.RegularOrder.begin() + 1, d.RegularOrder.begin() + 5), c.order)
        << c.choice;
    EXPECT_EQ(d.RegularOrder[5], 5);
  }
  s.Press(K::Esc);
  int result = 0;
  ASSERT_TRUE(s.Run([&](Program& program) { result = SortRegulars(program); }));
  EXPECT_EQ(result, KeyCode::Esc);
  EXPECT_EQ(p.console.ReadStatusLine(),
            "Sort By (1) Start Date, (2) Type, (3) Description Or [Esc] To Cancel");
}

}  // namespace
}  // namespace cw::test
