/*
 * Checks that a layout written as text parses back to an equal layout, and that text without both
 * a numeric date column and a known order is refused.
 */
#include "model/csv_layout.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

TEST(CsvStatement, TheKeptFormOfALayoutReadsBack) {
  CsvLayout layout;
  layout.dateSeparator = '-';
  layout.decimalMark = ',';
  layout.amountColumn = 0;
  layout.debitColumn = 4;
  layout.creditColumn = 5;
  layout.balanceColumn = 6;
  layout.signsReversed = true;
  EXPECT_EQ(ParseCsvLayout(CsvLayoutText(layout)), layout);
  for (const char* bad : {"", "date=1", "date=x,order=DMY", "date=1,order=XYZ"})
    EXPECT_FALSE(ParseCsvLayout(bad)) << bad;
}

}  // namespace
}  // namespace cw
