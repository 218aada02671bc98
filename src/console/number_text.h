// Numbers written and read as text: the shortest form ("12", ".5", "-3") and the
// numeric-prefix reader (leading digits, an optional point and decimals, an optional "-").
#pragma once
#include <string>
#include <string_view>

namespace cw {

// The shortest form that reads back as the same value, at most 16 significant digits;
// no exponent, no zero before the point, no leading blank. Below the 30th decimal it is
// "0", never "-0".
std::string ShortestNumberText(double value);
// Reads the numeric prefix after leading blanks; anything else ends it; empty is 0.
double ReadNumberPrefix(std::string_view text);

}  // namespace cw
