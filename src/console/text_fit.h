// Small text shapers for fixed-width fields: padding or cutting to a width, upper case.
#pragma once
#include <string>
#include <string_view>

namespace cw {

// Blank-padded or cut to exactly width characters.
std::string FitText(std::string_view text, int width);
// ASCII letters to upper case; every other byte (the pound sign, box characters) kept.
std::string UpperText(std::string_view text);

}  // namespace cw
