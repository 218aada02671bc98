/*
 * Makes the text key by which statement lines are compared: ContentKey joins the date's sort key,
 * the pennies and the NormalisedDescription.
 */
#include "statements/content_key.h"

#include <cmath>

#include "calendar/dates.h"
#include "text/case_rule.h"

namespace cw {

std::string NormalisedDescription(std::string_view description) {
  std::string out;
  bool blank = false;
  for (char c : description) {
    if (c == ' ' || c == '\t') {
      // Held back until the next letter, so leading and trailing blanks add nothing.
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += UpperAscii(c);
  }
  return out;
}

std::string ContentKey(std::string_view date, double amount, std::string_view description) {
  std::string key = SortKeyOf(date);
  key += ' ';
  // Rounding absorbs binary error: 4.35 * 100 falls just under 435 and still gives 435.
  key += std::to_string(std::llround(amount * 100));
  key += ' ';
  key += NormalisedDescription(description);
  return key;
}

}  // namespace cw
