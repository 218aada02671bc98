/*
 * Checks which dates a regular transaction falls due on and which entries a posting run makes from
 * them, without files or a screen. The first tests turn one definition and a window of dates into
 * a list of occurrences, and a data set and a working date into that window. The rest run
 * PostDueRegulars over a small data set and collect its calls in a recording sink. That sink
 * changes the entry counts and balances in the same data set that the run reads, so an account can
 * fill up in the middle of a run as it would with a real ledger.
 */
#include "regular/posting_walk.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace cw {
namespace {

// Fills in just the three fields of the definition that decide its dates, then steps the walk
// until Next gives false. Date may be read after a Next that gave true.
std::vector<DateKey> Occurrences(const char* start, const char* expiry, const char* frequency,
                                 const char* lastUpdate, const char* today) {
  RegularTransaction regular;
  regular.startDate = start;
  regular.expiryDate = expiry;
  regular.frequency = frequency;
  // An empty last update becomes 0, below the sort number of a real date such as 19890615, so the
  // window then has no lower limit. Otherwise it runs from the day after the last update up to and
  // including today.
  PostingWindow window{*lastUpdate ? SortNumberOf(lastUpdate) : 0, SortNumberOf(today)};
  std::vector<DateKey> dates;
  OccurrenceWalk walk(regular, window);
  while (walk.Next()) dates.push_back(walk.Date());
  // A finished walk has to stay finished: another Next must not step on past the end.
  EXPECT_FALSE(walk.Next());
  return dates;
}

// The weekly case from 02/06/89 meets 2, 9, 16 and 23 June; with the last update on the 15th and
// today the 20th, just the 16th is left. In the monthly case from the 31st, February is cut to the
// 28th yet March is the 31st again, so the day comes from the start date and not from the
// occurrence before.
TEST(OccurrenceWalk, StepsByFrequencyAcrossMonthsYearsAndTheCentury) {
  struct Case {
    const char* what;
    const char* start;
    const char* expiry;
    const char* frequency;
    const char* lastUpdate;
    const char* today;
    std::vector<DateKey> expected;
  } cases[] = {
      {"weekly, all on or before the last update", "010689", "311299", "W", "150689", "200689", {}},
      {"weekly from the 2nd", "020689", "311299", "W", "150689", "200689", {"160689"}},
      {"monthly from the 31st",
       "310189",
       "311299",
       "M",
       "",
       "310589",
       {"310189", "280289", "310389", "300489", "310589"}},
      {"fortnightly over the year end",
       "251289",
       "311299",
       "F",
       "",
       "100190",
       {"251289", "080190"}},
      {"yearly from 29 February",
       "290288",
       "311299",
       "Y",
       "290288",
       "010392",
       {"280289", "280290", "280291", "290292"}},
      {"expiry on an occurrence",
       "010189",
       "010389",
       "M",
       "",
       "311289",
       {"010189", "010289", "010389"}},
      {"expiry between occurrences",
       "010189",
       "150389",
       "M",
       "",
       "311289",
       {"010189", "010289", "010389"}},
      {"daily over the month end",
       "270289",
       "311299",
       "D",
       "280289",
       "030389",
       {"010389", "020389", "030389"}},
      {"daily over a leap February",
       "270292",
       "311299",
       "D",
       "",
       "010392",
       {"270292", "280292", "290292", "010392"}},
      {"two-monthly",
       "150189",
       "311299",
       "B",
       "",
       "311289",
       {"150189", "150389", "150589", "150789", "150989", "151189"}},
      {"quarterly over the year end",
       "301189",
       "311299",
       "Q",
       "",
       "010790",
       {"301189", "280290", "300590"}},
      {"half-yearly from the 31st",
       "310889",
       "311299",
       "H",
       "",
       "010391",
       {"310889", "280290", "310890", "280291"}},
      {"start after today", "010790", "311299", "M", "", "300690", {}},
      {"start after expiry", "010690", "010590", "M", "", "311290", {}},
      {"unknown frequency", "010689", "311299", "X", "", "311289", {}},
      {"weekly into 2000",
       "241299",
       "311200",
       "W",
       "",
       "150100",
       {"241299", "311299", "070100", "140100"}},
      {"monthly from 31 January 2000, a leap year",
       "310100",
       "311200",
       "M",
       "311299",
       "010400",
       {"310100", "290200", "310300"}},
      {"yearly from 29 February 1996",
       "290296",
       "311205",
       "Y",
       "010398",
       "010305",
       {"280299", "290200", "280201", "280202", "280203", "290204", "280205"}},
      {"fortnightly across 1999/2000", "241299", "311200", "F", "241299", "080100", {"070100"}},
      {"the two-digit year never walks back to 1980",
       "011279",
       "311279",
       "D",
       "291279",
       "311279",
       {"301279", "311279"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Occurrences(c.start, c.expiry, c.frequency, c.lastUpdate, c.today), c.expected)
        << c.what;
}

// A year from April 1989 ends on 31/03/90, so a working date of 01/06/90 is cut to 19900331, while
// 20/06/89 stays as it is. A year from March 1999 ends on 29/02/2000. The window is due when today
// is later than the last update; the same day is not enough.
TEST(PostingWindowOf, CutsTodayToTheFinancialYearsLastDay) {
  struct Case {
    int startMonth, startYear;
    const char* lastUpdate;
    const char* working;
    int today;
    bool due;
  } cases[] = {
      {4, 89, "150689", "200689", 19890620, true}, {4, 89, "150689", "150689", 19890615, false},
      {4, 89, "150689", "010690", 19900331, true}, {4, 89, "310390", "010690", 19900331, false},
      {3, 99, "", "010301", 20000229, true},       {1, 99, "311298", "010100", 19991231, true},
  };
  for (const auto& c : cases) {
    DataSet data;
    data.YearStartMonth = c.startMonth;
    data.YearStartYear = c.startYear;
    data.Year = DeriveFinancialYear(c.startMonth, c.startYear);
    data.LastUpdateDate = c.lastUpdate;
    PostingWindow window = PostingWindowOf(data, c.working);
    EXPECT_EQ(window.today, c.today) << c.working;
    EXPECT_EQ(window.Due(), c.due) << c.working;
  }
}

// One accepted Append call, with the account slot it went to.
struct PostedEntry {
  int account;
  DateKey date;
  std::string typeCode;
  std::string description;
  double amount;
};

// A ledger stand-in: keeps entryCount and balance as AppendEntry does.
class RecordingSink : public PostingSink {
 public:
  // Holds a reference, so the data set must outlive the sink.
  explicit RecordingSink(DataSet& data) : data_(data) {}
  int EntryCount(int account) override { return data_.entryCount[account]; }
  void Append(int account, const LedgerEntry& entry) override {
    // A full account drops the entry without a word. The transfer within one account depends on
    // this: its second half arrives when the first has taken the last place.
    if (data_.entryCount[account] == kEntriesPerAccount) return;
    entries.push_back({account, entry.date, entry.type, entry.description, entry.amount});
    ++data_.entryCount[account];
    // The balance moves for reconciled entries; an unreconciled one is still recorded and counted
    // but adds nothing here.
    data_.Accounts[account].balance += ReconciledAmount(entry);
  }
  void WarnFull(int account) override { warnings.push_back(data_.Accounts[account].code); }
  void ShowProgress() override { ++progress; }
  std::vector<PostedEntry> entries;
  std::vector<std::string> warnings;
  int progress = 0;

 private:
  DataSet& data_;
};

// The year runs from April 1989 and the last update is the day before it, so a definition starting
// on 01/04/89 is due from its first date.
class PostingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data->YearStartMonth = 4;
    data->YearStartYear = 89;
    data->Year = DeriveFinancialYear(4, 89);
    data->LastUpdateDate = "310389";
    // Slots count from 1, and the empty first string keeps each code's index equal to its slot.
    const char* codes[] = {"", "HO", "SV", "HX", "CC"};
    data->AccountCount = 4;
    for (int slot = 1; slot <= 4; ++slot) data->Accounts[slot].code = codes[slot];
  }
  // The first definition goes to slot 1. RegularOrder is left alone, so a test that wants another
  // display order sets it afterwards.
  void Define(RegularTransaction regular) { data->Regulars[++data->RegularCount] = regular; }
  std::unique_ptr<DataSet> data = std::make_unique<DataSet>();
  // Bound to the object that data points to, so data has to be declared first.
  RecordingSink sink{*data};
};

// Monthly from 1 April to 15 May gives two dates, and two halves for each make four entries. Two
// payments of 50 take HO from 100 to 0 and bring SV to 100. The definition's own description gives
// way to one naming the other account.
TEST_F(PostingTest, AReconciledTransferPostsBothHalves) {
  data->Accounts[1].balance = 100;
  Define({"010489", "311299", "TRAN", "M", "*", "ignored", "HO", "SV", -50});
  PostDueRegulars(*data, "150589", sink);
  ASSERT_EQ(sink.entries.size(), 4u);
  const PostedEntry& out = sink.entries[0];
  EXPECT_EQ(out.account, 1);
  EXPECT_EQ(out.date, "010489");
  EXPECT_EQ(out.description, "Transfer To Account SV");
  EXPECT_EQ(out.amount, -50);
  const PostedEntry& in = sink.entries[1];
  EXPECT_EQ(in.account, 2);
  EXPECT_EQ(in.description, "Transfer From Account HO");
  EXPECT_EQ(in.amount, 50);
  EXPECT_EQ(sink.entries[2].date, "010589");
  EXPECT_EQ(data->Accounts[1].balance, 0);
  EXPECT_EQ(data->Accounts[2].balance, 100);
  EXPECT_EQ(sink.progress, 1 + 2);
}

// The prefix "H" fits both HO and HX, and the later slot, 3, gets the entry. A code that fits no
// account posts nothing, and for a transfer that holds for both halves, so four definitions leave
// two entries.
TEST_F(PostingTest, EntriesGoToFromOrElseToByCodePrefix) {
  Define({"010489", "010489", "RENT", "M", "", "Rent", "H", "SV", -400});  // HX: the last "H"
  Define({"020489", "020489", "SAL", "M", "*", "Salary", "", "CC", 900});
  Define({"030489", "030489", "GIFT", "M", "", "Lost", "ZZ", "", 5});
  Define({"040489", "040489", "TRAN", "M", "", "", "HO", "ZZ", -5});
  PostDueRegulars(*data, "300489", sink);
  ASSERT_EQ(sink.entries.size(), 2u);
  EXPECT_EQ(sink.entries[0].account, 3);
  EXPECT_EQ(sink.entries[0].description, "Rent");
  EXPECT_EQ(sink.entries[0].amount, -400);
  EXPECT_EQ(sink.entries[1].account, 4);
  EXPECT_EQ(data->Accounts[4].balance, 900);
  EXPECT_EQ(data->Accounts[3].balance, 0);  // not reconciled
}

// SV is met by two definitions but warned of once. CC has one place left: it takes the entry of 1
// April and is named when a later weekly date finds it full. The transfer leaves HX at 0 because a
// full SV stops the first half too.
TEST_F(PostingTest, FullAccountsAreNamedOncePerRunAndTransfersPostWholeOrNotAtAll) {
  data->entryCount[1] = kEntriesPerAccount;
  data->entryCount[2] = kEntriesPerAccount;
  data->entryCount[4] = kEntriesPerAccount - 1;
  Define({"010489", "311299", "FOOD", "W", "", "Food", "HO", "", -10});
  Define({"010489", "311299", "FOOD", "W", "", "Food", "SV", "", -10});
  Define({"010489", "311299", "TRAN", "W", "", "", "HX", "SV", -10});    // SV full: nothing
  Define({"010489", "311299", "FOOD", "W", "", "Food", "CC", "", -10});  // one more fits
  PostDueRegulars(*data, "300489", sink);
  EXPECT_EQ(sink.warnings, (std::vector<std::string>{"HO", "SV", "CC"}));
  ASSERT_EQ(sink.entries.size(), 1u);
  EXPECT_EQ(sink.entries[0].account, 4);
  EXPECT_EQ(data->entryCount[3], 0);
  // The next run names them again.
  sink.warnings.clear();
  PostDueRegulars(*data, "300489", sink);
  EXPECT_EQ(sink.warnings.size(), 3u);
}

TEST_F(PostingTest, ATransferWithinOneAccountThatFillsUpLosesItsSecondHalfThenWarns) {
  data->entryCount[1] = kEntriesPerAccount - 1;
  Define({"010489", "311299", "TRAN", "W", "", "", "HO", "HO", -10});
  Define({"010489", "311299", "FOOD", "W", "", "Food", "SV", "", -10});
  PostDueRegulars(*data, "300489", sink);
  // One half of the transfer, then SV's five weekly dates: 1, 8, 15, 22 and 29 April. The full HO
  // ends its own definition, not the run.
  ASSERT_EQ(sink.entries.size(), 1u + 5);
  EXPECT_EQ(sink.entries[0].description, "Transfer To Account HO");
  EXPECT_EQ(sink.entries[1].account, 2);
  EXPECT_EQ(sink.warnings, std::vector<std::string>{"HO"});
}

// The weekly dates 1, 8 and 15 June all lie within the last update, and today is that same day.
// The run must end before its first progress call.
TEST_F(PostingTest, NothingIsDueOnOrBeforeTheLastUpdate) {
  data->LastUpdateDate = "150689";
  Define({"010689", "311299", "FOOD", "W", "", "Food", "HO", "", -10});
  PostDueRegulars(*data, "150689", sink);
  EXPECT_TRUE(sink.entries.empty());
  EXPECT_EQ(sink.progress, 0);
}

// The order puts slot 2 first. Its quarterly dates are 15/04, 15/07, 15/10 and 15/01/90, four
// entries; the monthly definition then gives twelve, from 01/04/89 to 01/03/90.
TEST_F(PostingTest, WalksDefinitionsInDisplayOrderUpToTheYearsEnd) {
  Define({"010489", "311299", "A", "M", "", "first slot", "HO", "", -1});
  Define({"150489", "311299", "B", "Q", "", "second slot", "HO", "", -1});
  data->RegularOrder[1] = 2;
  data->RegularOrder[2] = 1;
  PostDueRegulars(*data, "010791", sink);  // after the year: up to 31/03/90 only
  ASSERT_EQ(sink.entries.size(), 4u + 12);
  EXPECT_EQ(sink.entries[0].typeCode, "B");
  EXPECT_EQ(sink.entries[3].date, "150190");
  EXPECT_EQ(sink.entries[4].typeCode, "A");
  EXPECT_EQ(sink.entries.back().date, "010390");
}

}  // namespace
}  // namespace cw
