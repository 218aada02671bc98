/*
 * Runs the back-dating screen on queued keys and checks the ledger files, balances, beeps and
 * status line it leaves. A test opens a data set with a chosen financial year and working date,
 * adds regular definitions and queues its keys, and only then calls Run, which plays them to the
 * screen. Run is expected to give true when the screen is left, and false when the keys end while
 * it still waits for one, so its prompts can be read afterwards. Results are compared byte for
 * byte with the ledger files as well as with the data set in memory.
 */
#include "regular/back_date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "files/accounts_file.h"
#include "files/ledger_store.h"
#include "model/ledger_entry.h"
#include "regular/post_regulars.h"
#include "regular_fixtures.h"
#include "shell/menus.h"

namespace cw::test {
namespace {

const std::string kSpace = "... Press Space To Continue";

std::string RecordBytes(const LedgerEntry& entry) {
  std::string bytes(kEntryBytes, '\0');
  EncodeEntry(entry, reinterpret_cast<std::uint8_t*>(bytes.data()));
  return bytes;
}

// A data set open on `today` with the financial year starting in the given month, accounts
// HO and SV, its ledger files new and the last update on today, as after an opening.
void OpenYear(Session& s, int startMonth, int startYear, const std::string& today) {
  // The household comes first, since the lines below replace its year and dates, and the ledger
  // files are made last for the finished data set.
  OpenHomeWithAccounts(s);
  DataSet& data = s.program.data;
  data.YearStartMonth = startMonth;
  data.YearStartYear = startYear;
  data.Year = DeriveFinancialYear(startMonth, startYear);
  s.program.WorkingDate = today;
  // With the last update equal to the working date nothing is due by itself, so entries found
  // later come from the back-dating alone.
  data.LastUpdateDate = today;
  ASSERT_TRUE(CreateLedgerFiles(s.program, "HOME"));
}

// Every record of HOME.TRN: the entries listed for accounts 1 and 2 in slot order from
// slot 1, every other record blank; HOME.PTR still in slot order.
void ExpectLedger(Session& s, const std::vector<LedgerEntry>& home,
                  const std::vector<LedgerEntry>& savings) {
  std::string blank = RecordBytes(LedgerEntry{});
  std::string file = s.ReadFile("HOME.TRN");
  ASSERT_EQ(file.size(), static_cast<std::size_t>(kLedgerRecords * kEntryBytes));
  for (int record = 1; record <= kLedgerRecords; ++record) {
    // Each account owns a run of kEntriesPerAccount records: record kEntriesPerAccount + 1 gives
    // account 2, slot 0. Slots count from 0 here to index the vectors, but from 1 in the index
    // file below.
    int account = (record - 1) / kEntriesPerAccount + 1;
    std::size_t slot = (record - 1) % kEntriesPerAccount;
    const std::vector<LedgerEntry>* entries = account == 1   ? &home
                                              : account == 2 ? &savings
                                                             : nullptr;
    std::string want = entries && slot < entries->size() ? RecordBytes((*entries)[slot]) : blank;
    ASSERT_EQ(file.substr((record - 1) * kEntryBytes, kEntryBytes), want) << "record " << record;
  }
  std::string index = s.ReadFile("HOME.PTR");
  ASSERT_EQ(index.size(), static_cast<std::size_t>(kLedgerRecords * kIndexBytes));
  for (int record = 1; record <= kLedgerRecords; ++record) {
    int slot = (record - 1) % kEntriesPerAccount + 1;
    // An index record is the slot number with its low byte first: slot 300, 0x012C, is stored as
    // 2C 01.
    std::string want = {static_cast<char>(slot & 0xFF), static_cast<char>(slot >> 8)};
    ASSERT_EQ(index.substr((record - 1) * kIndexBytes, kIndexBytes), want) << "index " << record;
  }
  EXPECT_EQ(s.program.data.entryCount[1], static_cast<int>(home.size()));
  EXPECT_EQ(s.program.data.entryCount[2], static_cast<int>(savings.size()));
}

// Only queues keys, so it must come before Run. Every date but the last is meant to be refused, as
// the answer goes to the confirmation that follows an accepted date.
void BackDateTo(Session& s, const std::vector<std::string>& dates, char answer = 'Y') {
  for (const auto& date : dates) s.Type(date).Press(K::Enter);
  s.Press(Ch(answer));
}

LedgerEntry Rent(const std::string& date) { return {date, "RENT", "", "Rent", -100}; }

// The day before the year, 28/02/89, is the earliest date taken. Posting starts on the day after
// it and includes today, so the monthly transfer of the 15th is made four times, from 15/03 to
// 15/06.
TEST(BackDateRegulars, AYearFromMarchAcceptsTheLastDayOfFebruary) {
  Session s;
  OpenYear(s, 3, 89, "150689");
  AddRegular(s, Regular("010189", "311290", "RENT", "M", "HO", "", "Rent", -100));
  AddRegular(s, Regular("150389", "311290", "TRAN", "M", "HO", "SV", "Move", -50, "*"));
  BackDateTo(s, {"270289", "280289"});
  EXPECT_TRUE(s.Run(BackDateRegulars));
  EXPECT_EQ(s.Beeps(), 1) << "27/02/89 is before the day before the year";
  EXPECT_EQ(s.program.data.LastUpdateDate, "280289");
  // The definition's own text, "Move", does not reach the entries: each side of a transfer names
  // the other account instead.
  auto out = [](const std::string& date) {
    return LedgerEntry{date, "TRAN", "*", "Transfer To Account SV", -50};
  };
  auto in = [](const std::string& date) {
    return LedgerEntry{date, "TRAN", "*", "Transfer From Account HO", 50};
  };
  // Entries stand in the order of the definitions, not of their dates: all four rents come before
  // the first transfer.
  ExpectLedger(s,
               {Rent("010389"), Rent("010489"), Rent("010589"), Rent("010689"), out("150389"),
                out("150489"), out("150589"), out("150689")},
               {in("150389"), in("150489"), in("150589"), in("150689")});
  // Only entries marked "*" move the balance: four transfers of -50 give -200, while the four
  // unmarked rents of -100 leave it alone.
  EXPECT_EQ(s.program.data.Accounts[1].balance, -200);
  EXPECT_EQ(s.program.data.Accounts[2].balance, 200);
}

TEST(BackDateRegulars, TheYearsBoundsFollowItsStartAndTheDateWindow) {
  // In the first three cases the accepted date is the day before the year starts. In the last,
  // today lies past the year's end, so 28/02/90 is the latest date taken, and the rent due on
  // 01/03/90 is not posted because it belongs to the next year.
  struct Case {
    const char* name;
    int startMonth, startYear;
    const char* today;
    const char* refused;   // beeps
    const char* accepted;  // the first date allowed
    std::vector<LedgerEntry> posted;
  } cases[] = {
      {"January 1990", 1, 90, "100290", "301289", "311289", {Rent("010190"), Rent("010290")}},
      {"January 2000", 1, 0, "100200", "301299", "311299", {Rent("010100"), Rent("010200")}},
      {"March 2024, a leap year",
       3,
       24,
       "020424",
       "280224",
       "290224",
       {Rent("010324"), Rent("010424")}},
      {"never past the year's end", 3, 89, "150390", "010390", "280290", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    OpenYear(s, c.startMonth, c.startYear, c.today);
    // The first day of the year as ddmmyy, with month and year padded to two digits: month 1 of
    // year 0 gives "010100".
    std::string start = std::string("01") + (c.startMonth < 10 ? "0" : "") +
                        std::to_string(c.startMonth) + (c.startYear < 10 ? "0" : "") +
                        std::to_string(c.startYear);
    // The end date 31/12/78 has to be read as 2078; taken as 1978, the definition would have ended
    // before it started and no rent would be posted.
    AddRegular(s, Regular(start, "311278", "RENT", "M", "HO", "", "Rent", -100));
    BackDateTo(s, {c.refused, c.accepted});
    EXPECT_TRUE(s.Run(BackDateRegulars)) << c.name;
    EXPECT_EQ(s.Beeps(), 1) << c.name;
    EXPECT_EQ(s.program.data.LastUpdateDate, c.accepted) << c.name;
    ExpectLedger(s, c.posted, {});
  }
}

// 16/06/89 lies inside the financial year, which runs to 28/02/90, so only the working date rules
// it out.
TEST(BackDateRegulars, ADateAfterTodayIsAskedForAgainWithoutABeep) {
  Session s;
  OpenYear(s, 3, 89, "150689");
  AddRegular(s, Regular("010189", "311290", "RENT", "M", "HO", "", "Rent", -100));
  s.Type("160689").Press(K::Enter);
  EXPECT_FALSE(s.Run(BackDateRegulars));
  EXPECT_EQ(s.Beeps(), 0);
  EXPECT_EQ(s.console().ReadStatusLine(), "Date Must Lie Between 28/02/89 And 15/06/89");
  EXPECT_EQ(s.Text(50, 13, 8), "16/06/89") << "the date typed is offered again";
  EXPECT_EQ(s.RoleAt(50, 13), ColourRole::Reverse);
  EXPECT_EQ(s.program.data.LastUpdateDate, "150689");
}

// A refused date says which dates are taken until the next key, outside the year (with the
// beep) and after today alike.
TEST(BackDateRegulars, ARefusedDateSaysWhichDatesAreTaken) {
  // The upper bound named is the earlier of today and the year's end: 15/06/89 in the first three
  // cases, 28/02/90 once today is 15/03/90.
  struct Case {
    const char* today;
    const char* typed;
    const char* said;
  } cases[] = {
      {"150689", "270289", "Date Must Lie Between 28/02/89 And 15/06/89"},
      {"150689", "010390", "Date Must Lie Between 28/02/89 And 15/06/89"},
      {"150689", "160689", "Date Must Lie Between 28/02/89 And 15/06/89"},
      {"150390", "010390", "Date Must Lie Between 28/02/89 And 28/02/90"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    Session s;
    OpenYear(s, 3, 89, c.today);
    AddRegular(s, Regular("010189", "311290", "RENT", "M", "HO", "", "Rent", -100));
    // The checks are queued among the keys and run during Run, so the status line is read between
    // one key and the next.
    s.Type(c.typed).Press(K::Enter).Check([&] { EXPECT_EQ(s.console().ReadStatusLine(), c.said); });
    s.Press(K::Right).Check([&] { EXPECT_EQ(s.console().ReadStatusLine(), ""); });
    EXPECT_FALSE(s.Run(BackDateRegulars));
  }
}

TEST(BackDateRegulars, TheHelpKeyShowsTheDateKeys) {
  Session s;
  OpenYear(s, 3, 89, "150689");
  AddRegular(s, Regular("010189", "311290", "RENT", "M", "HO", "", "Rent", -100));
  PressHelpAndBack(s, "Leave Without Back-Dating");
  EXPECT_FALSE(s.Run(BackDateRegulars));
}

// No answer is queued after the date, which leaves the screen waiting at its confirmation.
TEST(BackDateRegulars, AsksForTheDateAndConfirmation) {
  Session s;
  OpenYear(s, 3, 89, "150689");
  AddRegular(s, Regular("010189", "311290", "RENT", "M", "HO", "", "Rent", -100));
  s.Type("010689").Press(K::Enter);
  EXPECT_FALSE(s.Run(BackDateRegulars));
  EXPECT_NE(s.Row(3).find("Coinwick Back Date Regular Transactions"), std::string::npos);
  EXPECT_EQ(s.Text(23, 13, 27), "Enter Date To Back Date To:");
  EXPECT_EQ(s.console().ReadStatusLine(), "Please Confirm To Back Date (Y/N)?");
}

// Covers both ways out: Esc with the date half typed, and a small "n" at the confirmation.
TEST(BackDateRegulars, NoOrEscChangesNothing) {
  for (bool esc : {false, true}) {
    Session s;
    OpenYear(s, 3, 89, "150689");
    AddRegular(s, Regular("010189", "311290", "RENT", "M", "HO", "", "Rent", -100));
    if (esc)
      s.Type("01").Press(K::Esc);
    else
      BackDateTo(s, {"280289"}, 'n');
    EXPECT_TRUE(s.Run(BackDateRegulars)) << esc;
    EXPECT_EQ(s.program.data.LastUpdateDate, "150689") << esc;
    ExpectLedger(s, {}, {});
  }
}

// Entries already in the ledger do not stop a second posting: the same two rents are added again
// in slots 3 and 4.
TEST(BackDateRegulars, TwiceToTheSameDatePostsTwice) {
  Session s;
  OpenYear(s, 3, 89, "150689");
  AddRegular(s, Regular("010189", "311290", "RENT", "M", "HO", "", "Rent", -100));
  BackDateTo(s, {"300489"});
  BackDateTo(s, {"300489"});
  EXPECT_TRUE(s.Run(BackDateRegulars));
  EXPECT_TRUE(s.Run(BackDateRegulars));
  ExpectLedger(s, {Rent("010589"), Rent("010689"), Rent("010589"), Rent("010689")}, {});
}

// The opening posted up to 20/06; back-dating from a working date set back to 10/06 must
// not let the date line fall below it.
TEST(BackDateRegulars, TheDateLineKeepsWhatAnEarlierPostingReached) {
  Session s;
  OpenYear(s, 3, 89, "200689");
  AddRegular(s, Regular("010189", "311290", "RENT", "M", "HO", "", "Rent", -100));
  // Moves the last update back so that posting covers 16/06 to 20/06. No rent falls due in those
  // days, so only the date reached changes.
  s.program.data.LastUpdateDate = "150689";
  PostDueRegulars(s.program);
  s.program.WorkingDate = "100689";
  BackDateTo(s, {"010689"});
  EXPECT_TRUE(s.Run(BackDateRegulars));
  // The date to be saved stays at 20/06 although both the back-date, 01/06, and the working date,
  // 10/06, are earlier.
  EXPECT_EQ(SavedUpdateDate(s.program.data, s.program.WorkingDate), "200689");
}

// Each case lacks just one of the three things needed. The queued Space answers the message, and
// the screen ends without asking for a date.
TEST(BackDateRegulars, NeedsDefinitionsAccountsAndTypes) {
  struct Case {
    int regulars, accounts, types;
    std::string message;
  } cases[] = {
      {0, 2, 1, "No Regular Transactions Have Been Set Up"},
      {1, 0, 1, "No Accounts Set Up"},
      {1, 2, 0, "No Transaction Types Have Been Set Up"},
  };
  for (const auto& c : cases) {
    Session s;
    OpenHome(s);
    for (int k = 0; k < c.accounts; ++k) AddTestAccount(s, "Bank", k ? "SV" : "HO");
    if (c.types) AddTestTypes(s, {"RENT"});
    if (c.regulars) AddRegular(s, Regular("010189", "311290", "RENT", "M", "HO", "", "Rent", -1));
    s.Press(K::Space);
    EXPECT_TRUE(s.Run(BackDateRegulars)) << c.message;
    EXPECT_EQ(s.console().ReadStatusLine(), c.message + kSpace);
  }
}

TEST(BackDateRegulars, SetUpMenuReachesIt) {
  Session s;
  OpenYear(s, 3, 89, "150689");
  AddRegular(s, Regular("010189", "311290", "RENT", "M", "HO", "", "Rent", -100));
  s.Press(Ch('7'));
  EXPECT_FALSE(s.Run(SetUpMenu));
  EXPECT_EQ(s.Text(23, 13, 27), "Enter Date To Back Date To:");
}

}  // namespace
}  // namespace cw::test
