// Statements written for the tests, one per format and CSV dialect.
#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace cw::test {

// The date is day, month and two-digit year, so 3 December 2026 is "031226". The description is
// UTF-8, before any conversion to the code page.
struct Expected {
  std::string date;
  double amount;
  std::string description;
};

// Each dialect read with the layout detected from the file, as the batch form does.
struct CsvDialect {
  // Becomes part of the GoogleTest test name, so it must be unique in the table and made of
  // letters and digits.
  const char* name;
  std::string bytes;
  // In the order of the file's rows, whether the file runs oldest or newest first.
  std::vector<Expected> lines;
  // Empty where the file has no balance column.
  std::optional<double> closing;
};

// GoogleTest finds this through the namespace of CsvDialect, so it has to stay beside the type. A
// failure then shows the short name instead of a dump of the struct.
inline void PrintTo(const CsvDialect& dialect, std::ostream* out) { *out << dialect.name; }

inline const std::vector<CsvDialect> kCsvDialects = {

    CsvDialect{"CommaHeadingSigned",
               "Date,Description,Amount\n03/12/2026,CORNER SHOP,-4.50\n05/12/2026,SALARY,1500.00\n",
               {{"031226", -4.50, "CORNER SHOP"}, {"051226", 1500.00, "SALARY"}},
               std::nullopt},
    CsvDialect{"SemicolonDecimalComma",
               "Datum;Omschrijving;Bedrag\n03-12-2026;BAKKERIJ;-1.234,50\n04-12-2026;HUUR;12,00\n",
               {{"031226", -1234.50, "BAKKERIJ"}, {"041226", 12.00, "HUUR"}},
               std::nullopt},
    CsvDialect{"TabDebitCreditBalance",
               "Date\tDetails\tPaid out\tPaid in\tBalance\n"
               "01/12/2026\tRENT\t500.00\t\t1000.00\n02/12/2026\tREFUND\t\t20.00\t1020.00\n",
               {{"011226", -500.00, "RENT"}, {"021226", 20.00, "REFUND"}},
               1020.00},
    CsvDialect{"QuotedWithEmbeddedBreakAndBom",
               "\xEF\xBB\xBF\"Date\",\"Description\",\"Amount\"\r\n"
               "\"2026-12-01\",\"SHOP, HIGH ST\",\"-3.20\"\r\n"
               "\"2026-12-02\",\"TWO\nLINES\",\"7.00\"\r\n",
               {{"011226", -3.20, "SHOP, HIGH ST"}, {"021226", 7.00, "TWO\nLINES"}},
               std::nullopt},
    CsvDialect{"NoHeadingTwoDigitYearNewestFirstBalance",
               "05/12/26,CAFE,-2.00,98.00\n01/12/26,CAFE,-2.00,100.00\n",
               {{"051226", -2.00, "CAFE"}, {"011226", -2.00, "CAFE"}},
               98.00},
    CsvDialect{"Windows1252Text",
               std::string("Date,Description,Amount\n01/12/2026,CAF\xC9 \x80 PARIS,-9.99\n"),
               {{"011226", -9.99, "CAF\xC3\x89 \xE2\x82\xAC PARIS"}},
               std::nullopt},
    CsvDialect{"MonthFirstDates",
               "Date,Payee,Amount\n12/25/2026,GIFT SHOP,-10.00\n12/31/2026,BANK,0.12\n",
               {{"251226", -10.00, "GIFT SHOP"}, {"311226", 0.12, "BANK"}},
               std::nullopt}};

// The first two records share date, amount and payee and differ in the N line alone. The third
// writes its year after an apostrophe, its amount with a thousands comma, and its text in M with
// no P line.
inline const std::string kQifStatement =
    "!Type:Bank\r\n"
    "D03/12/2026\r\nT-4.50\r\nPCORNER SHOP\r\nN101\r\n^\r\n"
    "D03/12/2026\r\nT-4.50\r\nPCORNER SHOP\r\n^\r\n"
    "D5/12'26\r\nU1,500.00\r\nT1,500.00\r\nMSALARY DECEMBER\r\nLIncome\r\n^\r\n";

// OFX 1.x (SGML): one statement's response holding its transactions, given as DATE AMOUNT
// FITID NAME, and the document holding responses.
inline std::string SgmlStatementResponse(const std::vector<std::vector<std::string>>& lines) {
  // Each entry must have at least four fields, as they are indexed without a check. They go in
  // unescaped, so a case can pass character references or raw Windows-1252 bytes.
  std::string transactions;
  for (const auto& l : lines)
    transactions += "<STMTTRN><TRNTYPE>OTHER<DTPOSTED>" + l[0] + "<TRNAMT>" + l[1] + "<FITID>" +
                    l[2] + "<NAME>" + l[3] + "</STMTTRN>\n";
  // The account and the 95.50 balance are fixed and do not follow from the lines. Two responses in
  // one document are therefore statements of the same account.
  return "<STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS>\n"
         "<STMTRS><CURDEF>GBP<BANKACCTFROM><BANKID>000000<ACCTID>12345678<ACCTTYPE>CHECKING"
         "</BANKACCTFROM>\n<BANKTRANLIST><DTSTART>20261201<DTEND>20261222\n" +
         transactions +
         "</BANKTRANLIST><LEDGERBAL><BALAMT>95.50<DTASOF>20261222</LEDGERBAL>\n"
         "</STMTRS></STMTTRNRS>";
}

inline std::string SgmlDocument(const std::string& responses) {
  // The empty line after NEWFILEUID ends the header, and the markup starts after it. CHARSET:1252
  // tells how bytes above 0x7F in the names are to be read.
  return "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\n"
         "CHARSET:1252\nCOMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n"
         "<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0<SEVERITY>INFO</STATUS>"
         "<DTSERVER>20261222<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>\n<BANKMSGSRSV1>" +
         responses + "</BANKMSGSRSV1></OFX>\n";
}

inline std::string OfxStatement(const std::vector<std::vector<std::string>>& lines) {
  return SgmlDocument(SgmlStatementResponse(lines));
}

// `lines` payments on `date`, each with its own id.
inline std::vector<std::vector<std::string>> Payments(int lines, const std::string& date,
                                                     int from = 0) {
  std::vector<std::vector<std::string>> transactions;
  // Numbering starts at `from`, so that two lists can share a document without sharing an id: 3
  // lines from 3 give F3, F4 and F5.
  for (int n = from; n < from + lines; ++n)
    transactions.push_back({date, "-4.50", "F" + std::to_string(n), "CORNER SHOP"});
  return transactions;
}

// The payments differ in their ids alone; date, amount and name are the same throughout.
inline std::string LongOfxStatement(int lines, const std::string& date) {
  return OfxStatement(Payments(lines, date));
}

// The payments as two statements of the one account, which the reader gives the library as
// one document: its time grows with the square of all their lines, so that it takes seconds
// over 20 000 and longer than the reading's time limit over 60 000.
inline std::string SlowOfxFile(int lines, const std::string& date) {
  // The second half takes what the division leaves and starts its ids where the first ended. Seven
  // lines become three (F0 to F2) and four (F3 to F6).
  return SgmlDocument(SgmlStatementResponse(Payments(lines / 2, date)) +
                      SgmlStatementResponse(Payments(lines - lines / 2, date, lines / 2)));
}

// OFX 2 (XML), one bank account's statement holding `transactions`.
inline std::string XmlStatement(const std::string& transactions) {
  // Here each element is closed and the header is a processing instruction. The text is declared
  // as UTF-8, so `transactions` must be UTF-8 with its markup characters already escaped. The
  // -12.25 balance is fixed, whatever the transactions add up to.
  std::string body =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<?OFX OFXHEADER=\"200\" VERSION=\"211\" SECURITY=\"NONE\" OLDFILEUID=\"NONE\" "
      "NEWFILEUID=\"NONE\"?>\n<OFX><SIGNONMSGSRSV1><SONRS><STATUS><CODE>0</CODE><SEVERITY>INFO"
      "</SEVERITY></STATUS><DTSERVER>20261222</DTSERVER><LANGUAGE>ENG</LANGUAGE></SONRS>"
      "</SIGNONMSGSRSV1><BANKMSGSRSV1><STMTTRNRS><TRNUID>1</TRNUID><STATUS><CODE>0</CODE>"
      "<SEVERITY>INFO</SEVERITY></STATUS><STMTRS><CURDEF>GBP</CURDEF><BANKACCTFROM><BANKID>0"
      "</BANKID><ACCTID>1</ACCTID><ACCTTYPE>CHECKING</ACCTTYPE></BANKACCTFROM><BANKTRANLIST>"
      "<DTSTART>20261201</DTSTART><DTEND>20261222</DTEND>\n" +
      transactions +
      "</BANKTRANLIST><LEDGERBAL><BALAMT>-12.25</BALAMT><DTASOF>20261222</DTASOF></LEDGERBAL>"
      "</STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
  return body;
}

// The arguments must not be null and go in as given, so a name may carry a reference such as
// "&#8364;" for the reader to resolve.
inline std::string XmlTransaction(const char* date, const char* amount, const char* id, const char* name) {
  return std::string("<STMTTRN><TRNTYPE>DEBIT</TRNTYPE><DTPOSTED>") + date +
         "</DTPOSTED><TRNAMT>" + amount + "</TRNAMT><FITID>" + id + "</FITID><NAME>" + name +
         "</NAME></STMTTRN>\n";
}

}  // namespace cw::test
