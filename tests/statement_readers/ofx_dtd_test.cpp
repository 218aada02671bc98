// The OFX library given the DTD trimmed to bank and card statements reads every statement
// as it does with its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness/test_tmpdir.h"
#include "statement_readers/ofx_statement_cases.h"
#include "statement_readers/statement_reader.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using test::InvestmentStatement;
using test::OfxStatementCases;
using test::Said;

TEST(OfxDtd, TheTrimmedDtdIsMadeWithTheProgram) {
  std::string dir = TrimmedOfxDtdDir();
  ASSERT_FALSE(dir.empty());
  EXPECT_LT(fs::file_size(dir + "ofx160.dtd"), 40'000u);  // the library's own is 140 kB
}

// Installed, the program is in bin/ and the DTD in share/coinwick/ofx-dtd/.
TEST(OfxDtd, AnInstalledProgramFindsItsDtd) {
  test::TestTmpdir tmp;
  fs::path prefix = tmp.outside() / "prefix";
  fs::create_directories(prefix / "bin");
  EXPECT_EQ(TrimmedOfxDtdDirBeside((prefix / "bin/coinwick").string()), "");
  fs::create_directories(prefix / "share/coinwick/ofx-dtd");
  std::ofstream(prefix / "share/coinwick/ofx-dtd/ofx160.dtd") << "<!DOCTYPE OFX []>\n";
  std::string found = TrimmedOfxDtdDirBeside((prefix / "bin/coinwick").string());
  EXPECT_EQ(fs::canonical(found), fs::canonical(prefix / "share/coinwick/ofx-dtd"));
}

TEST(OfxDtd, EveryStatementReadsAsWithTheLibrarysOwn) {
  for (const auto& [name, bytes] : OfxStatementCases()) {
    SCOPED_TRACE(name);
    std::string stock = Said(ReadOfxStatement(bytes, {}, OfxDtd::Stock));
    EXPECT_EQ(Said(ReadOfxStatement(bytes, {}, OfxDtd::Trimmed)), stock);
  }
}

// The statements of bank and card accounts are read with the trimmed DTD alone; a message
// set it lacks is read again with the library's own.
TEST(OfxDtd, BankAndCardStatementsNeedNoSecondReading) {
  for (const auto& [name, bytes] : OfxStatementCases()) {
    if (name == "investment" || name == "garbage" || name.starts_with("seed")) continue;
    SCOPED_TRACE(name);
    EXPECT_EQ(Said(ReadOfxStatement(bytes, {}, OfxDtd::TrimmedAlone)),
              Said(ReadOfxStatement(bytes, {}, OfxDtd::Stock)));
  }
  EXPECT_FALSE(ReadOfxStatement(InvestmentStatement(), {}, OfxDtd::TrimmedAlone).ok);
  EXPECT_EQ(ReadOfxStatement(InvestmentStatement(), {}, OfxDtd::Trimmed).statement.lines.size(), 1u);
}

}  // namespace
}  // namespace cw
