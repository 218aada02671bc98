/*
 * Builds the text keys by which statement lines and entries are compared: date, amount in pence
 * and normalised description, with a space between them. The two public key functions differ only
 * in the charset whose upper-casing they use.
 */
#include "statement_readers/content_key.h"

#include <cmath>

#include "calendar/dates.h"
#include "model/amount.h"
#include "text/case_rule.h"

namespace cw {
namespace {

// A blank is written only once another character follows, which drops those at the end; the test
// of `out` drops those in front. "  a \t b " gives "a b".
std::string BlanksCollapsed(std::string_view text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

std::string KeyOf(std::string_view date, double amount, const std::string& normalised) {
  std::string key = SortKeyOf(date);
  key += ' ';
  // Whole pence give equal amounts the same text, which a double might not.
  key += std::to_string(Amount(amount).Pence());
  key += ' ';
  key += normalised;
  return key;
}

}  // namespace

std::string NormalisedDescription(std::string_view description) {
  return UpperCodePage(BlanksCollapsed(description));
}

std::string NormalisedStatementText(std::string_view utf8) {
  return UpperUtf8(BlanksCollapsed(utf8));
}

std::string ContentKey(std::string_view date, double amount, std::string_view description) {
  return KeyOf(date, amount, NormalisedDescription(description));
}

std::string StatementContentKey(std::string_view date, double amount, std::string_view utf8) {
  return KeyOf(date, amount, NormalisedStatementText(utf8));
}

}  // namespace cw
