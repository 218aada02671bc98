/*
 * Checks the record of imported statement lines kept beside a data set: its text form, the
 * bookkeeping in memory, and its life on disk as BOOKS.IMP. The ImportKeys tests work on an
 * ImportState alone, taking Sample() through ImportFileText and ParseImportFile or changing one of
 * its accounts. The KeptImports tests use the import fixture, whose program p, session s and state
 * kept are shared by the helpers Plan, Import and Prefill. They import, delete accounts or write a
 * file by hand, then load it again and compare, because what is on disk must agree with the state
 * in memory.
 */
#include "files/kept_imports.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "dataset/account_deletion.h"
#include "files/backup.h"
#include "harness/failing_device.h"
#include "import_engine/import_fixture.h"
#include "statement_readers/content_key.h"

namespace cw {
namespace {

// A state that puts something in the file for the damage cases below to spoil. "x%y" needs the
// escape sign itself escaped, "FITID 0001" a space, and the \x82 key a byte outside ASCII. Account
// 1 stays empty, and account 3 holds a single id.
ImportState Sample() {
  ImportState state;
  state.serial = 7;
  state.accountCount = 3;
  state.lastChange = {7, 2, 12, {501, 640}};
  AccountImports& a = state.accounts[2];
  a.ids = {"FITID 0001", "x%y"};
  a.keys = {{ContentKey("031226", -2.5, "Caf\x82  nero "), 2},
            {ContentKey("011226", 1500, "PAY"), 1}};
  a.entries = {{ContentKey("031226", -2.5, "CAFE NERO"), 1}};
  CsvLayout layout;
  layout.dateSeparator = '-';
  layout.decimalMark = ',';
  a.layout = layout;
  a.last.ids = {"x%y"};
  a.last.keys = {{ContentKey("011226", 1500, "PAY"), 1}};
  a.last.entries = {{ContentKey("031226", -2.5, "CAFE NERO"), 1}};
  // The two records are filled with spaces and with 0xA7, and the second matched entry keeps a
  // record of zero bytes, so the round trip covers bytes that are not text.
  ImportedEntry added{12, false, {}}, matched{3, true, {}};
  added.record.fill(' ');
  matched.record.fill(0xA7);
  a.last.added = {added};
  a.last.matched = {matched, {4, false, {}}};
  state.accounts[3].ids = {"Z"};
  return state;
}

// Empty text also parses as ok, so a file with nothing in it is not taken for damage.
TEST(ImportKeys, TheFileReadsBackAsWritten) {
  ImportState state = Sample();
  ImportFileRead read = ParseImportFile(ImportFileText(state));
  ASSERT_TRUE(read.ok) << read.message;
  EXPECT_EQ(read.state, state);
  EXPECT_TRUE(ParseImportFile("").ok);
}

TEST(ImportKeys, ADamagedFileIsRefusedNamingItsLine) {
  std::string text = ImportFileText(Sample());
  struct Case {
    std::string from, to;
    int line;
  };
  // The values refused include an account number of 11, a position of 501, a count of 0, an
  // account listed twice and an escape or record with half a byte. "ADDED 3" has a valid number,
  // but 3 is already among the matched entries.
  for (const Case& c :
       {Case{"COINWICK IMPORTS 3", "COINWICK IMPORTS 9", 1}, Case{"ACCOUNT 2", "ACCOUNT 11", 5},
        Case{"ACCOUNT 3", "ACCOUNT 2", 0}, Case{"KEY 2 ", "KEY 0 ", 0},
        Case{"KEY 2 ", "KEY two ", 0}, Case{"ID FITID%200001", "ID FITID 0001", 0},
        Case{"CHANGE 7 2 12", "CHANGE 7 2 501", 4}, Case{"%90", "%9", 0},
        Case{"LAYOUT date", "LAYOUT dote", 0}, Case{"ADDED 12", "ADDED 501", 0},
        Case{"ADDED 12", "ADDED 3", 0}, Case{"MATCHED 3 *", "MATCHED 3 +", 0},
        Case{"A7\n", "A\n", 0}, Case{"LASTKEY 1 ", "LASTKEY 0 ", 0},
        Case{"LASTID x%25y", "LASTID", 0}}) {
    std::string damaged = text;
    std::size_t at = damaged.find(c.from);
    ASSERT_NE(at, std::string::npos) << c.from;
    damaged.replace(at, c.from.size(), c.to);
    ImportFileRead read = ParseImportFile(damaged);
    EXPECT_FALSE(read.ok) << c.to;
    if (c.line) {
      EXPECT_EQ(read.errorLine, c.line) << c.to;
    }
    EXPECT_TRUE(read.message.starts_with("Import Record File Is Damaged")) << read.message;
  }
  // Dropping the last newline alone is enough to refuse the text, so a file cut off at its very
  // end is noticed.
  EXPECT_FALSE(ParseImportFile(text.substr(0, text.size() - 1)).ok);  // cut short
  std::string twice = text + "ACCOUNT 3\n";
  EXPECT_FALSE(ParseImportFile(twice).ok);
}

// An account whose only kept lines are of its last import is written all the same.
TEST(ImportKeys, ALastImportAloneReadsBack) {
  ImportState state;
  state.accounts[1].last.ids = {"B070 -45"};
  ImportFileRead read = ParseImportFile(ImportFileText(state));
  ASSERT_TRUE(read.ok) << read.message;
  EXPECT_EQ(read.state, state);
}

// The last imports are cleared before writing, then only the header line is replaced, up to but
// not including its newline. The keys, entries, layout and last change must still read back in
// full.
TEST(ImportKeys, AFileOfTheFirstVersionReadsWithNoLastImports) {
  ImportState state = Sample();
  for (AccountImports& a : state.accounts) a.last = LastImport{};
  std::string text = ImportFileText(state);
  text.replace(0, text.find('\n'), "COINWICK IMPORTS 1");
  ImportFileRead read = ParseImportFile(text);
  ASSERT_TRUE(read.ok) << read.message;
  EXPECT_EQ(read.state, state);
}

// Counts are subtracted, not just erased by key: PAY had 1 and the last import added 1, so it
// reaches 0 and leaves the map, while the café key keeps its 2. The layout was not added by one
// import and stays.
TEST(ImportKeys, ForgettingTheLastImportTakesAwayOnlyWhatItAdded) {
  ImportState state = Sample();
  AccountImports& a = state.accounts[2];
  ForgetLastImport(a);
  EXPECT_EQ(a.ids, std::set<std::string>{"FITID 0001"});
  EXPECT_EQ(a.keys,
            (std::map<std::string, int>{{ContentKey("031226", -2.5, "Caf\x82  nero "), 2}}));
  EXPECT_TRUE(a.entries.empty());
  EXPECT_EQ(a.last, LastImport{});
  EXPECT_EQ(a.layout, Sample().accounts[2].layout);
}

// The arguments are the slot to drop and the number of accounts before the drop. Dropping 1 of 3
// moves 2 to 1 and 3 to 2 and empties 3; dropping 2 leaves slot 1 as it was.
TEST(ImportKeys, ADeletedAccountsSlotGoesAndTheLaterOnesMoveDown) {
  ImportState state = Sample();
  DropImportAccount(state, 1, 3);
  EXPECT_EQ(state.accounts[1], Sample().accounts[2]);
  EXPECT_EQ(state.accounts[2], Sample().accounts[3]);
  EXPECT_TRUE(state.accounts[3].Empty());
  state = Sample();
  DropImportAccount(state, 2, 3);
  EXPECT_TRUE(state.accounts[1].Empty());
  EXPECT_EQ(state.accounts[2], Sample().accounts[3]);
}

}  // namespace
}  // namespace cw

namespace cw::test {
namespace {

namespace fs = std::filesystem;

class KeptImports : public testing::Test, public ImportBooks {};

TEST_F(KeptImports, MissingIsEmptySavedIsPrivateAndReadsBack) {
  ImportFileRead none = LoadKeptImports(p);
  ASSERT_TRUE(none.ok);
  EXPECT_TRUE(none.state.accounts[1].Empty());
  Import(1, StatementOf({{"031226", -2.5, "CAFE", "ID1"}}));
  struct stat info {};
  ASSERT_EQ(stat("BOOKS.IMP", &info), 0);
  // Mode 0600 gives the owner read and write and nobody else any access.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ImportFileRead back = LoadKeptImports(p);
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.state, kept);
  EXPECT_TRUE(back.state.accounts[1].ids.contains("ID1"));
}

TEST_F(KeptImports, ADamagedFileIsRefusedWithItsMessage) {
  std::ofstream("BOOKS.IMP") << "COINWICK IMPORTS 1\nSERIAL 1\nACCOUNTS 2\nACCOUNT 1\nKEY x\n";
  ImportFileRead read = LoadKeptImports(p);
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.message, "Import Record File Is Damaged (Line 5)");
}

TEST_F(KeptImports, AFileKeptForMoreAccountsThanTheSetHasIsRefused) {
  // The fixture's data set has 2 accounts, so the text is well formed and is refused only when
  // held against the data set.
  std::ofstream("BOOKS.IMP") << "COINWICK IMPORTS 1\nSERIAL 1\nACCOUNTS 3\n";
  EXPECT_FALSE(LoadKeptImports(p).ok);
}

TEST_F(KeptImports, EveryBackupHoldsACopy) {
  Import(1, StatementOf({{"031226", -2.5, "CAFE", "ID1"}}));
  ASSERT_TRUE(BackUpDataSet(p, "", "BOOKS"));
  std::vector<std::string> copies = BackupsOf(p, "", "BOOKS");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(s.ReadFile(".coinwick-backup/" + copies[0] + "/BOOKS.IMP"), s.ReadFile("BOOKS.IMP"));
}

// The expected lines of account 2 are copied before the deletion, since they have to turn up
// unchanged in slot 1. A second shift would move the now empty slot 2 over them and lose them.
TEST_F(KeptImports, AccountDeletionMovesTheLaterSlotsDownOnce) {
  Import(1, StatementOf({{"031226", -2.5, "CAFE", "ONE"}}));
  Import(2, StatementOf({{"041226", 10, "INTEREST", "TWO"}}));
  AccountImports second = kept.accounts[2];
  DeleteAccountEverywhere(p, 1);
  ImportFileRead read = LoadKeptImports(p);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.state.accounts[1], second);
  EXPECT_TRUE(read.state.accounts[2].Empty());
  // A deletion resumed after a stop comes this way again: nothing more moves.
  DropKeptImportAccount(p, 1, 2);
  EXPECT_EQ(LoadKeptImports(p).state.accounts[1], second);
}

TEST_F(KeptImports, AnAccountAddedSinceTheLastImportStillMovesDown) {
  Import(1, StatementOf({{"031226", -2.5, "CAFE", "ONE"}}));
  SetAccount(3, "Cash", "", "CA", 0);
  p.data.AccountCount = 3;
  kept.accounts[3].ids = {"THREE"};
  // The lambda is called on the spot and changes a copy, so kept itself is not altered. The saved
  // count of 2 is behind the data set's 3; a move that stopped at 2 would leave THREE in slot 3.
  ASSERT_TRUE(SaveKeptImports(p, [&] {
    ImportState state = kept;
    state.accountCount = 2;  // as an import saved it before the account was added
    return state;
  }()));
  DeleteAccountEverywhere(p, 2);
  ImportFileRead read = LoadKeptImports(p);
  EXPECT_TRUE(read.state.accounts[2].ids.contains("THREE"));
  EXPECT_TRUE(read.state.accounts[1].ids.contains("ONE"));
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

// Ignore on the save of the kept imports: the import did not happen, and nothing of it stays.
TEST_F(KeptImports, AnIgnoredSaveTakesTheWholeImportBack) {
  // The entry already in the books has the date and amount of the LANDLORD line, while CAFE has no
  // counterpart. The import would therefore touch an old entry as well as add a new one, and both
  // must be undone.
  Prefill(1, {{"011226", "RENT", " ", "Rent", -400}});
  ImportPlan plan = Plan(1, StatementOf({{"011226", -400, "LANDLORD"}, {"031226", -2.5, "CAFE"}}));
  SetTypeForDescription(p.data, plan, 1, "FOOD");
  double balance = p.data.Accounts[1].balance;
  // The error is to be put to the user, so the handler is set, the failure armed and the answer
  // "I" typed ahead before the run starts.
  p.ActiveHandler = ErrorHandler::General;
  FailDevice(s, {{DeviceOp::Open, ENOSPC, 1, -1, "BOOKS.IMP"}});
  s.Type("I");
  ImportOutcome outcome;
  ASSERT_TRUE(s.Run([&](Program& program) { outcome = ApplyImportPlan(program, plan, kept); }));
  EXPECT_FALSE(outcome.done);
  EXPECT_EQ(p.data.entryCount[1], 1);
  EXPECT_EQ(p.data.Accounts[1].balance, balance);
  EXPECT_EQ(ReadReportEntry(p, 1, 1).mark, "");
  EXPECT_TRUE(kept.accounts[1].Empty());
  EXPECT_FALSE(fs::exists("BOOKS.IMP"));
  // The slot the new entry was written to is blank again.
  LoadSlotOrder(p, 1);
  // Position 2 is the first one past the single remaining entry, and its slot is where the new
  // entry would have gone.
  int record = RecordNumber(1, p.ledger.SlotOrder[2]);
  SaveSlotOrder(p, 1);
  EXPECT_EQ(Record(record), kBlankEntry);
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

// A file of a version before the one case rule, its keys upper-cased a-z only: read, its
// keys folded once (the last import's too), every line they recognised still recognised,
// and saved as the new version.
TEST_F(KeptImports, AnOlderFilesKeysAreFoldedOnceAndStillRecogniseTheirLines) {
  // The two encodings differ: entries hold é as the single byte \x82 and É as \x90, while
  // statement text is UTF-8, with é as C3 A9 and É as C3 89. Folding has to work in both.
  Prefill(1, {{"031226", "SHOP", " ", "Caf\x82", -2.5}});
  for (int version : {1, 2}) {
    std::ofstream("BOOKS.IMP") << "COINWICK IMPORTS " << version
                               << "\nSERIAL 1\nACCOUNTS 2\nACCOUNT 1\n"
                                  "KEY 1 20261203%20-250%20CAF%C3%A9\n"    // "Café" as it was kept
                                  "KEY 1 20261203%20-250%20CAF%C3%89\n"    // "CAFÉ"
                                  "KEY 1 20261204%20-300%20M%C3%BCLLER\n"  // "Müller"
                                  "ENTRY 1 20261203%20-250%20CAF%82\n"     // the entry "Caf\x82"
                               << (version == 2 ? "LASTKEY 1 20261203%20-250%20CAF%C3%A9\n"
                                                  "LASTENTRY 1 20261203%20-250%20CAF%82\n"
                                                : "");
    ImportFileRead read = LoadKeptImports(p);
    ASSERT_TRUE(read.ok) << read.message;
    kept = read.state;
    // Two old keys that differed only in é and É become one, so their counts are added: 1 + 1 = 2.
    // Keeping just one of them would make the second café line of the plan look new.
    EXPECT_EQ(kept.accounts[1].keys.at("20261203 -250 CAF\xC3\x89"), 2);
    if (version == 2) {
      EXPECT_EQ(kept.accounts[1].last.keys.at("20261203 -250 CAF\xC3\x89"), 1);
      EXPECT_EQ(kept.accounts[1].last.entries.at("20261203 -250 CAF\x90"), 1);
    }
    // The plan is made against kept, so the state read above has to be in place first. The café
    // key's count of 2 covers the first two lines, and the single Müller key covers only one of
    // the next two.
    ImportPlan plan = Plan(1, StatementOf({{"031226", -2.5, "Caf\xC3\xA9"},
                                           {"031226", -2.5, "CAF\xC3\x89"},
                                           {"041226", -3, "M\xC3\xBCller"},
                                           {"041226", -3, "M\xC3\x9CLLER"},
                                           {"031226", -2.5, "Cafe Nero"}}));
    // The last "MÜLLER" was never seen; the entry stays paired with the import that made it,
    // so the new café line is not matched with it.
    EXPECT_EQ(Statuses(plan), "Seen Seen Seen New New") << version;
    ASSERT_TRUE(SaveKeptImports(p, kept));
    std::string saved = s.ReadFile("BOOKS.IMP");
    EXPECT_TRUE(saved.starts_with("COINWICK IMPORTS 3\n")) << saved;
    EXPECT_NE(saved.find("ENTRY 1 20261203%20-250%20CAF%90\n"), std::string::npos) << saved;
    ImportFileRead again = LoadKeptImports(p);
    ASSERT_TRUE(again.ok);
    // Reading the new version back gives the same counts, so the folding is not applied a second
    // time with any effect.
    EXPECT_EQ(again.state, kept);
  }
}

}  // namespace
}  // namespace cw::test
