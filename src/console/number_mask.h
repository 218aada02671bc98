// Numbers written through masks of "#" and ".": right-aligned in the integer positions,
// rounded to the decimals shown, "%" and the full value when they do not fit.
#pragma once
#include <string>

namespace cw {

// Screens and paper share one mask: a "0" before the point below 1 ("0.50") where the
// integer positions leave room. The two styles are kept for callers and write the same.
enum class MaskStyle { Field, Report };

// width counts the integer positions (the "#" before the point), decimals those after it.
// Halves of the last decimal shown round away from zero, on the value read as a decimal
// of 15 significant digits, so 2.675 shows as 2.68 although its binary double lies below.
std::string FormatWithMask(double value, int width, int decimals,
                           MaskStyle style = MaskStyle::Field);
// The same rounding without a mask: "-" for a negative value, "." before the decimals,
// every integer digit ("1234.50", "-0.30"); a value that is not a number is 0.
std::string PlainNumber(double value, int decimals);
void AppendPlainNumber(std::string& out, double value, int decimals);
// The decimal of 15 significant digits the value stands for, with at least leastDecimals
// decimals and no trailing zeros beyond them: 12.345 stays "12.345", 1.5 is "1.50".
std::string ExactDecimal(double value, int leastDecimals);
// The same added to `out`.
void AppendExactDecimal(std::string& out, double value, int leastDecimals);

}  // namespace cw
