/*
 * Checks the record of past imports: its text form, and the changes made when an import is undone
 * or an account deleted. Sample builds one state with most parts filled, which the tests write
 * out, read back, damage or edit. Damaged texts are made by replacing a piece of the written one,
 * so these tests depend on its exact wording.
 */
#include "statements/import_keys.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

// Account 2 is full, account 3 has one id, and account 1 stays empty.
ImportState Sample() {
  ImportState state;
  state.serial = 7;
  state.accountCount = 3;
  state.lastChange = {7, 2, 12, {501, 640}};
  AccountImports& a = state.accounts[2];
  // The blank and the percent sign must be escaped in the file: they are written as "FITID%200001"
  // and "x%25y".
  a.ids = {"FITID 0001", "x%y"};
  a.keys = {{ContentKey("031226", -2.5, "Caf\x82  nero "), 2}, {ContentKey("011226", 1500, "PAY"), 1}};
  a.entries = {{ContentKey("031226", -2.5, "CAFE NERO"), 1}};
  CsvLayout layout;
  layout.dateSeparator = '-';
  layout.decimalMark = ',';
  a.layout = layout;
  // What the last import added is also part of the account's totals above, so that it can be taken
  // away again.
  a.last.ids = {"x%y"};
  a.last.keys = {{ContentKey("011226", 1500, "PAY"), 1}};
  a.last.entries = {{ContentKey("031226", -2.5, "CAFE NERO"), 1}};
  ImportedEntry added{12, false, {}}, matched{3, true, {}};
  added.record.fill(' ');
  matched.record.fill(0xA7);
  a.last.added = {added};
  a.last.matched = {matched, {4, false, {}}};
  state.accounts[3].ids = {"Z"};
  return state;
}

TEST(ImportKeys, ContentKeysCompareUpperCasedWithBlanksAsOne) {
  EXPECT_EQ(ContentKey("031226", -2.5, "  Cafe   nero "), ContentKey("031226", -2.50, "CAFE NERO"));
  EXPECT_NE(ContentKey("031226", -2.5, "CAFE NERO"), ContentKey("031226", -2.51, "CAFE NERO"));
  EXPECT_NE(ContentKey("031226", -2.5, "CAFE NERO"), ContentKey("041226", -2.5, "CAFE NERO"));
  EXPECT_NE(ContentKey("031226", -2.5, "CAFE NERO"), ContentKey("031299", -2.5, "CAFE NERO"));
}

TEST(ImportKeys, TheFileReadsBackAsWritten) {
  ImportState state = Sample();
  ImportFileRead read = ParseImportFile(ImportFileText(state));
  ASSERT_TRUE(read.ok) << read.message;
  EXPECT_EQ(read.state, state);
  // An empty text is a valid record, not a damaged one.
  EXPECT_TRUE(ParseImportFile("").ok);
}

TEST(ImportKeys, ADamagedFileIsRefusedNamingItsLine) {
  std::string text = ImportFileText(Sample());
  struct Case {
    std::string from, to;
    int line;
  };
  // A line of 0 means that the line named is not checked. Some damage is well formed but
  // contradicts the rest: account 2 given twice, or entry 3 both added and matched.
  for (const Case& c : {Case{"COINWICK IMPORTS 2", "COINWICK IMPORTS 9", 1},
                        Case{"ACCOUNT 2", "ACCOUNT 11", 5}, Case{"ACCOUNT 3", "ACCOUNT 2", 0},
                        Case{"KEY 2 ", "KEY 0 ", 0}, Case{"KEY 2 ", "KEY two ", 0},
                        Case{"ID FITID%200001", "ID FITID 0001", 0},
                        Case{"CHANGE 7 2 12", "CHANGE 7 2 501", 4}, Case{"%82", "%8", 0},
                        Case{"LAYOUT date", "LAYOUT dote", 0}, Case{"ADDED 12", "ADDED 501", 0},
                        Case{"ADDED 12", "ADDED 3", 0}, Case{"MATCHED 3 *", "MATCHED 3 +", 0},
                        Case{"A7\n", "A\n", 0}, Case{"LASTKEY 1 ", "LASTKEY 0 ", 0},
                        Case{"LASTID x%25y", "LASTID", 0}}) {
    std::string damaged = text;
    std::size_t at = damaged.find(c.from);
    // Without this, a change in the file's wording would leave the text undamaged. Only the first
    // match is replaced.
    ASSERT_NE(at, std::string::npos) << c.from;
    damaged.replace(at, c.from.size(), c.to);
    ImportFileRead read = ParseImportFile(damaged);
    EXPECT_FALSE(read.ok) << c.to;
    if (c.line) {
      EXPECT_EQ(read.errorLine, c.line) << c.to;
    }
    EXPECT_TRUE(read.message.starts_with("Import Record File Is Damaged")) << read.message;
  }
  EXPECT_FALSE(ParseImportFile(text.substr(0, text.size() - 1)).ok);  // cut short
  std::string twice = text + "ACCOUNT 3\n";
  EXPECT_FALSE(ParseImportFile(twice).ok);
}

TEST(ImportKeys, AFileOfTheFirstVersionReadsWithNoLastImports) {
  ImportState state = Sample();
  // The first version has no place for last imports, so they are cleared before writing; the two
  // forms then differ in the heading line alone.
  for (AccountImports& a : state.accounts) a.last = LastImport{};
  std::string text = ImportFileText(state);
  text.replace(0, text.find('\n'), "COINWICK IMPORTS 1");
  ImportFileRead read = ParseImportFile(text);
  ASSERT_TRUE(read.ok) << read.message;
  EXPECT_EQ(read.state, state);
}

// Counts are subtracted, and a key that reaches zero is removed: PAY goes from 1 to 0 and
// disappears, while the other key keeps its 2. The layout is untouched.
TEST(ImportKeys, ForgettingTheLastImportTakesAwayOnlyWhatItAdded) {
  ImportState state = Sample();
  AccountImports& a = state.accounts[2];
  ForgetLastImport(a);
  EXPECT_EQ(a.ids, std::set<std::string>{"FITID 0001"});
  EXPECT_EQ(a.keys, (std::map<std::string, int>{{ContentKey("031226", -2.5, "Caf\x82  nero "), 2}}));
  EXPECT_TRUE(a.entries.empty());
  EXPECT_TRUE(a.last.Empty());
  EXPECT_EQ(a.layout, Sample().accounts[2].layout);
}

// Dropping slot 1 of 3 moves 2 to 1 and 3 to 2 and empties 3. Dropping slot 2 leaves slot 1 as it
// was.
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
