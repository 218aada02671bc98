/*
 * Converts text between UTF-8, Windows-1252 and the program's code page 437. One strict decoder
 * serves both the validity check and the conversion of statement text, so the two agree on what is
 * malformed. Statement text goes character by character: decoded, looked up in the code page, and
 * replaced by a plain letter or "?" when a description cannot hold it.
 */
#include "statements/code_page_text.h"

#include <array>
#include <cstdint>

#include "console/cp437.h"

namespace cw {
namespace {

// One decoded character and how many bytes it took; a malformed sequence is one byte of
// U+FFFD.
struct Decoded {
  char32_t ch = 0;
  int length = 1;
};

// Needs at < text.size(). The lead byte gives the length, and 0x7F >> length masks out its
// payload: for C3 A9 the length is 2, C3 & 1F is 3, and (3 << 6) | 29 gives U+00E9. A bad sequence
// takes one byte, so decoding resumes at the next.
Decoded DecodeUtf8(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  std::uint8_t lead = byte(at);
  if (lead < 0x80) return {lead, 1};
  int length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return {0xFFFD, 1};
  char32_t ch = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    std::uint8_t next = byte(at + i);
    if ((next & 0xC0) != 0x80) return {0xFFFD, 1};
    ch = (ch << 6) | (next & 0x3F);
  }
  // Two-byte overlong forms need no test here, since a lead of 0xC0 or 0xC1 has already been
  // refused.
  bool overlong = (length == 3 && ch < 0x800) || (length == 4 && ch < 0x10000);
  if (overlong || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return {0xFFFD, 1};
  return {ch, length};
}

// Windows-1252 0x80-0x9F; 0 where the code page leaves a hole.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The plain letters of U+00C0-U+017F; '?' where there is none.
constexpr std::string_view kPlainLatin1 =
    "AAAAAAACEEEEIIIIDNOOOOO?OUUUUYTsaaaaaaaceeeeiiiidnooooo?ouuuuyty";
constexpr std::string_view kPlainExtendedA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRr"
    "SsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// Both tables are indexed by distance from their first character, so no letter may be added or
// dropped: U+0160 is entry 0x60 of the second, an S.
char PlainLetter(char32_t ch) {
  if (ch >= 0xC0 && ch < 0x100) return kPlainLatin1[ch - 0xC0];
  if (ch >= 0x100 && ch < 0x100 + kPlainExtendedA.size()) return kPlainExtendedA[ch - 0x100];
  switch (ch) {
    case 0x2018: case 0x2019: case 0x201A: case 0x2032: return '\'';
    case 0x201C: case 0x201D: case 0x201E: return '"';
    case 0x2013: case 0x2014: case 0x2212: return '-';
    case 0x00A0: case 0x2009: case 0x202F: return ' ';
    default: return '?';
  }
}

// What a description field can hold: printable ASCII, the pound sign and the letters.
bool IsDescriptionByte(int byte) {
  return (byte >= 32 && byte <= 126) || byte == 156 || IsCp437Letter(byte);
}

}  // namespace

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    Decoded d = DecodeUtf8(bytes, at);
    // U+FFFD properly written in the text takes three bytes, so the length of 1 is what marks a
    // malformed byte.
    if (d.ch == 0xFFFD && d.length == 1 && static_cast<std::uint8_t>(bytes[at]) >= 0x80)
      return false;
    at += d.length;
  }
  return true;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) {
    auto byte = static_cast<std::uint8_t>(c);
    char32_t ch = byte;
    if (byte >= 0x80 && byte < 0xA0) ch = kWindows1252High[byte - 0x80] ? kWindows1252High[byte - 0x80] : 0xFFFD;
    AppendUtf8(out, ch);
  }
  return out;
}

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

// U+0080 to U+009F give -1, because the table holds other characters for those bytes.
int UnicodeToWindows1252(char32_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<int>(ch);
  for (std::size_t i = 0; i < kWindows1252High.size(); ++i)
    if (ch != 0 && kWindows1252High[i] == ch) return static_cast<int>(0x80 + i);
  return -1;
}

std::string StatementTextToCodePage(std::string_view utf8, int width) {
  std::string out;
  // The width counts code page bytes, one per character, not bytes of UTF-8.
  for (std::size_t at = 0; at < utf8.size() && static_cast<int>(out.size()) < width;) {
    Decoded d = DecodeUtf8(utf8, at);
    at += d.length;
    // A control character becomes a blank, so a tab or line break still keeps two words apart.
    if (d.ch < 32 || d.ch == 127) {
      out += ' ';
      continue;
    }
    // A character may have a code page byte that is not allowed in a description; it then goes
    // through PlainLetter like one without a byte.
    int byte = UnicodeToCp437(d.ch);
    if (byte >= 0 && IsDescriptionByte(byte))
      out += static_cast<char>(byte);
    else
      out += PlainLetter(d.ch);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  std::size_t first = out.find_first_not_of(' ');
  return first == std::string::npos ? std::string{} : out.substr(first);
}

}  // namespace cw
