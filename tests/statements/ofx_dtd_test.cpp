// The OFX library given the DTD trimmed to bank and card statements reads every statement
// as it does with its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "harness/test_tmpdir.h"
#include "statements/statement_fixtures.h"
#include "statements/statement_reader.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// All a reading gives, as one text to compare.
std::string Said(const StatementRead& read) {
  // The text holds the ok flag and the message as well as the lines, so two readings that both
  // fail match only if they fail with the same words. Brackets around the description and the bank
  // id make a stray space at either end show up as a difference.
  std::ostringstream out;
  out << read.ok << ' ' << read.message << '\n';
  for (const StatementLine& line : read.statement.lines)
    out << line.date << ' ' << line.amount << " [" << line.description << "] [" << line.bankId
        << "] " << line.sourceLine << '\n';
  // A statement without a closing balance gives no balance line at all, which keeps it distinct
  // from one whose balance is zero.
  if (read.statement.closingBalance) out << "balance " << *read.statement.closingBalance << '\n';
  return out.str();
}

// Leaf elements such as CODE and TRNAMT have no end tags, as SGML allows, so the reader depends on
// the DTD to know where they end. The first transaction carries a MEMO and the second does not.
// The amounts add up to the ledger balance: -19.99 + 5.00 = -14.99.
std::string CardStatement() {
  return "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\n"
         "CHARSET:1252\nCOMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n"
         "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>"
         "<DTSERVER>20261222<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>\n"
         "<CREDITCARDMSGSRSV1><CCSTMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\n"
         "<CCSTMTRS><CURDEF>GBP<CCACCTFROM><ACCTID>4111</CCACCTFROM>\n"
         "<BANKTRANLIST><DTSTART>20261201<DTEND>20261222\n"
         "<STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261203<TRNAMT>-19.99<FITID>C1<NAME>BOOKS"
         "<MEMO>ORDER 7</STMTTRN>\n"
         "<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>20261210<TRNAMT>5.00<FITID>C2<NAME>REFUND</STMTTRN>\n"
         "</BANKTRANLIST><LEDGERBAL><BALAMT>-14.99<DTASOF>20261222</LEDGERBAL>\n"
         "</CCSTMTRS></CCSTMTTRNRS></CREDITCARDMSGSRSV1></OFX>\n";
}

// A line of an investment account's cash, in a message set the trimmed DTD leaves out.
std::string InvestmentStatement() {
  // The transaction is an ordinary STMTTRN, but it sits inside INVBANKTRAN, so its single line can
  // be reached only through a DTD that knows the investment elements.
  return "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\n"
         "CHARSET:1252\nCOMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n"
         "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>"
         "<DTSERVER>20261222<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>\n"
         "<INVSTMTMSGSRSV1><INVSTMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\n"
         "<INVSTMTRS><DTASOF>20261222<CURDEF>GBP<INVACCTFROM><BROKERID>X<ACCTID>1</INVACCTFROM>\n"
         "<INVTRANLIST><DTSTART>20261201<DTEND>20261222\n"
         "<INVBANKTRAN><STMTTRN><TRNTYPE>DEBIT<DTPOSTED>20261203<TRNAMT>-19.99<FITID>C1"
         "<NAME>FEES</STMTTRN><SUBACCTFUND>CASH</INVBANKTRAN>\n"
         "</INVTRANLIST></INVSTMTRS></INVSTMTTRNRS></INVSTMTMSGSRSV1></OFX>\n";
}

// Each input is paired with a name that shows in failure traces. The names also steer
// BankAndCardStatementsNeedNoSecondReading, which skips "investment", "garbage" and whatever
// starts with "seed", so renaming an entry can change what that test covers.
std::vector<std::pair<std::string, std::string>> Statements() {
  std::vector<std::pair<std::string, std::string>> all = {
      {"sgml", test::OfxStatement({{"20261203", "-4.50", "A1", "CORNER SHOP"},
                                   {"20261205", "1500.00", "A2", "SALARY"}})},
      {"sgml windows-1252", test::OfxStatement({{"20261203", "-4.50", "A1", "CAF\xC9 \x80"}})},
      {"sgml references", test::OfxStatement({{"20261203", "-4.50", "A1", "Caf&#233; &#x20AC;"}})},
      {"sgml 500 lines", test::LongOfxStatement(500, "20261203")},
      {"xml", test::XmlStatement(test::XmlTransaction("20261210", "-7.25", "X9", "GARAGE"))},
      {"xml timed", test::XmlStatement(test::XmlTransaction("20261205013000.000[+10:AEST]",
                                                            "-7.25", "X9", "Caf&#233;"))},
      {"card", CardStatement()},
      {"investment", InvestmentStatement()},
      {"garbage", "OFXHEADER:100\n<OFX><garbage \x01\x02\xFF"},
  };
  // The seeds are read from the source tree at run time, so a file added to that directory joins
  // the comparison without a change here. A missing directory throws and fails the test instead of
  // quietly comparing less.
  for (const auto& seed :
       fs::directory_iterator(fs::path(COINWICK_SOURCE_DIR) / "fuzz/corpus/ofx_prepare_fuzz")) {
    // Binary mode keeps line ends and odd bytes exactly as the file holds them.
    std::ifstream in(seed.path(), std::ios::binary);
    all.emplace_back("seed " + seed.path().filename().string(),
                     std::string(std::istreambuf_iterator<char>(in), {}));
  }
  return all;
}

TEST(OfxDtd, TheTrimmedDtdIsMadeWithTheProgram) {
  std::string dir = TrimmedOfxDtdDir();
  // An empty answer has to stop the test here, because the next line would otherwise look for the
  // DTD in the current directory. The file name is appended directly, so the answer must end with
  // a separator.
  ASSERT_FALSE(dir.empty());
  EXPECT_LT(fs::file_size(dir + "ofx160.dtd"), 40'000u);  // the library's own is 140 kB
}

// Installed, the program is in bin/ and the DTD in share/coinwick/ofx-dtd/.
TEST(OfxDtd, AnInstalledProgramFindsItsDtd) {
  test::TestTmpdir tmp;
  fs::path prefix = tmp.outside() / "prefix";
  fs::create_directories(prefix / "bin");
  // Asked before the share directory exists, the lookup answers with an empty string. The program
  // file itself is never created, so the answer has to come from its path alone.
  EXPECT_EQ(TrimmedOfxDtdDirBeside((prefix / "bin/coinwick").string()), "");
  fs::create_directories(prefix / "share/coinwick/ofx-dtd");
  std::ofstream(prefix / "share/coinwick/ofx-dtd/ofx160.dtd") << "<!DOCTYPE OFX []>\n";
  std::string found = TrimmedOfxDtdDirBeside((prefix / "bin/coinwick").string());
  // Both sides are made canonical because the found path may be spelled differently, with a
  // trailing separator for instance.
  EXPECT_EQ(fs::canonical(found), fs::canonical(prefix / "share/coinwick/ofx-dtd"));
}

TEST(OfxDtd, EveryStatementReadsAsWithTheLibrarysOwn) {
  for (const auto& [name, bytes] : Statements()) {
    SCOPED_TRACE(name);
    // The stock reading sets the expectation, whatever it is: input that it refuses must be
    // refused by the trimmed reading with the same message.
    std::string stock = Said(ReadOfxStatement(bytes, {}, OfxDtd::Stock));
    EXPECT_EQ(Said(ReadOfxStatement(bytes, {}, OfxDtd::Trimmed)), stock);
  }
}

// The statements of bank and card accounts are read with the trimmed DTD alone; a message
// set it lacks is read again with the library's own.
TEST(OfxDtd, BankAndCardStatementsNeedNoSecondReading) {
  for (const auto& [name, bytes] : Statements()) {
    // These inputs may hold something the trimmed DTD cannot read alone, so equality with the
    // stock reading is not asked of them here.
    if (name == "investment" || name == "garbage" || name.starts_with("seed")) continue;
    SCOPED_TRACE(name);
    EXPECT_EQ(Said(ReadOfxStatement(bytes, {}, OfxDtd::TrimmedAlone)),
              Said(ReadOfxStatement(bytes, {}, OfxDtd::Stock)));
  }
  // The two checks belong together: the first shows that the trimmed DTD by itself really fails on
  // this statement, the second that the Trimmed mode still delivers its one line.
  EXPECT_FALSE(ReadOfxStatement(InvestmentStatement(), {}, OfxDtd::TrimmedAlone).ok);
  EXPECT_EQ(ReadOfxStatement(InvestmentStatement(), {}, OfxDtd::Trimmed).statement.lines.size(), 1u);
}

}  // namespace
}  // namespace cw
