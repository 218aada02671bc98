// A statement of one transaction list is given to the OFX library in parts and read as the
// whole: the same lines, in order, and the same balance.
#include "statement_readers/ofx_parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "statement_readers/ofx_statement_cases.h"

namespace cw {
namespace {

using test::OfxStatementCases;
using test::Said;

constexpr OfxParts kWhole{0, false};

TEST(OfxParts, EachPartIsTheDocumentWithARunOfItsTransactions) {
  std::string whole = test::LongOfxStatement(10, "20261203");
  std::vector<OfxPart> parts = OfxStatementParts(whole, 3);
  ASSERT_EQ(parts.size(), 4u);
  std::size_t head = whole.find("<STMTTRN>"), tail = whole.find("</BANKTRANLIST>");
  std::string joined;
  for (const OfxPart& part : parts) {
    EXPECT_TRUE(part.bytes.starts_with(whole.substr(0, head)));
    EXPECT_TRUE(part.bytes.ends_with(whole.substr(tail)));
    std::string run = part.bytes.substr(head, part.bytes.size() - head - (whole.size() - tail));
    EXPECT_EQ(std::count(run.begin(), run.end(), '\n'), part.transactions);
    joined += run;
  }
  EXPECT_EQ(joined, whole.substr(head, tail - head));
  std::vector<int> sizes;
  for (const OfxPart& part : parts) sizes.push_back(part.transactions);
  EXPECT_EQ(sizes, (std::vector<int>{3, 3, 3, 1}));
  // The same number of parts, more even: 500 lines a part is 10 parts of 455 and one of 451.
  EXPECT_EQ(OfxStatementParts(test::LongOfxStatement(5001, "20261203"), 500).size(), 11u);
}

// What the parts could read otherwise than the whole is read whole.
TEST(OfxParts, AnythingUnusualIsReadWhole) {
  const std::string two = "<STMTTRN><TRNAMT>1</STMTTRN>\n<STMTTRN><TRNAMT>2</STMTTRN>\n";
  auto statement = [](const std::string& list, const char* afterDtend = "\n") {
    return "OFXHEADER:100\n\n<OFX><STMTRS><BANKTRANLIST><DTSTART>1<DTEND>2" +
           std::string(afterDtend) + list + "</BANKTRANLIST></STMTRS></OFX>\n";
  };
  ASSERT_EQ(OfxStatementParts(statement(two), 1).size(), 2u);
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"no more lines than a part", statement(two)},
      {"two statements", test::SlowOfxFile(6, "20261203")},
      {"a transaction outside the list", statement(two) + "<STMTTRN></STMTTRN>"},
      {"all on one line", test::OneLine(statement(two))},
      {"the first on the list's line", statement(two, " ")},
      {"the last before the list's end", statement(two + "<STMTTRN><TRNAMT>3</STMTTRN>")},
      {"a transaction not closed", statement(two + "<STMTTRN><TRNAMT>3\n")},
      {"a transaction in one", statement("<STMTTRN><STMTTRN></STMTTRN>\n" + two)},
      {"text between", statement("<STMTTRN></STMTTRN> X\n" + two)},
      {"a comment", statement("<STMTTRN><!-- -->\n</STMTTRN>\n" + two)},
      {"a marked section", statement("<STMTTRN><![CDATA[ ]]></STMTTRN>\n" + two)},
      {"a short tag", statement("<STMTTRN><NAME>A</></STMTTRN>\n" + two)},
      {"a processing instruction", statement("<STMTTRN><?X></STMTTRN>\n" + two)},
      {"the document's end", statement("<STMTTRN></OFX></STMTTRN>\n" + two)},
  };
  for (const Case& c : cases) EXPECT_TRUE(OfxStatementParts(c.bytes, 2).empty()) << c.name;
  EXPECT_TRUE(OfxStatementParts(statement(two), 0).empty());
}

// The library reads each statement in parts as it reads it whole, down to parts of one
// transaction; those that are not one clean list of bank or card transactions are read whole.
TEST(OfxParts, EveryStatementReadsInPartsAsWhole) {
  const std::set<std::string> readWhole = {"investment",  "garbage",         "two statements",
                                           "on one line", "seed many-lines", "seed sgml",
                                           "seed xml"};
  for (const auto& [name, bytes] : OfxStatementCases()) {
    SCOPED_TRACE(name);
    std::string whole = Said(ReadOfxStatement(bytes, {}, OfxDtd::Trimmed, kWhole));
    // Parts of a few lines for the long ones, which would otherwise take seconds.
    std::vector<int> sizes =
        bytes.size() < 20000 ? std::vector<int>{1, 2, 7} : std::vector<int>{7, 250};
    for (int lines : sizes) {
      EXPECT_EQ(Said(ReadOfxStatement(bytes, {}, OfxDtd::Trimmed, {lines, false})), whole) << lines;
      EXPECT_EQ(Said(ReadOfxStatement(bytes, {}, OfxDtd::Stock, {lines, false})),
                Said(ReadOfxStatement(bytes, {}, OfxDtd::Stock, kWhole)))
          << lines;
    }
    bool parts = ReadOfxStatement(bytes, {}, OfxDtd::Trimmed, {sizes[0], true}).ok;
    EXPECT_EQ(parts, !readWhole.contains(name));
  }
}

// A part the library finds fault with sends the whole to the library: here an element the
// trimmed DTD lacks, which the whole reading reads again with the library's own.
TEST(OfxParts, APartReadWithFaultsSendsTheWhole) {
  std::string bytes = test::LongOfxStatement(6, "20261203");
  bytes.insert(bytes.rfind("</STMTTRN>"), "<INVBANKTRAN>");
  StatementRead whole = ReadOfxStatement(bytes, {}, OfxDtd::Trimmed, kWhole);
  EXPECT_FALSE(ReadOfxStatement(bytes, {}, OfxDtd::Trimmed, {2, true}).ok);
  EXPECT_EQ(Said(ReadOfxStatement(bytes, {}, OfxDtd::Trimmed, {2, false})), Said(whole));
}

}  // namespace
}  // namespace cw
