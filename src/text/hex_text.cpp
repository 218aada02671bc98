/*
 * Writes bytes as pairs of hexadecimal digits and reads such pairs back. Both directions choose
 * one digit table by HexLetters, so a strict reader refuses the other case's letters; a refused
 * digit travels up as -1 and becomes an empty optional in BytesOfHex.
 */
#include "text/hex_text.h"

namespace cw {
namespace {

constexpr std::string_view kCapitals = "0123456789ABCDEF";
constexpr std::string_view kSmall = "0123456789abcdef";

std::string_view DigitsOf(HexLetters letters) {
  return letters == HexLetters::Capital ? kCapitals : kSmall;
}

int DigitValue(char c, std::string_view digits) {
  std::size_t at = digits.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

void AppendHexByte(std::string& out, unsigned char byte, HexLetters letters) {
  std::string_view digits = DigitsOf(letters);
  out += digits[byte >> 4];
  out += digits[byte & 0xF];
}

std::string HexText(std::string_view bytes, HexLetters letters) {
  std::string out;
  out.reserve(2 * bytes.size());
  for (char c : bytes) AppendHexByte(out, static_cast<unsigned char>(c), letters);
  return out;
}

int HexByteValue(char high, char low, HexLetters letters) {
  std::string_view digits = DigitsOf(letters);
  int h = DigitValue(high, digits), l = DigitValue(low, digits);
  // In capitals "4F" gives 4 * 16 + 15 = 79, while "4f" gives -1.
  return h < 0 || l < 0 ? -1 : h * 16 + l;
}

int HexDigitValue(char digit) {
  int value = DigitValue(digit, kCapitals);
  return value >= 0 ? value : DigitValue(digit, kSmall);
}

std::optional<std::string> BytesOfHex(std::string_view hex, HexLetters letters) {
  // Refusing an odd length first keeps hex[i + 1] in range; empty text passes and gives an empty
  // string.
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int byte = HexByteValue(hex[i], hex[i + 1], letters);
    if (byte < 0) return std::nullopt;
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

}  // namespace cw
