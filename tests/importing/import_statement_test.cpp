#include "importing/import_statement.h"

#include <filesystem>
#include <fstream>

#include "files/kept_imports.h"
#include "harness/test_tmpdir.h"
#include "importing/csv_layout_form.h"
#include "importing/import_preview.h"
#include "importing/rule_from_line.h"
#include "ledger/ledger_screen_fixture.h"
#include "statements/statement_fixtures.h"

namespace cw::test {
namespace {

// The test's own statement: a shop, the rent already entered by hand a day earlier, a salary,
// with the bank's balance after each line.
constexpr std::string_view kDecemberCsv =
    "Date,Description,Amount,Balance\n"
    "01/12/2026,CORNER SHOP,-4.50,45.50\n"
    "03/12/2026,RENT DECEMBER,-450.00,-404.50\n"
    "05/12/2026,SALARY,1500.00,1095.50\n";

// The shop and the salary of the CSV statement, without the rent and without any balance.
constexpr std::string_view kDecemberQif =
    "!Type:Bank\n"
    "D01/12/2026\nT-4.50\nPCORNER SHOP\n^\n"
    "D05/12/2026\nT1500.00\nPSALARY\n^\n";

// OFX 2 as a bank might send it as QFX: the salary, and a ledger balance that leaves out the
// 50.00 the account opened with.
constexpr std::string_view kDecemberQfx =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" "
    "NEWFILEUID=\"NONE\"?>\n<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE><SEVERITY>INFO"
    "</SEVERITY></STATUS><DTSERVER>20261222</DTSERVER><LANGUAGE>ENG</LANGUAGE></SONRS>"
    "</SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><TRNUID>1</TRNUID><STATUS><CODE>0</CODE>"
    "<SEVERITY>INFO</SEVERITY></STATUS><STMTRS><CURDEF>GBP</CURDEF><BANKACCTFROM><BANKID>1"
    "</BANKID><ACCTID>2</ACCTID><ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM><BANKTRANLIST>"
    "<DTSTART>20261201</DTSTART><DTEND>20261222</DTEND>\n"
    "<STMTTRN><TRNTYPE>CREDIT</TRNTYPE><DTPOSTED>20261205</DTPOSTED><TRNAMT>1500.00</TRNAMT>"
    "<FITID>DEC-1</FITID><NAME>SALARY</NAME></STMTTRN>\n"
    "</BANKTRANLIST><LEDGERBAL><BALAMT>1500.00</BALAMT><DTASOF>20261222</DTASOF></LEDGERBAL>"
    "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";

class ImportStatementTest : public ::testing::Test, public LedgerBooks {
 protected:
  ImportStatementTest() {
    Prefill(1, {{"021226", "RENT", "", "Rent", -450}});
    Write("dec.csv", kDecemberCsv);
  }
  void Write(const std::string& name, std::string_view bytes) {
    std::ofstream(s.dir() / name, std::ios::binary) << bytes;
  }
  // Account 1 and the file typed at the prompt.
  void Choose(const std::string& file) { s.Press(K::Enter).Type(file).Press(K::Enter); }
  // The detected layout with the balance in column 4, confirmed.
  void ConfirmLayout() { s.Press(K::Down, 13).Type("4").Press(K::Enter).Press(K::Esc).Type("y"); }
  void TypeAt(int downs, const std::string& code) {
    s.Press(K::Down, downs).Press(K::F1).Type(code).Press(K::Enter);
  }
  bool Run() { return s.Run(ImportStatement); }
  std::string Status() { return s.console().ReadStatusLine(); }
  std::string StatusAt(int row) { return s.Text(kPreviewStatusCell.column, row, 5); }
  std::string Centred(int row) {
    std::string text = s.Row(row);
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
  }
  double Balance() const { return p.data.Accounts[1].balance; }
};

TEST_F(ImportStatementTest, ACsvStatementThroughTheLayoutAndThePreviewIntoTheAccount) {
  Choose("dec.csv");
  s.Check([&] {
    EXPECT_NE(s.Row(3).find("CSV Statement Layout"), std::string::npos);
    EXPECT_EQ(s.Row(6), " Date,Description,Amount,Balance");
  });
  ConfirmLayout();
  s.Check([&] {
    EXPECT_NE(s.Row(6).find("dec.csv"), std::string::npos);
    EXPECT_EQ(StatusAt(10), "New  ");
    EXPECT_EQ(StatusAt(11), "Match");
    EXPECT_EQ(StatusAt(12), "New  ");
    EXPECT_EQ(Status(), "Taking 0 New, 1 Match; Left 0, No Type 2, Seen 0, Year 0, Full 0");
  });
  TypeAt(0, "FOOD");
  TypeAt(2, "FOOD");
  s.Press(K::Esc).Check([&] { EXPECT_EQ(Status(), "Import 2 New, Reconcile 1 Matched (Y/N)?"); });
  s.Type("y").Check([&] {
    EXPECT_EQ(s.Text(20, 10, 14), "Entries Added:");
    EXPECT_EQ(s.Row(10).substr(s.Row(10).size() - 1), "2");
    EXPECT_EQ(s.Row(12).substr(s.Row(12).size() - 1), "1");
    EXPECT_NE(s.Row(14).find("1095.50"), std::string::npos);
    EXPECT_NE(s.Row(16).find("Statement Closing Balance:"), std::string::npos);
    EXPECT_NE(s.Row(16).find("1095.50"), std::string::npos);
    EXPECT_NE(s.Row(18).find("The Balances Agree"), std::string::npos);
    EXPECT_EQ(Status(), "Import Complete... Press Space To Continue");
  });
  s.Press(K::Space);
  ASSERT_TRUE(Run());
  EXPECT_EQ(s.KeysLeft(), 0u);
  EXPECT_EQ(Record(1), RecordBytes({"021226", "RENT", "*", "Rent", -450}));
  EXPECT_EQ(Record(2), RecordBytes({"011226", "FOOD", "*", "CORNER SHOP", -4.5}));
  EXPECT_EQ(Record(3), RecordBytes({"051226", "FOOD", "*", "SALARY", 1500}));
  EXPECT_DOUBLE_EQ(Balance(), 1095.5);
  EXPECT_TRUE(std::filesystem::exists(s.dir() / "BOOKS.IMP"));

  // The same statement again: every line Seen, the layout not asked for, nothing to import:
  // Esc leaves without a question.
  auto files = s.DataFiles();
  Choose("dec.csv");
  s.Check([&] {
    for (int row = 10; row <= 12; ++row) EXPECT_EQ(StatusAt(row), "Seen ") << row;
    EXPECT_EQ(Status(), "Nothing To Import: Seen 3, Year 0, Full 0; [Esc] To Leave");
  });
  s.Press(K::Esc);
  ASSERT_TRUE(Run());
  EXPECT_EQ(s.KeysLeft(), 0u);
  EXPECT_EQ(s.DataFiles(), files);
}

// F8 at the statement prompt, offered once the account has an import to take back.
TEST_F(ImportStatementTest, F8AtTheStatementPromptUndoesTheLastImport) {
  const std::string rentBefore = Record(1);
  s.Press(K::Enter).Check(
      [&] { EXPECT_EQ(Status(), "[F2] To Change Directory Path Or [Esc] To Abandon"); });
  s.Type("dec.csv").Press(K::Enter);
  ConfirmLayout();
  TypeAt(0, "FOOD");
  TypeAt(2, "FOOD");
  s.Press(K::Esc).Type("y").Press(K::Space);
  ASSERT_TRUE(Run());
  ASSERT_EQ(p.data.entryCount[1], 3);

  s.Press(K::Enter).Check(
      [&] { EXPECT_EQ(Status(), "[F2] Change Path, [F8] Undo The Last Import, [Esc] Abandon"); });
  s.Press(Ext(KeyCode::F8)).Check([&] {
    EXPECT_EQ(Status(), "Undo The Last Import: Remove 2, Unreconcile 1 (Y/N)?");
  });
  s.Type("y").Check([&] {
    EXPECT_EQ(Status(), "Import Undone: 2 Removed, 1 Unreconciled... Press Space To Continue");
  });
  s.Press(K::Space);
  ASSERT_TRUE(Run());
  EXPECT_EQ(s.KeysLeft(), 0u);
  EXPECT_EQ(p.data.entryCount[1], 1);
  EXPECT_EQ(Record(1), rentBefore);
  EXPECT_EQ(Record(2), kBlankEntry);
  EXPECT_DOUBLE_EQ(Balance(), 50);

  // Nothing left to undo: the prompt is as it was before the import.
  s.Press(K::Enter).Check(
      [&] { EXPECT_EQ(Status(), "[F2] To Change Directory Path Or [Esc] To Abandon"); });
  s.Press(Ext(KeyCode::F8)).Press(K::Esc);
  ASSERT_TRUE(Run());
  EXPECT_EQ(s.KeysLeft(), 0u);
}

TEST_F(ImportStatementTest, AnUndoIsRefusedNamingTheEntryChangedSince) {
  s.Press(K::Enter).Type("dec.csv").Press(K::Enter);
  ConfirmLayout();
  TypeAt(0, "FOOD");
  TypeAt(2, "FOOD");
  s.Press(K::Esc).Type("y").Press(K::Space);
  ASSERT_TRUE(Run());
  ASSERT_TRUE(WriteEntryAt(p, 3, {"051226", "FOOD", "*", "SALARY DECEMBER", 1500}));
  auto files = s.DataFiles();
  s.Press(K::Enter).Press(Ext(KeyCode::F8)).Check([&] {
    EXPECT_EQ(Status(), "Cannot Undo: 05/12/26 SALARY Was Changed... Press Space To Continue");
  });
  s.Press(K::Space);
  ASSERT_TRUE(Run());
  EXPECT_EQ(s.KeysLeft(), 0u);
  EXPECT_EQ(s.DataFiles(), files);
  EXPECT_EQ(p.data.entryCount[1], 3);
}

TEST_F(ImportStatementTest, F2ChangesTheKeptLayoutAndNothingIsWrittenWhenLeft) {
  Choose("dec.csv");
  ConfirmLayout();
  // The signs reversed: the shop becomes a credit.
  s.Press(K::F2).Press(K::Down, 10).Type("y").Press(K::Esc).Type("y");
  s.Check([&] {
    EXPECT_EQ(s.Text(kPreviewCreditCell.column, 10, 10), "      4.50");
    EXPECT_EQ(StatusAt(11), "New  ");  // the rent no longer matches
  });
  // A layout that skips every line reads none: refused, and the preview keeps what it had.
  s.Press(K::F2).Press(K::Down, 6).Type("9").Press(K::Enter).Press(K::Esc).Type("y");
  s.Check(
      [&] { EXPECT_EQ(Status(), std::string(kStatementEmpty) + "... Press Space To Continue"); });
  // Space returns to the form, not to the preview; the two Escs below then leave the form, and the
  // refused layout is dropped.
  s.Press(K::Space).Check([&] { EXPECT_EQ(Status(), kLayoutHint); });
  s.Press(K::Esc).Press(K::Esc).Check([&] {
    EXPECT_EQ(s.Text(kPreviewCreditCell.column, 10, 10), "      4.50");
    EXPECT_EQ(StatusAt(12), "New  ");
  });
  s.Press(K::Esc).Press(K::Esc);
  ASSERT_TRUE(Run());
  // Leaving the preview writes neither the mark nor the balance, though the changed layout is
  // kept, as the next run shows.
  EXPECT_EQ(Record(1), RecordBytes({"021226", "RENT", "", "Rent", -450}));
  EXPECT_DOUBLE_EQ(Balance(), 50);

  // The layout is kept with its change: no form, and the shop still a credit.
  Choose("dec.csv");
  s.Check([&] { EXPECT_EQ(s.Text(kPreviewCreditCell.column, 10, 10), "      4.50"); });
  s.Press(K::Esc).Press(K::Esc);
  ASSERT_TRUE(Run());
}

// The layout's question is a Y/N question even when F2 on the preview brought the form: the
// help key does nothing there (the preview's window is not about it).
TEST_F(ImportStatementTest, TheHelpKeyDoesNothingAtTheLayoutQuestionFromThePreview) {
  Choose("dec.csv");
  ConfirmLayout();
  std::string before;
  s.Press(K::F2).Press(K::Esc).Check([&] { before = s.ScreenText(); });
  s.Press(K::Help).Check([&] { EXPECT_EQ(s.ScreenText(), before); });
  s.Type("y").Press(K::Esc).Press(K::Esc);
  ASSERT_TRUE(Run());
}

// The bank swapped its columns and dropped the balance: the form comes at once with the
// layout detected again, the columns that no longer fit named and the kept values listed.
TEST_F(ImportStatementTest, AFileTheKeptLayoutNoLongerFitsIsDetectedAgainInTheForm) {
  Choose("dec.csv");
  ConfirmLayout();
  s.Press(K::Esc).Press(K::Esc);
  ASSERT_TRUE(Run());

  Write("jan.csv", "Description,Date,Amount\nBUS,02/12/2026,-3.00\nTRAIN,03/12/2026,-9.00\n");
  Choose("jan.csv");
  s.Check([&] {
    EXPECT_NE(s.Row(3).find("CSV Statement Layout"), std::string::npos);
    EXPECT_EQ(Centred(kLayoutMisfitRow),
              "The Kept Layout Does Not Fit: Date Column 1, Balance Column 4; Detected Again");
    EXPECT_EQ(Centred(kLayoutKeptRow),
              "Kept: Date Column 1, Description Column 2, Balance Column 4");
    EXPECT_EQ(s.Text(kLayoutLeftField, kLayoutFirstFieldRow, 2), " 2");  // detected
    EXPECT_EQ(s.Text(kLayoutRightField, kLayoutFirstFieldRow + 6, 2), " 0");
    EXPECT_EQ(Status(), kLayoutHint);
  });
  s.Press(K::Esc).Type("y");
  s.Check([&] {
    EXPECT_EQ(s.Text(kPreviewDescriptionCell.column, 10, 3), "BUS");
    EXPECT_EQ(StatusAt(10), "New  ");
  });
  s.Press(K::Esc).Press(K::Esc);
  ASSERT_TRUE(Run());
  EXPECT_EQ(s.KeysLeft(), 0u);
  // The new layout is kept: the next file of that form reads without the form.
  Choose("jan.csv");
  s.Check([&] { EXPECT_EQ(s.Text(kPreviewDescriptionCell.column, 11, 5), "TRAIN"); });
  s.Press(K::Esc).Press(K::Esc);
  ASSERT_TRUE(Run());
}

// Misfits named on row 22 and the kept values on row 23 that would pass the screen's edge
// lose the word "Column" first, so the row still ends with what was done.
TEST_F(ImportStatementTest, ManyMisfitColumnsAreNamedWithinTheRow) {
  Choose("dec.csv");
  ConfirmLayout();
  s.Press(K::Esc).Press(K::Esc);
  ASSERT_TRUE(Run());

  Write("feb.csv", "Memo,Date\nBUS,02/12/2026\nTRAIN,03/12/2026\n");
  Choose("feb.csv");
  s.Check([&] {
    EXPECT_EQ(Centred(kLayoutMisfitRow),
              "Kept Layout Does Not Fit: Date 1, Amount 3, Balance 4; Detected Again");
    EXPECT_EQ(Centred(kLayoutKeptRow),
              "Kept: Date Column 1, Description Column 2, Amount Column 3, Balance Column 4");
  });
  s.Press(K::Esc).Type("n").Press(K::Esc).Press(K::Esc);
  ASSERT_TRUE(Run());
}

// A bad line in a file the kept layout fits is the file's fault: said, naming its line,
// then the form with the kept layout.
TEST_F(ImportStatementTest, ABadLineInAFileTheKeptLayoutFitsIsNamed) {
  Choose("dec.csv");
  ConfirmLayout();
  s.Press(K::Esc).Press(K::Esc);
  ASSERT_TRUE(Run());

  Write("bad.csv", std::string(kDecemberCsv) + "06/12/2026,BUS,x,1095.50\n");
  Choose("bad.csv");
  s.Check([&] {
    EXPECT_EQ(Status(), "Statement File Cannot Be Read (Line 5)... Press Space To Continue");
  });
  s.Press(K::Space).Check([&] {
    EXPECT_NE(s.Row(3).find("CSV Statement Layout"), std::string::npos);
    EXPECT_EQ(s.Text(kLayoutRightField, kLayoutFirstFieldRow + 6, 2), " 4");  // as kept
    EXPECT_EQ(Centred(kLayoutMisfitRow), "");
  });
  s.Press(K::Esc).Press(K::Esc);
  ASSERT_TRUE(Run());
}

// Ins on a line: a box offers its first word, then asks the type; the rule is kept with the
// set at once (whatever the import does next) and its type goes on the untyped lines it fits.
TEST_F(ImportStatementTest, InsMakesARuleFromALine) {
  Write("tesco.qif",
        "!Type:Bank\n"
        "D01/12/2026\nT-4.50\nPCORNER SHOP\n^\n"
        "D03/12/2026\nT-20.00\nPTESCO STORES 2231\n^\n"
        "D04/12/2026\nT-12.00\nPTesco Express\n^\n");
  Choose("tesco.qif");
  s.Press(K::Down).Press(K::Ins).Check([&] {
    EXPECT_EQ(s.Text(kRuleLabelColumn, kRuleBoxRow + 1, 26), "Make A Rule From This Line");
    EXPECT_EQ(s.Text(kRuleFieldColumn, kRuleWordsRow, 6), "TESCO ");
    EXPECT_EQ(s.RoleAt(kRuleFieldColumn, kRuleWordsRow), ColourRole::Reverse);
  });
  s.Press(K::Esc).Check([&] {  // Esc leaves the box and keeps nothing
    EXPECT_EQ(s.Text(kPreviewDescriptionCell.column, 11, 5), "TESCO");
    EXPECT_FALSE(std::filesystem::exists(s.dir() / "BOOKS.IMP"));
  });
  s.Press(K::Ins).Press(K::Enter).Type("xmas").Press(K::Enter).Check(
      [&] { EXPECT_EQ(Status(), "Transaction Type Is Undefined... Press Space To Continue"); });
  s.Press(K::Space).Press(K::Enter).Type("f").Check([&] {  // a character starts a new type
    EXPECT_EQ(s.Text(kRuleFieldColumn, kRuleTypeRow, 2), "f\x16");
  });
  s.Type("ood").Press(K::Enter).Check([&] {
    EXPECT_EQ(s.Text(kPreviewTypeCell.column, 10, 4), "    ");
    EXPECT_EQ(s.Text(kPreviewTypeCell.column, 11, 4), "FOOD");
    EXPECT_EQ(s.Text(kPreviewTypeCell.column, 12, 4), "FOOD");
    EXPECT_EQ(Status(), "Taking 2 New, 0 Match; Left 0, No Type 1, Seen 0, Year 0, Full 0");
  });
  s.Press(K::Esc).Press(K::Esc);
  ASSERT_TRUE(Run());
  ImportFileRead kept = LoadKeptImports(p);
  ASSERT_TRUE(kept.ok);
  EXPECT_EQ(kept.state.rules, (std::vector<ImportRule>{{"TESCO", "FOOD"}}));
  EXPECT_EQ(p.data.entryCount[1], 1);

  // The next import of the account takes the rule's type without asking.
  Choose("tesco.qif");
  s.Check([&] { EXPECT_EQ(s.Text(kPreviewTypeCell.column, 12, 4), "FOOD"); });
  s.Press(K::Esc).Press(K::Esc);
  ASSERT_TRUE(Run());
}

// A rule made again with the same words (in any case) gives them the new type: one rule,
// which the lines take, never a second that the first among equals would hide.
TEST_F(ImportStatementTest, ARuleMadeAgainWithTheSameWordsChangesItsType) {
  Write("tesco.qif",
        "!Type:Bank\n"
        "D03/12/2026\nT-20.00\nPTESCO STORES 2231\n^\n"
        "D04/12/2026\nT-12.00\nPTesco Express\n^\n");
  Choose("tesco.qif");
  s.Press(K::Ins).Press(K::Enter).Type("FOOD").Press(K::Enter);
  s.Press(K::Down).Press(K::Ins).Type("tesco").Press(K::Enter).Type("RENT").Press(K::Enter);
  s.Check([&] {
    EXPECT_EQ(s.Text(kPreviewTypeCell.column, 10, 4), "RENT");
    EXPECT_EQ(s.Text(kPreviewTypeCell.column, 11, 4), "RENT");
  });
  s.Press(K::Esc).Press(K::Esc);
  ASSERT_TRUE(Run());
  ImportFileRead kept = LoadKeptImports(p);
  ASSERT_TRUE(kept.ok);
  EXPECT_EQ(kept.state.rules, (std::vector<ImportRule>{{"tesco", "RENT"}}));
}

// With the set's 200 rules kept, a rule made from a line is refused saying why; one with a
// kept rule's words still changes that rule.
TEST_F(ImportStatementTest, ARuleBeyondTheLastIsSaid) {
  ImportState full;
  for (int k = 0; k < kMaxImportRules; ++k)
    full.rules.push_back({"SHOP" + std::to_string(k), "RENT"});
  ASSERT_TRUE(SaveKeptImports(p, full));
  Write("tesco.qif", "!Type:Bank\nD03/12/2026\nT-20.00\nPTESCO STORES 2231\n^\n");
  Choose("tesco.qif");
  s.Press(K::Ins).Press(K::Enter).Type("FOOD").Press(K::Enter).Check(
      [&] { EXPECT_EQ(Status(), "At Most 200 Import Rules Are Kept... Press Space To Continue"); });
  s.Press(K::Space).Check([&] { EXPECT_EQ(s.Text(kPreviewTypeCell.column, 10, 4), "    "); });
  s.Press(K::Ins).Type("shop7").Press(K::Enter).Type("FOOD").Press(K::Enter);
  s.Press(K::Esc).Press(K::Esc);
  ASSERT_TRUE(Run());
  ImportFileRead kept = LoadKeptImports(p);
  ASSERT_TRUE(kept.ok);
  ASSERT_EQ(kept.state.rules.size(), 200u);
  EXPECT_EQ(kept.state.rules[7], (ImportRule{"shop7", "FOOD"}));
}

TEST_F(ImportStatementTest, AQifStatementNeedsNoLayout) {
  // The name is split into two literals because a hex escape takes in every hex digit that follows
  // it, and the c would become part of \xA9.
  Write(
      "d\xC3\xA9"
      "c.qif",
      kDecemberQif);
  Choose(
      "d\x82"
      "c.qif");  // typed in the code page, named in UTF-8
  s.Check([&] {
    EXPECT_EQ(s.Row(6),
              " Current Account A/No: 12-34-56 0001  d\xC3\xA9"
              "c.qif");
    EXPECT_EQ(s.Text(kPreviewDescriptionCell.column, 11, 6), "SALARY");
    // A QIF file has no layout to change, so the key line does not offer F2.
    EXPECT_EQ(s.Row(24).find("[F2]"), std::string::npos);
  });
  TypeAt(0, "FOOD");
  TypeAt(1, "FOOD");
  s.Press(K::Esc).Type("y").Press(K::Space);
  ASSERT_TRUE(Run());
  EXPECT_EQ(s.KeysLeft(), 0u);
  // The rent is not in this file and stays as record 1, so the imported entries begin at 2.
  EXPECT_EQ(Record(2), RecordBytes({"011226", "FOOD", "*", "CORNER SHOP", -4.5}));
  EXPECT_EQ(Record(3), RecordBytes({"051226", "FOOD", "*", "SALARY", 1500}));
}

TEST_F(ImportStatementTest, AClosingBalanceThatDiffersIsSaid) {
  Write("dec.qfx", kDecemberQfx);
  Choose("dec.qfx");
  s.Check([&] { EXPECT_EQ(s.Text(kPreviewDescriptionCell.column, 10, 6), "SALARY"); });
  TypeAt(0, "FOOD");
  // The account comes to 50.00 + 1500.00 = 1550.00 against the bank's 1500.00. The difference is
  // only reported: the entry has been added all the same, as the record below shows.
  s.Press(K::Esc).Type("y").Check([&] {
    EXPECT_NE(s.Row(14).find("1550.00"), std::string::npos);
    EXPECT_NE(s.Row(16).find("1500.00"), std::string::npos);
    EXPECT_NE(s.Row(18).find("The Balances Do Not Agree"), std::string::npos);
  });
  s.Press(K::Space);
  ASSERT_TRUE(Run());
  EXPECT_EQ(Record(2), RecordBytes({"051226", "FOOD", "*", "SALARY", 1500}));
}

TEST_F(ImportStatementTest, TheFilesThatCannotBeImportedSaySoAndChangeNothing) {
  Write("notes.csv", "");
  Write("junk.ofx", "this is not a statement\n");
  Write("bad.qif", "!Type:Bank\nDnot a date\nT1\n^\n");
  Write("huge.csv", "Date,Description,Amount\n");
  // One byte more than 16 MiB, or 16,777,217 bytes. Growing the file this way saves the test from
  // writing them; the added part reads as zeros.
  std::filesystem::resize_file(s.dir() / "huge.csv", (16 << 20) + 1);  // no statement is this big
  // Taken once the test's own files are in place, so a difference at the end can only come from
  // the runs.
  auto files = s.DataFiles();
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"missing.csv", "Statement File Not Found"},
      {"junk.ofx", "Statement File Cannot Be Read"},
      {"huge.csv", "Statement File Cannot Be Read"},
      {"notes.csv", "Statement File Cannot Be Read"},  // empty
  };
  // Each file gets a run of its own, which must end after the message with no key left, without
  // reaching the layout form or the preview.
  for (const Case& c : cases) {
    Choose(c.file);
    s.Check([&] { EXPECT_EQ(Status(), std::string(c.message) + "... Press Space To Continue"); });
    s.Press(K::Space);
    ASSERT_TRUE(Run()) << c.file;
    EXPECT_EQ(s.KeysLeft(), 0u) << c.file;
  }
  // This one is recognised as QIF but holds an unreadable date, so its message differs from those
  // above and only its ending is checked.
  Choose("bad.qif");
  s.Check([&] { EXPECT_NE(Status().find("Press Space To Continue"), std::string::npos); });
  s.Press(K::Space);
  ASSERT_TRUE(Run());
  EXPECT_EQ(s.DataFiles(), files);
}

// Esc, or the program's end, while a statement is read abandons the reading: the child is
// ended, no copy is left in TMPDIR and nothing is written.
TEST_F(ImportStatementTest, EscOrTheEndWhileAStatementIsReadAbandonsIt) {
  TestTmpdir tmpdir;
  Write("long.ofx", SlowOfxFile(20000, "20261203120000[0:GMT]"));
  auto files = s.DataFiles();
  Choose("long.ofx");
  s.Press(K::Esc).Check(
      [&] { EXPECT_EQ(Status(), "Statement Reading Abandoned... Press Space To Continue"); });
  s.Press(K::Space);
  ASSERT_TRUE(Run());
  EXPECT_EQ(s.KeysLeft(), 0u);
  EXPECT_EQ(tmpdir.Left(), std::vector<std::string>{});
  Choose("long.ofx");
  s.HangUp();
  EXPECT_THROW(Run(), ProgramEnding);
  EXPECT_EQ(tmpdir.Left(), std::vector<std::string>{});
  EXPECT_EQ(s.DataFiles(), files);
}

TEST_F(ImportStatementTest, ADamagedImportRecordIsRefusedBeforeTheFilePrompt) {
  Write("BOOKS.IMP", "this is no import record\n");
  s.Press(K::Enter).Check([&] {
    EXPECT_EQ(Status(), std::string(kImportFileDamaged) + " (Line 1)... Press Space To Continue");
  });
  s.Press(K::Space);
  ASSERT_TRUE(Run());
  EXPECT_EQ(s.KeysLeft(), 0u);
}

TEST_F(ImportStatementTest, TheListingShowsStatementFilesOnlyAndEscLeaves) {
  // The contents do not matter, since the listing goes by the extension alone, in capitals or
  // small letters.
  Write("Bank.OFX", "x");
  Write("card.qfx", "x");
  Write("old.QIF", "x");
  Write("notes.txt", "x");
  Write("relev\xC3\xA9.csv", "x");
  s.Press(K::Enter).Check([&] {
    std::string screen = s.ScreenText();
    EXPECT_NE(screen.find("relev\xC3\xA9.csv"), std::string::npos);  // shown as its letters
    for (const char* name : {"Bank.OFX", "card.qfx", "old.QIF", "dec.csv"})
      EXPECT_NE(screen.find(name), std::string::npos) << name;
    EXPECT_EQ(screen.find("notes.txt"), std::string::npos);
    // The books' own data files lie in the same directory and must not be offered as statements.
    EXPECT_EQ(screen.find("BOOKS.TRN"), std::string::npos);
    EXPECT_EQ(s.Text(3, 23, 15), "Statement File:");
  });
  // Esc at the file prompt ends the whole import; it does not go back to the account list, which
  // is why the next Esc needs a new Run.
  s.Press(K::Esc);
  ASSERT_TRUE(Run());
  s.Press(K::Esc);  // the account list
  ASSERT_TRUE(Run());
  EXPECT_EQ(s.KeysLeft(), 0u);
}

}  // namespace
}  // namespace cw::test
