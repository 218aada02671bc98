/*
 * Splits a text into values at commas and line ends and converts them to numbers or strings. pos_
 * marks the start of the next value; ValueEnd finds its closing separator and MoveAfter steps over
 * it. The reading methods check and convert before they move, so a failed read can be repeated or
 * passed over with SkipValue. ParseFileNumber makes the strict number check and needs no reader.
 */
#include "files/value_reader.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "device/device_guard.h"

namespace cw {
namespace {

constexpr char kEndOfText = '\x1A';  // Ctrl+Z ends a DOS text file

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i;
}

}  // namespace

bool ParseFileNumber(std::string_view text, double& value) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  std::size_t digitsStart = i;
  i = SkipDigits(text, i);
  std::size_t digits = i - digitsStart;
  if (i < text.size() && text[i] == '.') {
    std::size_t afterPoint = i + 1;
    i = SkipDigits(text, afterPoint);
    digits += i - afterPoint;
  }
  // Digits on either side of the point are enough: "5." and ".5" pass, a lone "." or sign does
  // not.
  if (digits == 0) return false;
  std::string number(text.substr(0, i));
  if (i < text.size() && std::strchr("EeDd", text[i]) != nullptr) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    std::size_t exponentEnd = SkipDigits(text, j);
    if (exponentEnd == j) return false;
    // from_chars knows no D exponent, so the letter is rewritten: "1.5D+3" becomes "1.5e+3" and
    // yields 1500.
    number += 'e';
    number += text.substr(i + 1, exponentEnd - i - 1);
    i = exponentEnd;
  }
  if (i != text.size()) return false;
  // from_chars: the point is "." whatever the locale says; it takes no leading "+".
  const char* begin = number.data() + (number[0] == '+' ? 1 : 0);
  const char* end = number.data() + number.size();
  double parsed = 0;
  auto [stop, error] = std::from_chars(begin, end, parsed);
  // An overflow such as 1E999 is refused here, and value keeps what it held.
  if (error != std::errc() || stop != end || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

ValueReader::ValueReader(std::string text) : text_(std::move(text)) {
  auto end = text_.find(kEndOfText);
  if (end != std::string::npos) text_.erase(end);
}

bool ValueReader::AtEnd() const { return pos_ >= text_.size(); }

std::size_t ValueReader::ValueEnd() const {
  auto end = text_.find_first_of(",\r\n", pos_);
  return end == std::string::npos ? text_.size() : end;
}

void ValueReader::MoveAfter(std::size_t end) {
  pos_ = end;
  if (pos_ >= text_.size()) return;
  // CR LF counts as one separator; otherwise the LF would close an extra, empty value.
  if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
}

void ValueReader::RequireValue() const {
  if (AtEnd()) throw DeviceError(ErrorCode::EndOfFile);
}

double ValueReader::NextNumber() {
  double number = PeekNumber();
  MoveAfter(ValueEnd());
  return number;
}

double ValueReader::PeekNumber() const {
  RequireValue();
  std::size_t end = ValueEnd();
  std::string_view value(text_.data() + pos_, end - pos_);
  auto start = value.find_first_not_of(' ');
  value = start == std::string_view::npos ? std::string_view() : value.substr(start);
  // " 12 blue" is cut to "12"; a value of blanks alone becomes empty and raises Type Mismatch.
  value = value.substr(0, value.find(' '));
  double number = 0;
  if (!ParseFileNumber(value, number)) throw DeviceError(ErrorCode::TypeMismatch);
  return number;
}

std::string ValueReader::NextText() {
  RequireValue();
  std::size_t end = ValueEnd();
  std::size_t start = text_.find_first_not_of(' ', pos_);
  // The search for a non-blank can run past this value, so a start at or beyond end means the
  // value was blank. Trailing blanks are kept.
  std::string value = start < end ? text_.substr(start, end - start) : std::string();
  MoveAfter(end);
  return value;
}

void ValueReader::SkipValue() {
  if (!AtEnd()) MoveAfter(ValueEnd());
}

}  // namespace cw
