#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "harness/test_tmpdir.h"
#include "statement_readers/content_key.h"
#include "statement_readers/ofx_hand_back.h"
#include "statement_readers/statement_fixtures.h"
#include "statement_readers/statement_reader.h"

namespace cw {
namespace {

using test::XmlStatement;
using test::XmlTransaction;

TEST(OfxStatement, SgmlLinesWithIdsAndTheLedgerBalance) {
  StatementRead read = ReadStatementBytes(test::OfxStatement(
      {{"20261203", "-4.50", "A1", "CORNER SHOP"}, {"20261205120000", "100.00", "A2", "TRANSFER IN"}}));
  ASSERT_TRUE(read.ok) << read.message;
  EXPECT_EQ(read.statement.format, StatementFormat::Ofx);
  ASSERT_EQ(read.statement.lines.size(), 2u);
  EXPECT_EQ(read.statement.lines[0].date, "031226");
  EXPECT_DOUBLE_EQ(read.statement.lines[0].amount, -4.50);
  EXPECT_EQ(read.statement.lines[0].bankId, "A1");
  EXPECT_EQ(read.statement.lines[0].description, "CORNER SHOP");
  EXPECT_EQ(read.statement.lines[1].date, "051226");
  EXPECT_EQ(read.statement.closingBalance, 95.50);
}

TEST(OfxStatement, Windows1252NamesReadAsSuch) {
  StatementRead read =
      ReadStatementBytes(test::OfxStatement({{"20261203", "-4.50", "A1", "CAF\xC9 \x80"}}));
  ASSERT_TRUE(read.ok) << read.message;
  ASSERT_EQ(read.statement.lines.size(), 1u);
  EXPECT_EQ(read.statement.lines[0].description, "CAF\x90 ?");
  EXPECT_EQ(read.statement.lines[0].contentKey,
            StatementContentKey("031226", -4.50, "CAF\xC3\x89 \xE2\x82\xAC"));
}

TEST(OfxStatement, XmlForm) {
  StatementRead read =
      ReadStatementBytes(XmlStatement(XmlTransaction("20261210", "-7.25", "X9", "GARAGE")));
  ASSERT_TRUE(read.ok) << read.message;
  ASSERT_EQ(read.statement.lines.size(), 1u);
  EXPECT_EQ(read.statement.lines[0].date, "101226");
  EXPECT_EQ(read.statement.lines[0].bankId, "X9");
  EXPECT_EQ(read.statement.closingBalance, -12.25);
}

// The day is the bank's, as written, whatever its time and zone or the user's zone.
TEST(OfxStatement, TheDayIsTheOneTheBankWrote) {
  const char* was = std::getenv("TZ");
  std::string saved = was ? was : "";
  setenv("TZ", "XST11", 1);  // eleven hours behind
  tzset();
  StatementRead read = ReadStatementBytes(XmlStatement(
      XmlTransaction("20261203", "-1.00", "D1", "DATE ONLY") +
      XmlTransaction("20261204200000[-8:PST]", "-2.00", "D2", "EVENING WEST") +
      XmlTransaction("20261205013000.000[+10:AEST]", "-3.00", "D3", "MORNING EAST")));
  if (was) setenv("TZ", saved.c_str(), 1);
  else unsetenv("TZ");
  tzset();
  ASSERT_TRUE(read.ok) << read.message;
  ASSERT_EQ(read.statement.lines.size(), 3u);
  EXPECT_EQ(read.statement.lines[0].date, "031226");
  EXPECT_EQ(read.statement.lines[1].date, "041226");
  EXPECT_EQ(read.statement.lines[2].date, "051226");
}

// The library drops numeric character references; they arrive as their letters, in the
// SGML file's Windows-1252 as in the XML file's UTF-8 (as the content keys show, made from
// the file's own text).
TEST(OfxStatement, CharacterReferencesArriveAsTheirLetters) {
  const char* name = "CAF&#233; &#x20AC;5 &#38; CO &#9731; &#12;X";
  StatementRead sgml = ReadStatementBytes(test::OfxStatement({{"20261203", "-4.50", "A1", name}}));
  StatementRead xml = ReadStatementBytes(XmlStatement(XmlTransaction("20261210", "-7.25", "X9", name)));
  ASSERT_TRUE(sgml.ok && xml.ok) << sgml.message << xml.message;
  EXPECT_EQ(sgml.statement.lines.at(0).description, "CAF\x82 ?5 & CO ?  X");
  EXPECT_EQ(sgml.statement.lines.at(0).contentKey,
            StatementContentKey("031226", -4.50, "CAF\xC3\xA9 \xE2\x82\xAC" "5 & CO ?  X"));
  EXPECT_EQ(xml.statement.lines.at(0).description, "CAF\x82 ?5 & CO ?  X");
  EXPECT_EQ(xml.statement.lines.at(0).contentKey,
            StatementContentKey("101226", -7.25, "CAF\xC3\xA9 \xE2\x82\xAC" "5 & CO \xE2\x98\x83  X"));
}

TEST(OfxStatement, WhatTheLibraryCannotReadChangesNothingAndSaysNothing) {
  testing::internal::CaptureStderr();
  StatementRead read = ReadStatementBytes("OFXHEADER:100\n<OFX><garbage \x01\x02\xFF");
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(said.empty()) << said;
  EXPECT_FALSE(read.ok);
  EXPECT_EQ(read.message, "Statement File Cannot Be Read");
}

// The prepared copy and the library's own live in the child's folder: nothing is left in
// TMPDIR after a read, nor after one abandoned by the stop check.
TEST(OfxStatement, NoCopyIsLeftAndAStopAbandonsTheReading) {
  test::TestTmpdir tmpdir;
  std::string bytes = test::OfxStatement({{"20261203", "-4.50", "A1", "CORNER SHOP"}});
  EXPECT_TRUE(ReadStatementBytes(bytes).ok);
  EXPECT_EQ(tmpdir.Left(), std::vector<std::string>{});
  int asked = 0;
  StatementRead stopped = ReadStatementBytes(bytes, std::nullopt, [&] { return ++asked > 1; });
  EXPECT_FALSE(stopped.ok);
  EXPECT_TRUE(stopped.stopped);
  EXPECT_EQ(stopped.message, "Statement Reading Abandoned");
  EXPECT_EQ(tmpdir.Left(), std::vector<std::string>{});
}

// A download cut short would otherwise give its last line with part of its amount or name.
TEST(OfxStatement, ACutStatementIsRefused) {
  std::string whole = test::OfxStatement(
      {{"20261202", "-1.00", "A0", "NEWSAGENT"}, {"20261203", "-4.50", "A1", "CORNER SHOP"}});
  for (const char* cutAfter : {"<TRNAMT>-4.", "<NAME>CORNER SH", "</STMTRS>"}) {
    std::string cut = whole.substr(0, whole.find(cutAfter) + std::strlen(cutAfter));
    StatementRead read = ReadStatementBytes(cut);
    EXPECT_FALSE(read.ok) << cutAfter;
    EXPECT_EQ(read.message, "Statement File Cannot Be Read") << cutAfter;
  }
}

// The fastest of a few preparations of `copies` copies of `unit`, in seconds.
double PreparationSeconds(std::string_view head, std::string_view unit, int copies) {
  std::string bytes(head);
  for (int k = 0; k < copies; ++k) bytes += unit;
  double fastest = 1e9;
  for (int run = 0; run < 5; ++run) {
    auto start = std::chrono::steady_clock::now();
    std::size_t size = PrepareOfxForLibrary(bytes).size();
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_GT(size, 0u);
    fastest = std::min(fastest, took.count());
  }
  return fastest;
}

// The preparation is one pass: a file twenty times as long takes about twenty times as long,
// not four hundred (a search to the file's end for every date did that). Only the ratio of
// two times on the same machine is looked at, each the fastest of a few.
TEST(OfxPreparation, TakesTimeInProportionToTheFile) {
  const std::string head = "OFXHEADER:100\nENCODING:UTF-8\n\n<OFX>";
  struct Case {
    const char* name;
    std::string unit;
  };
  const Case cases[] = {
      {"transactions", "<STMTTRN><TRNTYPE>OTHER<DTPOSTED>20261203120000[0:GMT]<TRNAMT>-4.50"
                       "<FITID>F1<NAME>CAF&#233; &#x20AC;</STMTTRN>\n"},
      {"bare posted days", "<DTPOSTED>"},
      {"bare user days", "<DTUSER>2026"},
      {"references never closed", "&#12"},
  };
  constexpr std::size_t kSmallBytes = 64 * 1024;
  constexpr int kTimes = 20;
  for (const Case& c : cases) {
    int copies = static_cast<int>(kSmallBytes / c.unit.size());
    double small = PreparationSeconds(head, c.unit, copies);
    double large = PreparationSeconds(head, c.unit, copies * kTimes);
    // Room for caches (the large file leaves them): a quadratic pass gives kTimes squared.
    EXPECT_LT(large / std::max(small, 1e-7), kTimes * 5) << c.name;
  }
}

TEST(OfxHandBack, RoundTripAndEveryCutIsRefused) {
  OfxLine line{2026, 12, 3, -450, "ID 1", "SHOP", "MEMO"};
  std::string text = HandBackHeading() + HandBackLine(line) + HandBackBalance(1234) + HandBackEnd(1);
  StatementRead read = ParseHandBack(text);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.statement.lines[0].bankId, "ID 1");
  EXPECT_EQ(read.statement.lines[0].description, "SHOP");
  EXPECT_EQ(read.statement.closingBalance, 12.34);
  for (std::size_t cut = 0; cut < text.size(); ++cut)
    EXPECT_FALSE(ParseHandBack(text.substr(0, cut)).ok) << cut;
  EXPECT_FALSE(ParseHandBack(HandBackHeading() + HandBackLine(line) + HandBackEnd(2)).ok);
  OfxLine badDay = line;
  badDay.day = 31;
  badDay.month = 2;
  EXPECT_FALSE(ParseHandBack(HandBackHeading() + HandBackLine(badDay) + HandBackEnd(1)).ok);
}

}  // namespace
}  // namespace cw
