#include "console/number_mask.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

}  // namespace

std::string FormatWithMask(double value, int width, int decimals, MaskStyle) {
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

std::string PlainNumber(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  DecimalParts parts = RoundedParts(value, decimals);
  std::string text = parts.negative ? "-" : "";
  text += parts.whole.empty() ? "0" : parts.whole;
  if (decimals > 0) text += "." + parts.fraction;
  return text;
}

std::string ExactDecimal(double value, int leastDecimals) {
  if (!std::isfinite(value)) value = 0;
  std::size_t least = static_cast<std::size_t>(std::max(leastDecimals, 0));
  std::string whole, fraction;
  SplitDecimal(value, whole, fraction);
  while (fraction.size() > least && fraction.back() == '0') fraction.pop_back();
  if (fraction.size() < least) fraction.resize(least, '0');
  bool zero = (whole + fraction).find_first_not_of('0') == std::string::npos;
  std::string text = value < 0 && !zero ? "-" : "";
  text += whole.empty() ? "0" : whole;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

}  // namespace cw
