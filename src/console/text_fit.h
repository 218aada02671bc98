// Small text shapers for fixed-width fields: padding or cutting to a width, upper case.
#pragma once
#include <string>
#include <string_view>

namespace cw {

// Blank-padded or cut to exactly width characters.
std::string FitText(std::string_view text, int width);
// The text, or "..." and as much of its end as fits in room (a long path keeps the part
// that names the data set).
std::string KeepEnd(std::string_view text, std::size_t room);
// Letters to their code page upper case (UpperCp437); every other byte kept.
std::string UpperText(std::string_view text);
// Type and account codes compare as their upper-cased forms, byte by byte (<0, 0, >0), so
// a code stored with a lower-case accented letter still matches.
int CompareCodes(std::string_view a, std::string_view b);
inline bool SameCode(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareCodes(a, b) == 0;
}
// The code cut to the length of prefix is that prefix (an account code against "B*"-style
// short codes).
bool CodeStartsWith(std::string_view code, std::string_view prefix);

}  // namespace cw
