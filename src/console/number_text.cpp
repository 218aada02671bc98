#include "console/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace cw {

std::string ShortestNumberText(double value) {
  if (!std::isfinite(value) || value == 0) return "0";
  // The fewest significant digits (at most 16) that read back as the same value.
  char buffer[64];
  for (int digits = 1; digits <= 16; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  std::string text = buffer;
  if (text.find_first_of("eE") != std::string::npos) {
    // Outside %g's plain range: write it out in full, then trim trailing zeros.
    // Room for every digit of the largest double, so that none is cut off.
    char wide[400];
    int decimals = std::max(0, 15 - static_cast<int>(std::floor(std::log10(std::fabs(value)))));
    std::snprintf(wide, sizeof wide, "%.*f", std::min(decimals, 30), value);
    text = wide;
    if (text.find('.') != std::string::npos) {
      text.erase(text.find_last_not_of('0') + 1);
      if (text.back() == '.') text.pop_back();
    }
    // Too small for the decimals written: zero, whatever its sign, so that it reads back
    // as the value it is then written as.
    if (std::strtod(text.c_str(), nullptr) == 0) return "0";
  }
  if (text.rfind("0.", 0) == 0) text.erase(0, 1);
  if (text.rfind("-0.", 0) == 0) text.erase(1, 1);
  return text;
}

double ReadNumberPrefix(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  std::string number;
  if (text[i] == '-' || text[i] == '+') number += text[i++];
  bool point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c >= '0' && c <= '9') {
      number += c;
    } else if (c == '.' && !point) {
      point = true;
      number += c;
    } else {
      break;
    }
  }
  if (number.empty() || number == "-" || number == "+" || number == "." || number == "-.")
    return 0;
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace cw
