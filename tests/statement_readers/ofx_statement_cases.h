// OFX statements of every kind the reader meets, for the readings to be compared.
#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "statement_readers/statement_fixtures.h"
#include "statement_readers/statement_reader.h"

namespace cw::test {

// Ids run from X0 to X(count - 1), and the id is repeated in the name, so no two transactions of
// the text are alike: a count of 2 gives "GARAGE X0" and "GARAGE X1". A count of zero gives an
// empty text.
inline std::string XmlTransactions(int count) {
  std::string transactions;
  for (int n = 0; n < count; ++n) {
    std::string id = "X" + std::to_string(n);
    // The joined name is a temporary that lives until the end of this statement, long enough
    // because XmlTransaction copies its text into the string it returns.
    transactions += XmlTransaction("20261210", "-7.25", id.c_str(), ("GARAGE " + id).c_str());
  }
  return transactions;
}

// The document without its line ends.
inline std::string OneLine(std::string bytes) {
  // The header loses its line ends too, so the text starts "OFXHEADER:100DATA:OFXSGML". A carriage
  // return would stay.
  std::erase(bytes, '\n');
  return bytes;
}

// All a reading gives, as one text to compare.
inline std::string Said(const StatementRead& read) {
  // Floating-point numbers go out with the stream's default six significant digits, so 1500.00 is
  // written as 1500.
  std::ostringstream out;
  out << read.ok << ' ' << read.message << '\n';
  // The lines are written in the order the reading holds them, so two readings with the same lines
  // in another order compare as different.
  for (const StatementLine& line : read.statement.lines)
    out << line.date << ' ' << line.amount << " [" << line.description << "] [" << line.bankId
        << "] " << line.sourceLine << ' ' << line.contentKey << '\n';
  // A missing balance writes nothing, which keeps it apart from a balance of zero, written as
  // "balance 0".
  if (read.statement.closingBalance) out << "balance " << *read.statement.closingBalance << '\n';
  return out.str();
}

// Values stand without closing tags, as SGML allows. The two amounts add up to the ledger balance:
// -19.99 + 5.00 = -14.99. The first transaction has both a NAME and a MEMO, the second a NAME
// alone.
inline std::string CardStatement() {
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
inline std::string InvestmentStatement() {
  // The STMTTRN sits inside an INVBANKTRAN rather than directly in a transaction list, and there
  // is no LEDGERBAL, so the document states no closing balance.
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

// Every kind of statement the reader meets, and the fuzz seeds.
inline std::vector<std::pair<std::string, std::string>> OfxStatementCases() {
  // Each pair is a label and the bytes to read. The Windows-1252 case uses single bytes above
  // 0x7F, while the XML case writes its accent as two UTF-8 bytes. In the timed case the day
  // depends on the zone: 01:30 on 5 December at +10 is 15:30 on the 4th in UTC, and 20:00 on the
  // 4th at -8 is 04:00 on the 5th. The garbage case starts with a true OFX header, so its damage
  // comes after the point where the format shows.
  std::vector<std::pair<std::string, std::string>> all = {
      {"sgml", OfxStatement({{"20261203", "-4.50", "A1", "CORNER SHOP"},
                             {"20261205", "1500.00", "A2", "SALARY"}})},
      {"sgml windows-1252", OfxStatement({{"20261203", "-4.50", "A1", "CAF\xC9 \x80"},
                                          {"20261204", "-1.00", "A2", "\x93QUOTED\x94 \xFF"},
                                          {"20261205", "2.00", "A3", "PLAIN"}})},
      {"sgml references", OfxStatement({{"20261203", "-4.50", "A1", "Caf&#233; &#x20AC;"},
                                        {"20261204", "-1.00", "A2", "A &#38; B &lt;C&gt;"},
                                        {"20261205", "2.00", "A3", "&#9731; &#12;X"}})},
      {"sgml 500 lines", LongOfxStatement(500, "20261203")},
      {"xml", XmlStatement(XmlTransaction("20261210", "-7.25", "X9", "GARAGE") +
                           XmlTransaction("20261211", "1.25", "X10", "CAF\xC3\x89") +
                           XmlTransaction("20261212", "-0.01", "X11", "&#8364;1"))},
      {"xml timed",
       XmlStatement(XmlTransaction("20261205013000.000[+10:AEST]", "-7.25", "X9", "Caf&#233;") +
                    XmlTransaction("20261204200000[-8:PST]", "-2.00", "X8", "WEST"))},
      {"xml 500 lines", XmlStatement(XmlTransactions(500))},
      {"card", CardStatement()},
      {"repeated lines", OfxStatement({{"20261203", "-2.50", "A1", "CAFE"},
                                       {"20261203", "-2.50", "A2", "CAFE"},
                                       {"20261205", "1500.00", "P1", "EMPLOYER"}})},
      {"two statements", SlowOfxFile(6, "20261203")},
      {"on one line", OneLine(LongOfxStatement(4, "20261203"))},
      {"investment", InvestmentStatement()},
      {"garbage", "OFXHEADER:100\n<OFX><garbage \x01\x02\xFF"},
  };
  namespace fs = std::filesystem;
  // The directory is walked in no fixed order, so a case is known by its label and not by its
  // place. A missing directory throws.
  for (const auto& seed :
       fs::directory_iterator(fs::path(COINWICK_SOURCE_DIR) / "fuzz/corpus/ofx_prepare_fuzz")) {
    // Binary mode keeps carriage returns and control bytes as they are on every platform.
    std::ifstream in(seed.path(), std::ios::binary);
    all.emplace_back("seed " + seed.path().filename().string(),
                     std::string(std::istreambuf_iterator<char>(in), {}));
  }
  // The parts fuzzer's statements, without the two bytes it takes from their end.
  for (const auto& seed :
       fs::directory_iterator(fs::path(COINWICK_SOURCE_DIR) / "fuzz/corpus/ofx_parts_fuzz")) {
    // The entry named "generated" is passed over before it is opened.
    if (seed.path().filename() == "generated") continue;
    std::ifstream in(seed.path(), std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    // A seed of 10 bytes gives its first 8. With fewer than two bytes the unsigned subtraction
    // wraps to a huge count, which substr cuts to the length, so the seed is kept whole.
    all.emplace_back("parts seed " + seed.path().filename().string(),
                     bytes.substr(0, bytes.size() - 2));
  }
  return all;
}

}  // namespace cw::test
