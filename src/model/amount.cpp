/*
 * Pence are rounded from the binary double, while the text forms pass that double on unrounded for
 * the mask code to round.
 */
#include "model/amount.h"

#include <cmath>

#include "console/number_mask.h"

namespace cw {

long long Amount::Pence() const { return std::llround(stored_ * 100); }

Amount Amount::ToWholePence() const { return Amount(std::round(stored_ * 100) / 100); }

// Rounding comes first, so -0.004 becomes zero pence and is no debit.
bool Amount::DebitToThePenny() const { return std::round(stored_ * 100) < 0; }

std::string Amount::Shown(int width, int decimals) const {
  return FormatWithMask(stored_, width, decimals);
}

std::string Amount::Exact(int leastDecimals) const { return ExactDecimal(stored_, leastDecimals); }

void Amount::AppendExact(std::string& out, int leastDecimals) const {
  AppendExactDecimal(out, stored_, leastDecimals);
}

}  // namespace cw
