/*
 * Writes a statement as lines of plain text and reads such text back strictly. After the heading
 * come an L line for each transaction, at most one B line with the closing balance, and an E line
 * with the number of L lines. The HandBack functions each make one line; ParseHandBack takes the
 * whole text or refuses it with one message. Descriptions and ids travel as hex, so that a space
 * or line break in them cannot split a line.
 */
#include "statement_readers/ofx_hand_back.h"

#include <charconv>
#include <vector>

#include "text/charsets.h"
#include "text/hex_text.h"

namespace cw {
namespace {

constexpr std::string_view kHeading = "OFX 1";
constexpr long long kLargestCents = 99999999999;
constexpr int kLargestCount = 1000000;

// A text as one token: "-" when empty.
std::string Hex(std::string_view text) {
  // "-" is not a hex digit, so it cannot be mistaken for a text.
  return text.empty() ? "-" : HexText(text, HexLetters::Small);
}

std::optional<std::string> Unhex(std::string_view token) {
  if (token == "-") return std::string{};
  // Two spaces in a row make an empty token, which is refused; an empty text has to come as "-".
  if (token.empty()) return std::nullopt;
  return BytesOfHex(token, HexLetters::Small);
}

std::optional<long long> Integer(std::string_view token, long long low, long long high) {
  long long value = 0;
  auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  // The whole token must be a number within the bounds: "12x", "+5" and a value too large for long
  // long are all refused.
  if (token.empty() || error != std::errc{} || end != token.data() + token.size() || value < low ||
      value > high)
    return std::nullopt;
  return value;
}

std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  // Yields at least one token, so t[0] exists even for an empty line. Running up to and including
  // size() keeps an empty token after a trailing space, so "E 3 " has three tokens and is refused.
  for (std::size_t at = 0; at <= line.size();) {
    std::size_t end = std::min(line.find(' ', at), line.size());
    tokens.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return tokens;
}

std::optional<StatementLine> LineOf(const std::vector<std::string_view>& t, int ordinal) {
  if (t.size() != 6 || t[1].size() != 8) return std::nullopt;
  auto date = Integer(t[1], 19800101, 20791231);
  auto cents = Integer(t[2], -kLargestCents, kLargestCents);
  auto id = Unhex(t[3]), name = Unhex(t[4]), memo = Unhex(t[5]);
  if (!date || !cents || !id || !name || !memo) return std::nullopt;
  // 20240315 splits into 2024, 3 and 15.
  int year = static_cast<int>(*date / 10000), month = static_cast<int>(*date / 100 % 100);
  int day = static_cast<int>(*date % 100);
  // The range test above lets 20240230 through, so the parts are checked here, the month before it
  // is passed to MonthDays.
  if (month < 1 || month > 12 || day < 1 || day > MonthDays(month, year % 100))
    return std::nullopt;
  StatementLine line;
  line.date = MakeDateKey(day, month, year % 100);
  line.amount = static_cast<double>(*cents) / 100;
  line.bankId = *id;
  // The library passes on a statement's own bytes when it does not convert them.
  SetLineDescription(line, StatementBytesAsUtf8(name->empty() ? *memo : *name));
  line.sourceLine = ordinal;
  return line;
}

}  // namespace

std::string HandBackHeading() { return std::string(kHeading) + "\n"; }

// 12.50 paid out on 15 March 2024 starts "L 20240315 -1250".
std::string HandBackLine(const OfxLine& l) {
  return "L " + std::to_string(l.year * 10000 + l.month * 100 + l.day) + " " +
         std::to_string(l.cents) + " " + Hex(l.id) + " " + Hex(l.name) + " " + Hex(l.memo) + "\n";
}

std::string HandBackBalance(long long cents) { return "B " + std::to_string(cents) + "\n"; }
std::string HandBackEnd(int count) { return "E " + std::to_string(count) + "\n"; }

StatementRead ParseHandBack(std::string_view text) {
  // Kept apart from `read`, so that a refusal late in the text hands out none of the lines already
  // gathered.
  StatementRead refused;
  refused.message = std::string(kStatementUnreadable);
  StatementRead read;
  read.statement.format = StatementFormat::Ofx;
  bool ended = false;
  int number = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    // Each line must end in a newline and nothing may follow the E line, so a text cut off within
    // a line is refused.
    if (end == std::string_view::npos || ended) return refused;
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    if (++number == 1) {
      if (line != kHeading) return refused;
      continue;
    }
    std::vector<std::string_view> t = Tokens(line);
    if (t[0] == "L") {
      auto parsed = LineOf(t, static_cast<int>(read.statement.lines.size()) + 1);
      if (!parsed) return refused;
      read.statement.lines.push_back(std::move(*parsed));
    } else if (t[0] == "B" && t.size() == 2 && !read.statement.closingBalance) {
      auto cents = Integer(t[1], -kLargestCents, kLargestCents);
      if (!cents) return refused;
      read.statement.closingBalance = static_cast<double>(*cents) / 100;
    } else if (t[0] == "E" && t.size() == 2) {
      auto count = Integer(t[1], 0, kLargestCount);
      // The count shows up missing L lines even when all the others are well formed.
      if (!count || *count != static_cast<long long>(read.statement.lines.size())) return refused;
      ended = true;
    } else {
      return refused;
    }
  }
  // Refuses a text that stops before its E line, an empty one included.
  if (!ended) return refused;
  read.ok = true;
  return read;
}

}  // namespace cw
