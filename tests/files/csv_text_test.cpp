#include "files/csv_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace cw {
namespace {

TEST(CsvRecord, QuotesOnlyTheFieldsThatNeedItAndEndsWithCrLf) {
  // Its fields are text cells: "-1.50" among them is guarded, as a name "-1.50" must be.
  struct Case {
    std::vector<std::string> fields;
    const char* record;
  } cases[] = {
      {{"HO", "Bread", "-1.50"}, "HO,Bread,'-1.50\r\n"},
      {{"Milk, semi"}, "\"Milk, semi\"\r\n"},
      {{"a \"b\" c"}, "\"a \"\"b\"\" c\"\r\n"},
      {{"two\r\nlines", "x"}, "\"two\r\nlines\",x\r\n"},
      {{"", "", ""}, ",,\r\n"},
      {{" padded ", "Caf\xC3\xA9 \xC2\xA3"}, " padded ,Caf\xC3\xA9 \xC2\xA3\r\n"},
      {{}, "\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvRecord(c.fields), c.record);
}

// A text cell a spreadsheet would run as a formula gets a "'" (inside the quotes when it has
// them), and one that already begins so gets another, for the reader to take off; a number
// cell, a negative amount among them, is the number as it stands.
TEST(CsvCells, TextsThatLookLikeFormulasAreGuardedAndNumbersStayNumbers) {
  struct TextCase {
    std::string cell;
    const char* written;
  } texts[] = {
      {"=HYPERLINK(\"http://x\",\"click\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"click\"\")\""},
      {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
      {"-1+1", "'-1+1"},
      {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
      {"\tTab", "'\tTab"},
      {"\rReturn", "\"'\rReturn\""},
      {"Plain text", "Plain text"},
      {"A=B+C", "A=B+C"},
      {" =padded", " =padded"},
      {"", ""},
      {"'quoted", "'quoted"},
      {"'=already", "''=already"},
      {"''+twice", "'''+twice"},
      {"-12.50", "'-12.50"},  // a text, such as a name, that looks like a number
  };
  for (const TextCase& c : texts) {
    std::string record;
    AppendCsvText(record, c.cell);
    EXPECT_EQ(record, c.written) << c.cell;
  }
  struct NumberCase {
    double value;
    int decimals;
    bool exact;
    const char* written;
  } numbers[] = {
      {-12.5, 2, false, "-12.50"}, {1234.5, 2, false, "1234.50"}, {40, 0, false, "40"},
      {-0.05, 2, false, "-0.05"},  {-12.345, 2, true, "-12.345"}, {-3, 2, true, "-3.00"},
  };
  for (const NumberCase& c : numbers) {
    std::string record;
    if (c.exact)
      AppendCsvExactNumber(record, c.value, c.decimals);
    else
      AppendCsvNumber(record, c.value, c.decimals);
    EXPECT_EQ(record, c.written) << c.value;
  }
}

}  // namespace
}  // namespace cw
