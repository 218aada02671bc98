/*
 * Checks the statement reader on whole files held in strings: the format is detected from the
 * content, then CSV or QIF text is turned into dated, signed lines. Most readings that should
 * succeed go through ExpectLines, which compares date, amount, description and content key with
 * the expected ones. Readings that should fail are checked by the line number they name. CSV is
 * read both with a layout detected from the bytes and with one set by the test, and a kept layout
 * is also matched against changed files.
 */
#include "statement_readers/statement_reader.h"

#include <gtest/gtest.h>

#include "model/ledger_entry.h"
#include "statement_readers/content_key.h"
#include "statement_readers/statement.h"
#include "statement_readers/statement_fixtures.h"
#include "text/charsets.h"

namespace cw {
namespace {

using test::CsvDialect;
using test::Expected;

// An ASSERT here leaves this function alone, and the calling test goes on with its next statement.
void ExpectLines(const StatementRead& read, const std::vector<Expected>& expected) {
  ASSERT_TRUE(read.ok) << read.message;
  // Must come before the loop, which indexes the lines by the expected count.
  ASSERT_EQ(read.statement.lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const StatementLine& line = read.statement.lines[i];
    EXPECT_EQ(line.date, expected[i].date) << i;
    // Allows for rounding in the last binary places, as amounts such as -4.50 and 0.12 are parsed
    // from decimal text.
    EXPECT_DOUBLE_EQ(line.amount, expected[i].amount) << i;
    // The description in the code page; the key from the file's own text.
    EXPECT_EQ(line.description, StatementTextToCodePage(expected[i].description, kDescriptionWidth))
        << i;
    EXPECT_EQ(line.contentKey,
              StatementContentKey(expected[i].date, expected[i].amount, expected[i].description))
        << i;
  }
}

// Has no state of its own; it ties the dialect table to the test below.
class CsvDialects : public testing::TestWithParam<CsvDialect> {};

TEST_P(CsvDialects, ReadWithTheDetectedLayout) {
  const CsvDialect& dialect = GetParam();
  StatementRead read = ReadStatementBytes(dialect.bytes);
  EXPECT_EQ(read.statement.format, StatementFormat::Csv);
  ExpectLines(read, dialect.lines);
  // An expected nullopt matches only a missing balance, so a dialect without a balance column
  // fails if one is made up.
  EXPECT_EQ(read.statement.closingBalance, dialect.closing);
}

// Names each test after its dialect in place of an index, so a failing one can be picked out by
// name.
INSTANTIATE_TEST_SUITE_P(Statements, CsvDialects, testing::ValuesIn(test::kCsvDialects),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CsvStatement, ALayoutSetsEveryPart) {
  CsvLayout layout;
  layout.skipLines = 2;
  layout.dateColumn = 2;
  layout.dateOrder = DateOrder::YMD;
  layout.dateSeparator = '.';
  layout.descriptionColumn = 3;
  layout.descriptionColumn2 = 4;
  layout.amountColumn = 1;
  layout.signsReversed = true;
  layout.typeColumn = 5;
  std::string bytes = "Card statement\nAmount,Date,Who,Where,Kind\n12.50,2026.12.03,GARAGE,LEEDS,car\n";
  StatementRead read = ReadCsvStatement(bytes, layout);
  ExpectLines(read, {{"031226", -12.50, "GARAGE LEEDS"}});
  EXPECT_EQ(read.statement.lines[0].typeCode, "CAR");
  EXPECT_EQ(read.statement.lines[0].sourceLine, 3);
}

// The "'" a spreadsheet writer puts before a text that would be a formula comes off the text
// fields (description, second description, type); any other "'" is the bank's own.
TEST(CsvStatement, TheGuardBeforeAFormulaComesOffTextFieldsOnly) {
  // `cell` is what stands between the CSV quotes, so a quote inside it is doubled. One apostrophe
  // at most comes off: "'''=twice" keeps two. It stays where a blank or a letter follows, as in "'
  // =spaced" and "'quoted". A tab or carriage return behind the guard goes with it.
  struct Case {
    const char* cell;
    const char* description;
  } cases[] = {
      {"'=HYPERLINK(\"\"http://x\"\")", "=HYPERLINK(\"http://x\")"},
      {"'+cmd|' /C calc'!A0", "+cmd|' /C calc'!A0"},
      {"'-1+1", "-1+1"},
      {"'@SUM(A1:A9)", "@SUM(A1:A9)"},
      {"'\tTabbed", "Tabbed"},
      {"'\rReturned", "Returned"},
      {"''=kept", "'=kept"},
      {"'''=twice", "''=twice"},
      {"'quoted", "'quoted"},
      {"' =spaced", "' =spaced"},
      {"'", "'"},
      {"O'Brien", "O'Brien"},
  };
  CsvLayout layout;
  layout.yearDigits = 4;
  layout.descriptionColumn2 = 4;
  layout.typeColumn = 5;
  for (const Case& c : cases) {
    // The second description and the type carry a guard in every case, so "@more" and "+AB" are
    // expected whatever the first cell holds.
    std::string bytes = "03/12/2026,\"" + std::string(c.cell) + "\",-1.00,'@more,'+ab\n";
    StatementRead read = ReadCsvStatement(bytes, layout);
    ExpectLines(read, {{"031226", -1.0, std::string(c.description) + " @more"}});
    EXPECT_EQ(read.statement.lines[0].typeCode, "+AB") << c.cell;
  }
}

TEST(CsvStatement, AMalformedLineIsNamedAndNothingIsRead) {
  std::string bytes = "Date,Description,Amount\n01/12/2026,A,1.00\n\n31/02/2026,B,2.00\n";
  StatementRead read = ReadStatementBytes(bytes);
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.errorLine, 4);
  EXPECT_EQ(read.message, "Statement File Cannot Be Read (Line 4)");
  EXPECT_TRUE(read.statement.lines.empty());

  StatementRead badAmount = ReadStatementBytes("Date,Description,Amount\n01/12/2026,A,1.0x0\n");
  EXPECT_EQ(badAmount.errorLine, 2);
  // The quote never closes, and the error names the line on which it opened.
  StatementRead openQuote = ReadStatementBytes("Date,Description,Amount\n01/12/2026,\"A,1.00\n");
  EXPECT_FALSE(openQuote.ok);
  EXPECT_EQ(openQuote.errorLine, 2);
}

// One bad amount among good ones: no column is wholly numeric, yet the error names the bad
// row, not the first.
TEST(CsvStatement, ABadRowIsNamedWhenNoColumnIsWhollyNumeric) {
  // `line` counts from 1 and includes the heading where there is one. The cases cover a file with
  // a heading, one without, separate Out and In columns, and decimal commas.
  struct Case {
    const char* bytes;
    int line;
  };
  for (Case c : {Case{"Date,Description,Amount\n01/12/2026,A,-1.00\n02/12/2026,B,1.0x\n"
                      "03/12/2026,C,-2.00\n",
                      3},
                 Case{"01/12/2026,A,-1.00\n02/12/2026,B,-3.00\n03/12/2026,C,two\n", 3},
                 Case{"Date,Description,Out,In\n01/12/2026,A,1.00,\n02/12/2026,B,,2.00\n"
                      "03/12/2026,C,x,\n",
                      4},
                 Case{"Date;Description;Amount\n01/12/2026;A;-1,00\n02/12/2026;B;-1,x0\n", 3}}) {
    StatementRead read = ReadStatementBytes(c.bytes);
    EXPECT_FALSE(read.ok) << c.bytes;
    EXPECT_EQ(read.errorLine, c.line) << c.bytes;
  }
}

// A kept layout against a changed file: the columns it no longer fits, by name and number.
TEST(CsvStatement, TheColumnsAKeptLayoutNoLongerFitsAreNamed) {
  CsvLayout kept;  // date 1, description 2, amount 3
  kept.skipLines = 1;
  kept.balanceColumn = 4;
  struct Case {
    const char* bytes;
    const char* misfits;
  };
  // With a Ref column put in, column 3 holds the text "A" and is named, while column 4 now holds
  // -1.00, still a number, and so passes as a balance. A column past the end of the row counts as
  // a misfit too: with three columns, Balance Column 4 is named. The description takes any text,
  // so it is not named even where it holds a date or an amount.
  for (Case c : {
           Case{"Date,Text,Amount,Balance\n01/12/2026,A,-1.00,9.00\n", ""},
           Case{"Date,Text,Amount,Balance\n01/12/2026,A,-1.00,9.00\n02/12/2026,B,x,8.00\n"
                "03/12/2026,C,-1.00,7.00\n",
                ""},  // one bad row is the file's fault
           Case{"Date,Ref,Text,Amount,Balance\n01/12/2026,R,A,-1.00,9.00\n", "Amount Column 3"},
           Case{"Text,Date,Amount\n A,01/12/2026,-1.00\n", "Date Column 1, Balance Column 4"},
           Case{"Date,Amount\n01/12/2026,-1.00\n", "Amount Column 3, Balance Column 4"},
       }) {
    EXPECT_EQ(JoinedNames(MisfitCsvColumns(kept, ReadCsvTable(c.bytes))), c.misfits) << c.bytes;
  }
}

TEST(QifStatement, BankFormRecords) {
  std::string bytes =
      "!Type:Bank\r\n"
      "D03/12/2026\r\nT-4.50\r\nPCORNER SHOP\r\nN101\r\n^\r\n"
      "D5/12'26\r\nU1,500.00\r\nT1,500.00\r\nMSALARY DECEMBER\r\nLIncome\r\n^\r\n";
  StatementRead read = ReadStatementBytes(bytes);
  EXPECT_EQ(read.statement.format, StatementFormat::Qif);
  ExpectLines(read, {{"031226", -4.50, "CORNER SHOP"}, {"051226", 1500.00, "SALARY DECEMBER"}});
  EXPECT_EQ(read.statement.lines[1].sourceLine, 7);
}

// One date decides for the whole file. 12/25 can only be month first, so 01/02 is 2 January; 25/12
// can only be day first, so the same 01/02 is 1 February. Records with neither P nor M have an
// empty description.
TEST(QifStatement, DatesReadTheOneWayThatFitsThemAll) {
  ExpectLines(ReadQifStatement("!Type:CCard\nD12/25/2026\nT-1\n^\nD01/02/2026\nT2\n^\n"),
              {{"251226", -1, ""}, {"020126", 2, ""}});
  ExpectLines(ReadQifStatement("!Type:Bank\nD25/12/2026\nT-1\n^\nD01/02/2026\nT2\n^\n"),
              {{"251226", -1, ""}, {"010226", 2, ""}});
}

TEST(QifStatement, MalformedRecordsAreNamed) {
  struct Case {
    const char* bytes;
    int line;
  };
  for (Case c : {Case{"!Type:Bank\nD01/12/2026\nPNO AMOUNT\n^\n", 2},
                 Case{"!Type:Bank\nD01/12/2026\nT1\n^\nD40/12/2026\nT2\n^\n", 5},
                 Case{"!Type:Bank\nD01/12/2026\nTabc\n^\n", 3},
                 Case{"!Type:Invst\nD01/12/2026\nT1\n^\n", 1},
                 Case{"!Type:Bank\nD01/12/2026\nT1\n", 2}}) {
    StatementRead read = ReadQifStatement(c.bytes);
    EXPECT_FALSE(read.ok) << c.bytes;
    EXPECT_EQ(read.errorLine, c.line) << c.bytes;
  }
}

TEST(StatementFormat, KnownFromTheContentAlone) {
  EXPECT_EQ(DetectStatementFormat("OFXHEADER:100\nDATA:OFXSGML\n"), StatementFormat::Ofx);
  EXPECT_EQ(DetectStatementFormat("<?xml version=\"1.0\"?>\n<?OFX OFXHEADER=\"200\"?>\n<OFX>"),
            StatementFormat::Ofx);
  // A blank line before the type line does not hide the format.
  EXPECT_EQ(DetectStatementFormat("\n!Type:Bank\nD1/1/26\n"), StatementFormat::Qif);
  EXPECT_EQ(DetectStatementFormat("a,b,c\n"), StatementFormat::Csv);
  EXPECT_EQ(DetectStatementFormat("just some words\n"), StatementFormat::Unknown);
  // The literal is split because the hex escape would otherwise take in the E as a further digit.
  // The length of 7 keeps the two zero bytes and the comma after them.
  EXPECT_EQ(DetectStatementFormat(std::string("\x7F" "ELF\0\0,", 7)), StatementFormat::Unknown);
  StatementRead read = ReadStatementBytes("hello\n");
  EXPECT_FALSE(read.ok);
  // No format was recognised, so the message names no line.
  EXPECT_EQ(read.message, "Statement File Cannot Be Read");
}

}  // namespace
}  // namespace cw
