// The table of statement formats: every entry known by its content, read by its reader and
// listed by its extensions; nothing else taken for a format.
#include "statement_readers/statement_formats.h"

#include <gtest/gtest.h>

#include <map>

#include "statement_readers/statement_fixtures.h"
#include "statement_readers/statement_reader.h"

namespace cw::test {
namespace {

// One line in each format; a new format needs its sample here.
const std::map<StatementFormat, std::string> kSamples = {
    {StatementFormat::Csv, "Date,Description,Amount\n01/12/2026,CAFE,-2.50\n"},
    {StatementFormat::Qif, "!Type:Bank\nD01/12/2026\nT-2.50\nPCAFE\n^\n"},
    {StatementFormat::Ofx, OfxStatement({{"20261201", "-2.50", "F1", "CAFE"}})},
};

// Changes ASCII letters alone and does not depend on the locale.
std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// Walks the table itself, so an entry added there is tested without a change here, and fails until
// kSamples has a sample for it.
TEST(StatementFormats, EachEntryIsKnownByItsContentAndReadByItsReader) {
  // With an empty table the loop would check nothing and the test would pass.
  ASSERT_FALSE(StatementFormats().empty());
  for (const StatementFormatEntry& entry : StatementFormats()) {
    auto sample = kSamples.find(entry.format);
    // Has to stop the test, since the lines below dereference the iterator.
    ASSERT_NE(sample, kSamples.end()) << entry.name;
    EXPECT_EQ(DetectStatementFormat(sample->second), entry.format) << entry.name;
    // A UTF-8 byte order mark in front must not change the answer.
    EXPECT_EQ(DetectStatementFormat("\xEF\xBB\xBF" + sample->second), entry.format) << entry.name;
    // Compares addresses: the lookup must return the table's own entry, not an equal copy. This
    // works because `entry` is a reference.
    EXPECT_EQ(FindStatementFormat(entry.format), &entry);
    EXPECT_EQ(FormatName(entry.format), entry.name);
    StatementRead read = ReadStatementBytes(sample->second);
    ASSERT_TRUE(read.ok) << entry.name << ": " << read.message;
    EXPECT_EQ(read.statement.format, entry.format);
    // Guards the indexing of lines[0] below.
    ASSERT_EQ(read.statement.lines.size(), 1u) << entry.name;
    EXPECT_EQ(read.statement.lines[0].date, "011226") << entry.name;
    // -2.5 has an exact binary form, so plain equality is enough.
    EXPECT_EQ(read.statement.lines[0].amount, -2.5) << entry.name;
    EXPECT_EQ(read.statement.lines[0].description, "CAFE") << entry.name;
  }
}

TEST(StatementFormats, EachExtensionListsItsFilesInAnyCase) {
  for (const StatementFormatEntry& entry : StatementFormats()) {
    ASSERT_FALSE(entry.extensions.empty()) << entry.name;
    for (std::string_view extension : entry.extensions) {
      // The extensions carry their own dot, so ".csv" makes "december.csv".
      std::string name = "december" + std::string(extension);
      EXPECT_TRUE(IsStatementFileName(name)) << name;
      EXPECT_TRUE(IsStatementFileName(Upper(name))) << name;
      EXPECT_FALSE(IsStatementFileName(name + ".bak")) << name;
      EXPECT_FALSE(IsStatementFileName(extension.substr(1))) << name;  // no dot
    }
  }
  // Near misses: a bare "csv" without its dot, an extension cut short, and one with a character
  // too many.
  for (const char* other : {"", "notes.txt", "csv", "statement.cs", "statement.ofx2"})
    EXPECT_FALSE(IsStatementFileName(other)) << other;
}

TEST(StatementFormats, AnUnknownContentHasNoEntryAndIsNotRead) {
  EXPECT_EQ(FindStatementFormat(StatementFormat::Unknown), nullptr);
  EXPECT_EQ(FormatName(StatementFormat::Unknown), "Unknown");
  // The length of 6 keeps the zero byte and what follows it; without it the string would end at
  // "a,b".
  for (std::string bytes : {std::string(""), std::string(" \r\n\t"), std::string("one word\n"),
                            std::string("a,b\0c\n", 6)}) {
    EXPECT_EQ(DetectStatementFormat(bytes), StatementFormat::Unknown) << bytes;
    EXPECT_EQ(ReadStatementBytes(bytes).message, kStatementUnreadable) << bytes;
  }
}

}  // namespace
}  // namespace cw::test
