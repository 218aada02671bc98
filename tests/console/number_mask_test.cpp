#include "console/number_mask.h"

#include <gtest/gtest.h>

#include <limits>

namespace cw {
namespace {

// One row per value and mask: screens and reports write it alike.
struct MaskCase {
  double value;
  int width, decimals;
  const char* written;
};

TEST(FormatWithMask, ScreensAndReportsWriteTheSameMask) {
  const MaskCase cases[] = {
      {12.5, 7, 2, "     12.50"},
      {0, 7, 2, "      0.00"},
      {0.5, 7, 2, "      0.50"},
      {-0.5, 7, 2, "     -0.50"},
      {-12.5, 7, 2, "    -12.50"},
      {1234567.89, 7, 2, "1234567.89"},
      {-1234567.89, 7, 2, "%-1234567.89"},
      {12345678, 7, 2, "%12345678.00"},
      {9999999.996, 7, 2, "%10000000.00"},  // rounding carries past the width
      {-123456.7, 7, 2, "-123456.70"},
      {0.004, 7, 2, "      0.00"},
      {-0.004, 7, 2, "      0.00"},  // no "-" once it rounds to zero
      {0.995, 1, 2, "1.00"},
      {-0.5, 1, 2, "-.50"},  // no room for the zero
      {7, 4, 0, "   7"},
      {0, 4, 0, "   0"},
      {0.4, 4, 0, "   0"},
      {2.5, 4, 0, "   3"},
      {-2.5, 4, 0, "  -3"},
      {-999, 4, 0, "-999"},
      {-1000, 4, 0, "%-1000"},
      {123456, 6, 0, "123456"},
      {1e20, 3, 0, "%100000000000000000000"},
  };
  for (const MaskCase& c : cases) {
    EXPECT_EQ(FormatWithMask(c.value, c.width, c.decimals), c.written) << c.value;
    EXPECT_EQ(FormatWithMask(c.value, c.width, c.decimals, MaskStyle::Report), c.written) << c.value;
  }
}

// Values whose binary doubles lie just below or above a half cent, typed or summed: the
// cent shown is the one of the decimal value, halves rounded away from zero.
TEST(FormatWithMask, RoundsTheDecimalValueNotItsBinaryApproximation) {
  struct Case {
    double value;
    const char* shown;
  } cases[] = {{12.345, "12.35"},    {2.675, "2.68"},
               {1.005, "1.01"},      {-2.675, "-2.68"},
               {-12.345, "-12.35"},  {0.125, "0.13"},
               {2.665, "2.67"},      {2.6749999, "2.67"},
               {0.1 + 0.2, "0.30"},   {1.1 + 2.2 - 3.3 + 2.675, "2.68"},
               {1.15, "1.15"},       {8.325, "8.33"},
               {100.0 / 3, "33.33"}, {1e-9, "0.00"},
               {-0.005, "-0.01"},     {1234567.885, "1234567.89"}};
  for (auto c : cases) {
    std::string text = FormatWithMask(c.value, 9, 2);
    EXPECT_EQ(text.substr(text.find_first_not_of(' ')), c.shown) << c.value;
  }
}

// Spreadsheets take the figures without a mask: every digit, "-" and "." only.
TEST(PlainNumber, IsTheMaskedFigureWithoutItsWidth) {
  struct Case {
    double value;
    int decimals;
    const char* written;
  } cases[] = {
      {12.5, 2, "12.50"},          {-0.3, 2, "-0.30"},       {0.1 + 0.2, 2, "0.30"},
      {2.675, 2, "2.68"},          {-0.004, 2, "0.00"},      {12345678.9, 2, "12345678.90"},
      {1e20, 2, "100000000000000000000.00"},                 {39.6, 0, "40"},
      {std::numeric_limits<double>::quiet_NaN(), 2, "0.00"}, {-std::numeric_limits<double>::infinity(), 0, "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlainNumber(c.value, c.decimals), c.written) << c.written;
    std::string appended = "x";
    AppendPlainNumber(appended, c.value, c.decimals);
    EXPECT_EQ(appended, "x" + std::string(c.written)) << c.written;
  }
  for (double sum : {0.1 + 0.2 - 0.3, -0.001, -0.005, 1234.565, -99999999.995, 0.3 - 0.1 - 0.2}) {
    std::string appended;
    AppendPlainNumber(appended, sum, 2);
    EXPECT_EQ(appended, PlainNumber(sum, 2)) << sum;
  }
}

// The exports keep every decimal a value holds, so sums elsewhere come out as the program's.
TEST(ExactDecimal, KeepsTheDecimalsTheValueHoldsAndAtLeastTwo) {
  struct Case {
    double value;
    const char* written;
  } cases[] = {
      {-1.5, "-1.50"},         {12.345, "12.345"},      {0.1 + 0.2, "0.30"},
      {-0.0, "0.00"},          {1234567.891, "1234567.891"}, {1e20, "100000000000000000000.00"},
      {-0.001, "-0.001"},      {std::numeric_limits<double>::infinity(), "0.00"},
  };
  for (const Case& c : cases) EXPECT_EQ(ExactDecimal(c.value, 2), c.written) << c.written;
  EXPECT_EQ(ExactDecimal(40, 0), "40");
}

}  // namespace
}  // namespace cw
