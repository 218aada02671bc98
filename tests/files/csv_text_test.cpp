/*
 * Compares CsvRecord's output byte for byte: a comma, quote or line break inside a field forces
 * quotes, while padding, empty fields and UTF-8 text stay bare, and an empty list still gives CR
 * LF.
 */
#include "files/csv_text.h"

#include <gtest/gtest.h>

#include <vector>

namespace cw {
namespace {

TEST(CsvRecord, QuotesOnlyTheFieldsThatNeedItAndEndsWithCrLf) {
  struct Case {
    std::vector<std::string> fields;
    const char* record;
  } cases[] = {
      {{"HO", "Bread", "-1.50"}, "HO,Bread,-1.50\r\n"},
      {{"Milk, semi"}, "\"Milk, semi\"\r\n"},
      {{"a \"b\" c"}, "\"a \"\"b\"\" c\"\r\n"},
      {{"two\r\nlines", "x"}, "\"two\r\nlines\",x\r\n"},
      {{"", "", ""}, ",,\r\n"},
      {{" padded ", "Caf\xC3\xA9 \xC2\xA3"}, " padded ,Caf\xC3\xA9 \xC2\xA3\r\n"},
      {{}, "\r\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(CsvRecord(c.fields), c.record);
}

}  // namespace
}  // namespace cw
