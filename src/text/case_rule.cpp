/*
 * Upper-cases text and compares codes without regard to case. The code page rule is one 256-entry
 * table built at compile time: UpperCodePage reads it byte by byte, CompareCodes goes through
 * that, and UpperUtf8 takes a character into the code page, through the table and back out as
 * UTF-8. UpperAscii leaves the table aside.
 */
#include "text/case_rule.h"

#include <algorithm>
#include <array>

#include "text/charsets.h"

namespace cw {
namespace {

// Every byte's upper case: a-z, and the lower halves of the pairs the code page holds both
// halves of.
constexpr std::array<unsigned char, 256> UpperCaseTable() {
  // Lower half first: the pair 0x82, 0x90 turns é into É.
  constexpr unsigned char kPairs[][2] = {
      {0x82, 0x90}, {0x81, 0x9A}, {0x84, 0x8E}, {0x86, 0x8F}, {0x91, 0x92},
      {0x94, 0x99}, {0xA4, 0xA5}, {0x87, 0x80}, {0xE5, 0xE4}, {0xED, 0xE8},
  };
  std::array<unsigned char, 256> upper{};
  for (int b = 0; b < 256; ++b) upper[b] = static_cast<unsigned char>(b);
  for (int b = 'a'; b <= 'z'; ++b) upper[b] = static_cast<unsigned char>(b - 'a' + 'A');
  for (const auto& pair : kPairs) upper[pair[0]] = pair[1];
  return upper;
}
constexpr std::array<unsigned char, 256> kUpper = UpperCaseTable();

}  // namespace

char UpperCodePage(char ch) { return static_cast<char>(kUpper[static_cast<unsigned char>(ch)]); }

std::string UpperCodePage(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperCodePage(c);
  return upper;
}

int CompareCodes(std::string_view a, std::string_view b) {
  std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] == b[i]) continue;
    // Unsigned, so accented letters sort after ASCII even where char is signed.
    auto x = static_cast<unsigned char>(UpperCodePage(a[i]));
    auto y = static_cast<unsigned char>(UpperCodePage(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  // The shared bytes all matched, so the shorter code sorts first: "ab" against "AB1" gives -1.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool CodeStartsWith(std::string_view code, std::string_view prefix) {
  // A code shorter than prefix stays shorter after the cut, and SameCode's length test rejects it.
  return SameCode(code.substr(0, prefix.size()), prefix);
}

std::string UpperUtf8(std::string_view utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    Utf8Char next = DecodeUtf8At(utf8, at);
    int byte = next.valid ? UnicodeToCp437(next.ch) : -1;
    if (next.ch < 128 && next.valid)
      out += UpperCodePage(static_cast<char>(next.ch));
    else if (byte < 0)
      out.append(utf8.substr(at, next.length));
    else
      AppendUtf8(out, Cp437ToUnicode(kUpper[byte]));
    at += next.length;
  }
  return out;
}

char UpperAscii(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

std::string UpperAscii(std::string_view bytes) {
  std::string upper(bytes);
  for (char& c : upper) c = UpperAscii(c);
  return upper;
}

}  // namespace cw
