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
// them); a number cell never does, and a text handed over as a number is still guarded.
TEST(CsvCells, TextsThatLookLikeFormulasAreGuardedAndNumbersStayNumbers) {
  struct Case {
    bool number;
    std::string cell;
    const char* written;
  } cases[] = {
      {false, "=HYPERLINK(\"http://x\",\"click\")",
       "\"'=HYPERLINK(\"\"http://x\"\",\"\"click\"\")\""},
      {false, "+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
      {false, "-1+1", "'-1+1"},
      {false, "@SUM(A1:A9)", "'@SUM(A1:A9)"},
      {false, "\tTab", "'\tTab"},
      {false, "\rReturn", "\"'\rReturn\""},
      {false, "Plain text", "Plain text"},
      {false, "A=B+C", "A=B+C"},
      {false, " =padded", " =padded"},
      {false, "", ""},
      {false, "'quoted", "'quoted"},
      {false, "'=already", "''=already"},
      {false, "''+twice", "'''+twice"},
      {false, "-12.50", "'-12.50"},
      {true, "-12.50", "-12.50"},
      {true, "1234.5", "1234.5"},
      {true, "40", "40"},
      {true, "-0.05", "-0.05"},
      {true, "", ""},
      {true, "-", "'-"},
      {true, "-1+1", "'-1+1"},
      {true, "=1", "'=1"},
      {true, "1,5", "\"1,5\""},
  };
  for (const Case& c : cases) {
    std::string record;
    if (c.number)
      AppendCsvNumber(record, c.cell);
    else
      AppendCsvText(record, c.cell);
    EXPECT_EQ(record, c.written) << (c.number ? "number " : "text ") << c.cell;
  }
}

}  // namespace
}  // namespace cw
