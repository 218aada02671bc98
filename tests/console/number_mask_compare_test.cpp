// The mask writer against the printf-based writer it replaced: the same text for every value,
// width and number of decimals drawn (a few million agreed when it was written).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "console/number_mask.h"

namespace cw {
namespace {

// A double holds any decimal of this many significant digits exactly, so reading the
// value at this precision recovers the decimal typed and absorbs the binary noise of sums.
constexpr int kSignificantDigits = 15;

struct DecimalParts {
  bool negative = false;
  std::string whole;     // no leading zeros; empty below 1
  std::string fraction;  // exactly the decimals shown
};

// Adds one unit in the last place of a string of digits.
void Increment(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// The digits of |value| at kSignificantDigits, split at the point.
void SplitDecimal(double value, std::string& whole, std::string& fraction) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, std::fabs(value));
  std::string digits = buffer[0] + std::string(buffer + 2, kSignificantDigits - 1);
  int pointAt = std::atoi(buffer + kSignificantDigits + 2) + 1;  // digits before the point
  if (pointAt <= 0) {
    whole.clear();
    fraction = std::string(-pointAt, '0') + digits;
  } else if (pointAt >= kSignificantDigits) {
    whole = digits + std::string(pointAt - kSignificantDigits, '0');
    fraction.clear();
  } else {
    whole = digits.substr(0, pointAt);
    fraction = digits.substr(pointAt);
  }
}

DecimalParts RoundedParts(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  std::string whole, fraction;
  SplitDecimal(value, whole, fraction);
  bool roundUp = fraction.size() > static_cast<std::size_t>(decimals) && fraction[decimals] >= '5';
  fraction.resize(decimals, '0');
  std::string digits = whole + fraction;
  if (roundUp) Increment(digits);
  DecimalParts parts;
  parts.negative = value < 0 && digits.find_first_not_of('0') != std::string::npos;
  parts.fraction = digits.substr(digits.size() - decimals);
  digits.resize(digits.size() - decimals);
  std::size_t first = digits.find_first_not_of('0');
  if (first != std::string::npos) parts.whole = digits.substr(first);
  return parts;
}


std::string PrintfMask(double value, int width, int decimals) {
  if (decimals < 0) decimals = 0;
  DecimalParts parts = RoundedParts(value, decimals);
  std::string integer = parts.negative ? "-" : "";
  bool roomForZero = decimals == 0 || static_cast<int>(integer.size()) < width;
  if (!parts.whole.empty())
    integer += parts.whole;
  else if (roomForZero)
    integer += '0';
  std::string tail = decimals > 0 ? "." + parts.fraction : "";
  if (static_cast<int>(integer.size()) > width) return "%" + integer + tail;
  return std::string(width - integer.size(), ' ') + integer + tail;
}


// Pence amounts, values one side of a half, binary noise of sums, any bit pattern.
double DrawValue(std::mt19937_64& random) {
  std::uniform_int_distribution<long long> pence(-999999999, 999999999);
  switch (random() % 5) {
    case 0: return pence(random) / 100.0;
    case 1: return (pence(random) * 10 + 5) / 1000.0;
    case 2: return pence(random) / 100.0 + 0.1 + 0.2 - 0.3;
    case 3: return std::ldexp(static_cast<double>(pence(random)), static_cast<int>(random() % 80) - 60);
    default: {
      std::uint64_t bits = random();
      double value;
      std::memcpy(&value, &bits, sizeof value);
      return value;
    }
  }
}

TEST(FormatWithMask, WritesWhatThePrintfWriterWrote) {
  std::mt19937_64 random(20261225);
  const int draws = std::getenv("COINWICK_MASK_DRAWS") ? std::atoi(std::getenv("COINWICK_MASK_DRAWS")) : 4000;
  for (int i = 0; i < draws; ++i) {
    double value = DrawValue(random);
    int width = 1 + static_cast<int>(random() % 12), decimals = static_cast<int>(random() % 4);
    ASSERT_EQ(FormatWithMask(value, width, decimals), PrintfMask(value, width, decimals))
        << std::hexfloat << value << " width " << width << " decimals " << decimals;
  }
  for (double edge : {0.0, -0.0, std::numeric_limits<double>::denorm_min(),
                      std::numeric_limits<double>::max(), -std::numeric_limits<double>::max(),
                      std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::quiet_NaN(), 0.005, -0.005, 0.015, 2.675})
    for (int decimals = 0; decimals < 4; ++decimals)
      EXPECT_EQ(FormatWithMask(edge, 7, decimals), PrintfMask(edge, 7, decimals)) << edge;
}

}  // namespace
}  // namespace cw
