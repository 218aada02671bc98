// Import Statement in a real terminal: a CSV statement the test writes, its layout, the
// preview with a type set, the balances afterwards and what the files hold after Close File.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/e2e_steps.h"
#include "e2e/tmux_pane.h"
#include "harness/processes.h"
#include "ledger/ledger_screen_fixture.h"
#include "statement_readers/statement_fixtures.h"

namespace cw::test {
namespace {

// Same date and amount as the statement's first row, so the import should match it and not add it
// again.
const TypedEntry kShop{"010589", "FOOD", "", "Shop", -20};
const TypedEntry kRent{"020589", "RENT", "*", "Rent", -300};

// HO opens at 100.00 and holds the shop, unreconciled, and the rent, reconciled.
void WriteHomeDataSet(const std::filesystem::path& dir) {
  // The balance counts only reconciled entries: 100 - 300 = -200, without the shop. The statement
  // goes on from there, to -220 after the shop and 280 after the salary.
  WriteHouseholdDataSet(dir, -200, {RecordBytes(kShop), RecordBytes(kRent)});
}

// The shop as the bank has it, and a salary not yet entered.
constexpr std::string_view kJuneCsv =
    "Date,Description,Amount,Balance\r\n"
    "01/05/1989,SHOP 1234,-20.00,-220.00\r\n"
    "10/06/1989,SALARY,500.00,280.00\r\n";

// HOME opened, Transactions 6 and the first account: the statement prompt.
void OpenHomeAtTheStatementPrompt(TmuxPane& pane) {
  ASSERT_NO_FATAL_FAILURE(ChooseOpenFile(pane, "HOME"));
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
  pane.Literal("3");
  ASSERT_TRUE(pane.WaitFor("(6) Import Statement"));
  pane.Literal("6");
  ASSERT_TRUE(pane.WaitFor("Press Enter To Select Account To Import Into Or Esc To Cancel"));
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Statement File:"));
}

// The June statement through its layout and the preview, the salary given a type, imported.
void ImportJune(TmuxPane& pane) {
  std::ofstream(pane.dir() / "june.csv", std::ios::binary) << kJuneCsv;
  ASSERT_NO_FATAL_FAILURE(OpenHomeAtTheStatementPrompt(pane));
  EXPECT_TRUE(pane.WaitFor("june.csv"));
  pane.Literal("june.csv");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Coinwick CSV Statement Layout"));
  for (int k = 0; k < 13; ++k) pane.Keys("Down");
  pane.Literal("4");
  pane.Keys("Enter");
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Read The Statement With This Layout (Y/N)?"));
  pane.Literal("y");
  // The cursor on the Match line: the status line names the entry it pairs with.
  ASSERT_TRUE(pane.WaitFor("Pairs With 01/05/89  Shop  -20.00  (1 Of 1)"));
  auto lines = pane.Lines();
  ASSERT_GE(lines.size(), 12u);
  EXPECT_NE(lines[9].find("01/05/89"), std::string::npos) << lines[9];
  EXPECT_NE(lines[9].find("Match"), std::string::npos) << lines[9];
  EXPECT_NE(lines[10].find("SALARY"), std::string::npos) << lines[10];

  pane.Keys("Down");
  ASSERT_TRUE(pane.WaitFor("Taking 0 New, 1 Match; Left 0, No Type 1, Seen 0, Year 0, Full 0"));
  pane.Keys("F1");
  pane.Literal("FOOD");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Taking 1 New, 1 Match; Left 0, No Type 0"));
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Import 1 New, Reconcile 1 Matched (Y/N)?"));
  pane.Literal("y");
  ASSERT_TRUE(pane.WaitFor("The Balances Agree"));
  lines = pane.Lines();
  EXPECT_NE(lines[13].find("280.00"), std::string::npos) << lines[13];
  pane.Keys("Space");
}

TEST(EndToEnd, ImportACsvStatementThroughThePreview) {
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, "200689"));
  WriteHomeDataSet(pane.dir());
  ASSERT_NO_FATAL_FAILURE(ImportJune(pane));
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));

  std::string ledger = FileBytes(pane.dir() / "HOME.TRN");
  ASSERT_EQ(ledger.size(), 230000u);
  EXPECT_EQ(ledger.substr(0, kEntryBytes), RecordBytes({"010589", "FOOD", "*", "Shop", -20}));
  EXPECT_EQ(ledger.substr(2 * kEntryBytes, kEntryBytes),
            RecordBytes({"100689", "FOOD", "*", "SALARY", 500}));
  ASSERT_NO_FATAL_FAILURE(CloseFromSubMenu(pane));
  EXPECT_NE(FileBytes(pane.dir() / "HOME.CW").find("\r\n 100 \r\n 280 \r\n"), std::string::npos);
  EXPECT_FALSE(FileBytes(pane.dir() / "HOME.IMP").empty());
}

// Ins in the preview makes a rule from a line: it types the shop's other spellings at once,
// and the next month's statement, spelt otherwise again, arrives typed.
TEST(EndToEnd, ARuleMadeInThePreviewTypesTheNextStatement) {
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, "200689"));
  WriteHomeDataSet(pane.dir());
  std::ofstream(pane.dir() / "may.csv", std::ios::binary)
      << "Date,Description,Amount\r\n"
         "03/05/1989,TESCO STORES 2231 LONDON,-12.50\r\n"
         "09/05/1989,TESCO EXPRESS READING,-7.25\r\n";
  std::ofstream(pane.dir() / "june.csv", std::ios::binary)
      << "Date,Description,Amount\r\n"
         "05/06/1989,TESCO.COM,-30.00\r\n"
         "12/06/1989,Tesco Express Reading,-4.75\r\n";
  ASSERT_NO_FATAL_FAILURE(OpenHomeAtTheStatementPrompt(pane));
  pane.Literal("may.csv");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Coinwick CSV Statement Layout"));
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Read The Statement With This Layout (Y/N)?"));
  pane.Literal("y");
  ASSERT_TRUE(pane.WaitFor("Taking 0 New, 0 Match; Left 0, No Type 2"));
  pane.Keys("IC");
  ASSERT_TRUE(pane.WaitFor("Description Contains: TESCO"));
  pane.Keys("Enter");
  pane.Literal("food");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Taking 2 New, 0 Match; Left 0, No Type 0"));
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Import 2 New, Reconcile 0 Matched (Y/N)?"));
  pane.Literal("y");
  ASSERT_TRUE(pane.WaitFor("Import Complete... Press Space To Continue"));
  pane.Keys("Space");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));

  pane.Literal("6");
  ASSERT_TRUE(pane.WaitFor("Press Enter To Select Account To Import Into Or Esc To Cancel"));
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Statement File:"));
  pane.Literal("june.csv");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Taking 2 New, 0 Match; Left 0, No Type 0"));
  auto lines = pane.Lines();
  ASSERT_GE(lines.size(), 11u);
  EXPECT_NE(lines[9].find("FOOD"), std::string::npos) << lines[9];
  EXPECT_NE(lines[10].find("FOOD"), std::string::npos) << lines[10];
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Import 2 New, Reconcile 0 Matched (Y/N)?"));
  pane.Literal("y");
  ASSERT_TRUE(pane.WaitFor("Import Complete... Press Space To Continue"));
  pane.Keys("Space");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  std::string ledger = FileBytes(pane.dir() / "HOME.TRN");
  EXPECT_EQ(ledger.substr(5 * kEntryBytes, kEntryBytes),
            RecordBytes({"120689", "FOOD", "*", "Tesco Express Reading", -4.75}));
  ASSERT_NO_FATAL_FAILURE(CloseFromSubMenu(pane));
  EXPECT_NE(FileBytes(pane.dir() / "HOME.IMP").find("\nRULE FOOD TESCO\n"), std::string::npos);
}

// The salary given a type made on the spot from the types list, the corner shop one chosen
// from it; the new type is in the accounts file at once.
TEST(EndToEnd, ImportWithATypeChosenFromTheListAndANewOne) {
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, "200689"));
  WriteHomeDataSet(pane.dir());
  std::ofstream(pane.dir() / "june.csv", std::ios::binary)
      << kJuneCsv << "12/06/1989,CORNER SHOP,-4.50,275.50\r\n";
  ASSERT_NO_FATAL_FAILURE(OpenHomeAtTheStatementPrompt(pane));
  pane.Literal("june.csv");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Coinwick CSV Statement Layout"));
  for (int k = 0; k < 13; ++k) pane.Keys("Down");
  pane.Literal("4");
  pane.Keys("Enter");
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Read The Statement With This Layout (Y/N)?"));
  pane.Literal("y");
  ASSERT_TRUE(pane.WaitFor("Pairs With 01/05/89"));

  pane.Keys("Down");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Press Enter To Select A Type, Ins For A New Type Or Esc To Cancel"));
  pane.Keys("IC");  // Ins
  pane.Literal("wage");
  pane.Keys("Enter");
  pane.Literal("Wages");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Taking 1 New, 1 Match; Left 0, No Type 1"));
  EXPECT_NE(FileBytes(pane.dir() / "HOME.CW").find("WAGE"), std::string::npos);

  pane.Keys("Down");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Press Enter To Select A Type"));
  auto lines = pane.Lines();
  ASSERT_GE(lines.size(), 13u);
  EXPECT_NE(lines[9].find("FOOD"), std::string::npos) << lines[9];
  EXPECT_NE(lines[10].find("RENT"), std::string::npos) << lines[10];
  EXPECT_NE(lines[11].find("WAGE"), std::string::npos) << lines[11];
  EXPECT_NE(lines[11].find("Wages"), std::string::npos) << lines[11];
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Taking 2 New, 1 Match; Left 0, No Type 0"));
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Import 2 New, Reconcile 1 Matched (Y/N)?"));
  pane.Literal("y");
  ASSERT_TRUE(pane.WaitFor("The Balances Agree"));
  pane.Keys("Space");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));

  std::string ledger = FileBytes(pane.dir() / "HOME.TRN");
  ASSERT_EQ(ledger.size(), 230000u);
  EXPECT_EQ(ledger.substr(2 * kEntryBytes, kEntryBytes),
            RecordBytes({"100689", "WAGE", "*", "SALARY", 500}));
  EXPECT_EQ(ledger.substr(3 * kEntryBytes, kEntryBytes),
            RecordBytes({"120689", "FOOD", "*", "CORNER SHOP", -4.5}));
  ASSERT_NO_FATAL_FAILURE(CloseFromSubMenu(pane));
  EXPECT_NE(FileBytes(pane.dir() / "HOME.CW").find("Wages"), std::string::npos);
}

// F8 at the statement prompt takes the import back: the ledger files as they were before.
TEST(EndToEnd, F8UndoesTheLastImport) {
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, "200689"));
  WriteHomeDataSet(pane.dir());
  std::string ledger = FileBytes(pane.dir() / "HOME.TRN");
  std::string order = FileBytes(pane.dir() / "HOME.PTR");
  ASSERT_NO_FATAL_FAILURE(ImportJune(pane));
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  pane.Literal("6");
  ASSERT_TRUE(pane.WaitFor("Press Enter To Select Account To Import Into Or Esc To Cancel"));
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("[F2] Change Path, [F8] Undo The Last Import, [Esc] Abandon"));
  pane.Keys("F8");
  ASSERT_TRUE(pane.WaitFor("Undo The Last Import: Remove 1, Unreconcile 1 (Y/N)?"));
  pane.Literal("y");
  ASSERT_TRUE(pane.WaitFor("Import Undone: 1 Removed, 1 Unreconciled... Press Space To Continue"));
  pane.Keys("Space");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  EXPECT_EQ(FileBytes(pane.dir() / "HOME.TRN"), ledger);
  EXPECT_EQ(FileBytes(pane.dir() / "HOME.PTR"), order);
  ASSERT_NO_FATAL_FAILURE(CloseFromSubMenu(pane));
  EXPECT_NE(FileBytes(pane.dir() / "HOME.CW").find("\r\n 100 \r\n-200 \r\n"), std::string::npos);
}

// The program's TMPDIR, hidden from the statement prompt's listing.
constexpr const char* kTmpdir = ".tmp";

// The program reading the slow statement into HO, its child (the statement's reader) named.
void ReadingASlowStatement(TmuxPane& pane, int& child) {
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, "200689"));
  WriteHomeDataSet(pane.dir());
  std::filesystem::create_directory(pane.dir() / kTmpdir);
  std::ofstream(pane.dir() / "slow.ofx", std::ios::binary)
      << SlowOfxFile(60000, "19890601120000[0:GMT]");
  ASSERT_NO_FATAL_FAILURE(OpenHomeAtTheStatementPrompt(pane));
  pane.Literal("slow.ofx");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Reading Statement... Please Wait"));
  child = ChildOf(pane.ProgramPid());
  auto lines = pane.Lines();
  ASSERT_GT(child, 0) << (lines.size() > 23 ? lines[23] : std::string());
}

void ExpectNothingLeft(TmuxPane& pane, int child) {
  EXPECT_NE(::kill(child, 0), 0);
  EXPECT_TRUE(std::filesystem::is_empty(pane.dir() / kTmpdir));
}

// The reading lasts its whole time limit (20 s), the status line saying so; Esc ends it at
// once and the program goes on.
TEST(EndToEnd, EscAbandonsASlowStatementReading) {
  TmuxPane pane(80, 25, std::string("TMPDIR=") + kTmpdir);
  int child = 0;
  ASSERT_NO_FATAL_FAILURE(ReadingASlowStatement(pane, child));
  EXPECT_EQ(pane.Lines()[24].find("[F2]"), std::string::npos) << pane.Lines()[24];
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Statement Reading Abandoned... Press Space To Continue"));
  ExpectNothingLeft(pane, child);
  pane.Keys("Space");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  ASSERT_NO_FATAL_FAILURE(CloseFromSubMenu(pane));
}

// A termination during the reading ends the program within the pane's wait (a few seconds,
// where the reading would have lasted twenty), the data set closed.
TEST(EndToEnd, ATerminationEndsASlowStatementReading) {
  TmuxPane pane(80, 25, std::string("TMPDIR=") + kTmpdir);
  int child = 0;
  ASSERT_NO_FATAL_FAILURE(ReadingASlowStatement(pane, child));
  ASSERT_EQ(::kill(pane.ProgramPid(), SIGTERM), 0);
  ASSERT_TRUE(pane.WaitUntilEnded());
  EXPECT_EQ(pane.ExitStatus(), 128 + SIGTERM) << pane.Stderr();
  ExpectNothingLeft(pane, child);
  EXPECT_EQ(FileBytes(pane.dir() / "HOME.LCK"), "");
}

}  // namespace
}  // namespace cw::test
