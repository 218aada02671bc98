// Text that a spreadsheet would run as a formula, and the "'" that keeps it text: the CSV
// writers put it before such a text and the CSV statement reader takes it off again.
#pragma once
#include <string_view>

namespace cw {

inline constexpr char kFormulaGuard = '\'';

// The text begins with "=", "+", "-", "@", a tab or a carriage return.
inline bool LooksLikeFormula(std::string_view text) {
  if (text.empty()) return false;
  char c = text.front();
  return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
}
// What a writer guards: a text that looks like a formula, or one that already begins with
// "'" and then does (so that the reader gives back its own "'").
bool NeedsFormulaGuard(std::string_view text);
// The text without the guard before a text that needs one; any other text as it is.
std::string_view WithoutFormulaGuard(std::string_view text);

}  // namespace cw
