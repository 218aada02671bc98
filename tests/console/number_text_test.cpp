/*
 * Checks number text in both directions: writing a double in a short form with no zero before the
 * point, and reading a number from the front of a text. Ordinary values are compared with exact
 * strings, huge ones by reading them back.
 */
#include "console/number_text.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace cw {
namespace {

TEST(ShortestNumberText, WritesTheShortestForm) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{12, "12"},       {0.5, ".5"},        {-3, "-3"},       {-0.5, "-.5"},
               {0, "0"},         {0.25, ".25"},      {1234567.89, "1234567.89"},
               {0.1, ".1"},      {-12, "-12"},       {1e17, "100000000000000000"},
               {4, "4"},         {0.01, ".01"},        {70.9, "70.9"},   {0.1 + 0.2, ".3"},
               {1.0 / 3, ".3333333333333333"}};
  for (auto c : cases) EXPECT_EQ(ShortestNumberText(c.value), c.text) << c.value;
}

TEST(ShortestNumberText, EveryDigitOfAHugeValueIsWritten) {
  // The comparison is exact, so a lost digit that changes the double fails.
  for (double value : {-3.6666666666666664e62, 1.7976931348623157e308, 9.5e99})
    EXPECT_EQ(std::strtod(ShortestNumberText(value).c_str(), nullptr), value) << value;
}

// Beyond the decimals written a value is zero, and written as the zero it reads back as.
TEST(ShortestNumberText, AValueTooSmallToShowIsZeroWithoutASign) {
  // Rounding at the thirtieth decimal decides: -4e-31 becomes zero and loses its sign, while
  // -6e-31 rounds to one unit in that place and keeps it.
  struct Case {
    double value;
    const char* text;
  } cases[] = {{-2.45748045e-43, "0"}, {-4.9e-324, "0"},  {2.2e-308, "0"}, {-1e-31, "0"},
               {-4e-31, "0"},          {-6e-31, "-.000000000000000000000000000001"},
               {-0.0, "0"}};
  for (auto c : cases) EXPECT_EQ(ShortestNumberText(c.value), c.text) << c.value;
}

TEST(ReadNumberPrefix, ReadsDigitsPointAndSignThenStops) {
  // A second sign or point ends the number, and a text without digits reads as 0.
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"12", 12},   {" 12.5", 12.5}, {"-3", -3},    {".5", 0.5}, {"", 0},
               {"1-2", 1},   {"-", 0},        {"12.3.4", 12.3}, {"abc", 0}, {"-.25", -0.25}};
  for (auto c : cases) EXPECT_DOUBLE_EQ(ReadNumberPrefix(c.text), c.value) << c.text;
}

}  // namespace
}  // namespace cw
