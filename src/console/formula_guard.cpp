#include "console/formula_guard.h"

namespace cw {

bool LooksLikeFormula(std::string_view text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

bool NeedsFormulaGuard(std::string_view text) {
  std::size_t guards = text.find_first_not_of(kFormulaGuard);
  return guards != std::string_view::npos && LooksLikeFormula(text.substr(guards));
}

std::string_view WithoutFormulaGuard(std::string_view text) {
  if (text.starts_with(kFormulaGuard) && NeedsFormulaGuard(text.substr(1))) text.remove_prefix(1);
  return text;
}

}  // namespace cw
