/*
 * Turns the text of a date or an amount into a value, or into nothing when some part of it does
 * not fit; no partial result is given. Both parsers narrow a view of the caller's text step by
 * step, without copying it. Amounts are gathered as whole pennies in an integer and become a
 * double only at the end, so rounding is decided on the written digits.
 */
#include "statement_readers/statement_fields.h"

#include <array>
#include <cmath>
#include <vector>

namespace cw {
namespace {

constexpr long long kLargestCents = 99999999999;  // a billion pounds less a penny
constexpr std::array<std::string_view, 5> kCurrencySigns = {"\xC2\xA3", "$", "\xE2\x82\xAC",
                                                            "GBP", "EUR"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length limits also keep the value within an int: callers here allow four digits at most.
std::optional<int> Digits(std::string_view text, std::size_t least, std::size_t most) {
  if (text.size() < least || text.size() > most) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool DropPrefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}
bool DropSuffix(std::string_view& text, std::string_view suffix) {
  if (!text.ends_with(suffix)) return false;
  text.remove_suffix(suffix.size());
  return true;
}

// Repeats until a pass removes nothing, so signs may stand at either end with blanks between: "EUR
// GBP 12" becomes "12". That last pass also leaves the text trimmed.
void DropCurrency(std::string_view& text) {
  for (bool again = true; again;) {
    again = false;
    text = TrimBlanks(text);
    for (std::string_view sign : kCurrencySigns)
      again |= DropPrefix(text, sign) || DropSuffix(text, sign);
  }
}

}  // namespace

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::optional<DateKey> ParseStatementDate(std::string_view text, DateOrder order, int yearDigits,
                                          char separator) {
  text = TrimBlanks(text);
  if (std::size_t end = text.find_first_of(" T"); end != std::string_view::npos)
    text = text.substr(0, end);
  // The first separator found must serve for both places: "1/2-26" finds no second "/" and is
  // refused.
  if (separator == 0 && !text.empty()) {
    std::size_t at = text.find_first_of("/.-");
    if (at == std::string_view::npos) return std::nullopt;
    separator = text[at];
  }
  std::array<std::string_view, 3> parts;
  for (int i = 0; i < 3; ++i) {
    std::size_t end = i < 2 ? text.find(separator) : text.size();
    if (end == std::string_view::npos) return std::nullopt;
    parts[i] = text.substr(0, end);
    text.remove_prefix(i < 2 ? end + 1 : end);
  }
  int y = order == DateOrder::YMD ? 0 : 2;
  int m = order == DateOrder::MDY ? 0 : 1;
  int d = order == DateOrder::DMY ? 0 : order == DateOrder::MDY ? 1 : 2;
  // 4 or 2 asks for exactly that many year digits; another value allows two or four, three being
  // refused below.
  std::size_t yearLeast = yearDigits == 4 ? 4 : 2, yearMost = yearDigits == 2 ? 2 : 4;
  if (parts[y].size() == 3) return std::nullopt;
  auto year = Digits(parts[y], yearLeast, yearMost);
  auto month = Digits(parts[m], 1, 2);
  auto day = Digits(parts[d], 1, 2);
  if (!year || !month || !day || *month < 1 || *month > 12) return std::nullopt;
  int yy = *year % 100;
  // The key keeps two year digits, so 1926 and 2026 would both become 26; only the one FullYear
  // gives for 26 can pass.
  if (parts[y].size() == 4 && FullYear(yy) != *year) return std::nullopt;
  if (*day < 1 || *day > MonthDays(*month, yy)) return std::nullopt;
  return MakeDateKey(*day, *month, yy);
}

std::optional<double> ParseStatementAmount(std::string_view text, char decimalMark) {
  DropCurrency(text);
  bool negative = false;
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    negative = true;
    text = text.substr(1, text.size() - 2);
    DropCurrency(text);
  }
  if (DropPrefix(text, "-") || DropSuffix(text, "-")) {
    // Brackets and a minus together, as in "(-5)", are refused rather than cancelled out.
    if (negative) return std::nullopt;
    negative = true;
  } else {
    DropPrefix(text, "+");
  }
  DropCurrency(text);
  char grouping = decimalMark == ',' ? '.' : ',';
  long long units = 0;
  int decimals = -1, digits = 0, roundDigit = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (IsDigit(c)) {
      ++digits;
      if (decimals < 0) {
        units = units * 10 + (c - '0');
        // Checked at each digit, so a long run of digits cannot overflow `units`.
        if (units > kLargestCents) return std::nullopt;
      } else if (decimals < 2) {
        units = units * 10 + (c - '0');
        ++decimals;
      } else if (decimals++ == 2) {
        // Only the third decimal decides the rounding; later ones must be digits but change
        // nothing.
        roundDigit = c - '0';
      }
    } else if (c == decimalMark && decimals < 0) {
      decimals = 0;
    } else if ((c == grouping || (c == ' ' && decimalMark == ',')) && decimals < 0 && i > 0 &&
               i + 3 < text.size() && IsDigit(text[i - 1])) {
      continue;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  // Brings the number to pennies: "5" gives 500 and "5.5" gives 550.
  for (int d = decimals < 0 ? 0 : std::min(decimals, 2); d < 2; ++d) units *= 10;
  // The sign comes later, so halves round away from zero: "-1.005" gives -1.01. Rounding can pass
  // the limit, as "999999999.995" does, hence the second check.
  if (roundDigit >= 5) ++units;
  if (units > kLargestCents) return std::nullopt;
  double value = static_cast<double>(units) / 100;
  return negative ? -value : value;
}

}  // namespace cw
