/*
 * Tells whether text reads as a formula once its leading guards are skipped, and takes off a
 * single guard where one stands before such text.
 */
#include "console/formula_guard.h"

namespace cw {

bool NeedsFormulaGuard(std::string_view text) {
  std::size_t guards = 0;
  while (guards < text.size() && text[guards] == kFormulaGuard) ++guards;
  return LooksLikeFormula(text.substr(guards));
}

std::string_view WithoutFormulaGuard(std::string_view text) {
  // A guard with no formula behind it is ordinary text and stays.
  if (text.starts_with(kFormulaGuard) && NeedsFormulaGuard(text.substr(1))) text.remove_prefix(1);
  return text;
}

}  // namespace cw
