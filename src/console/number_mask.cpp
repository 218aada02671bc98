#include "console/number_mask.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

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

// The digits of a non-negative value at kSignificantDigits (zeros after the shortest form
// where it has fewer), and the number of digits before the point.
struct Significant {
  char digits[kSignificantDigits];
  int pointAt;
};

// The shortest form that reads back as the value is cheap; where it has at most
// kSignificantDigits digits it is the value rounded to them, since a double's half unit in
// the last place is below half a unit in the fifteenth digit. Otherwise rounding the exact
// binary value, as printf's %e does.
Significant SignificantDigits(double value) {
  char buffer[48];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
  char* exponent = std::find(buffer, end, 'e');
  int count = static_cast<int>(exponent - buffer) - (exponent - buffer > 1 ? 1 : 0);
  if (count > kSignificantDigits) {
    end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                        kSignificantDigits - 1)
              .ptr;
    exponent = std::find(buffer, end, 'e');
    count = kSignificantDigits;
  }
  Significant significant;
  std::fill(std::begin(significant.digits), std::end(significant.digits), '0');
  significant.digits[0] = buffer[0];
  std::copy(buffer + 2, buffer + 1 + count, significant.digits + 1);
  const char* power = exponent + 1;
  if (*power == '+') ++power;
  std::from_chars(power, end, significant.pointAt);
  ++significant.pointAt;
  return significant;
}

// The digits of |value| at kSignificantDigits, split at the point.
void SplitDecimal(double value, std::string& whole, std::string& fraction) {
  Significant significant = SignificantDigits(std::fabs(value));
  std::string_view digits(significant.digits, kSignificantDigits);
  int pointAt = significant.pointAt;
  if (pointAt <= 0) {
    whole.clear();
    fraction.assign(-pointAt, '0');
    fraction += digits;
  } else if (pointAt >= kSignificantDigits) {
    whole.assign(digits);
    whole.append(pointAt - kSignificantDigits, '0');
    fraction.clear();
  } else {
    whole.assign(digits.substr(0, pointAt));
    fraction.assign(digits.substr(pointAt));
  }
}

constexpr std::uint64_t Power10(int exponent) {
  std::uint64_t power = 1;
  while (exponent-- > 0) power *= 10;
  return power;
}

constexpr std::uint64_t kTooWide = ~std::uint64_t{0};

// A value within a thousandth of a unit of the last decimal shown of a whole number of those
// units (every amount in pence) rounds to that number: below 1e9 its fifteen significant
// digits differ from the double by far less than the rest of half a unit.
bool NearWholeUnits(double value, int decimals, std::uint64_t& shown) {
  double magnitude = std::fabs(value);
  if (!(magnitude < 1e9)) return false;
  double units = magnitude * static_cast<double>(Power10(decimals));
  double nearest = std::nearbyint(units);
  if (std::fabs(units - nearest) >= 1e-3) return false;
  shown = static_cast<std::uint64_t>(nearest);
  return true;
}

// The significant digits as a whole number scaled to the decimals shown, rounded half up;
// kTooWide when the scaling would overflow.
std::uint64_t ShownUnits(double value, int decimals, int mostShift) {
  Significant significant = SignificantDigits(std::fabs(value));
  int shift = significant.pointAt - kSignificantDigits + decimals;
  if (shift > mostShift) return kTooWide;
  std::uint64_t digits = 0;
  for (char digit : significant.digits) digits = digits * 10 + static_cast<unsigned>(digit - '0');
  if (shift >= 0) return digits * Power10(shift);
  if (shift < -16) return 0;
  std::uint64_t unit = Power10(-shift);
  return digits / unit + (digits % unit >= unit / 2 ? 1 : 0);
}

// The rounding by whole numbers where they cannot overflow (every amount the program keeps).
bool RoundedByIntegers(double value, int decimals, DecimalParts& parts) {
  constexpr int kMostShift = 4;  // 10^15 * 10^4 still fits 64 bits
  if (decimals > kMostShift) return false;
  std::uint64_t shown = 0;
  if (!NearWholeUnits(value, decimals, shown)) shown = ShownUnits(value, decimals, kMostShift);
  if (shown == kTooWide) return false;
  parts.negative = value < 0 && shown != 0;
  std::uint64_t scale = Power10(decimals), whole = shown / scale, fraction = shown % scale;
  if (whole != 0) parts.whole = std::to_string(whole);
  parts.fraction.assign(decimals, '0');
  for (int i = decimals - 1; i >= 0; --i, fraction /= 10)
    parts.fraction[i] = static_cast<char>('0' + fraction % 10);
  return true;
}

DecimalParts RoundedParts(double value, int decimals) {
  if (!std::isfinite(value)) value = 0;
  DecimalParts parts;
  if (RoundedByIntegers(value, decimals, parts)) return parts;
  std::string whole, fraction;
  SplitDecimal(value, whole, fraction);
  bool roundUp = fraction.size() > static_cast<std::size_t>(decimals) && fraction[decimals] >= '5';
  fraction.resize(decimals, '0');
  std::string digits = whole + fraction;
  if (roundUp) Increment(digits);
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
  int sign = parts.negative ? 1 : 0;
  bool roomForZero = decimals == 0 || sign < width;
  int integerSize = sign + static_cast<int>(parts.whole.size());
  if (parts.whole.empty() && roomForZero) ++integerSize;
  std::string written;
  written.reserve(std::max(width, integerSize + 1) + decimals + 2);
  if (integerSize > width)
    written += '%';
  else
    written.append(width - integerSize, ' ');
  if (parts.negative) written += '-';
  if (!parts.whole.empty())
    written += parts.whole;
  else if (roomForZero)
    written += '0';
  if (decimals > 0) {
    written += '.';
    written += parts.fraction;
  }
  return written;
}

}  // namespace cw
