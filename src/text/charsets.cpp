#include "text/charsets.h"

#include <array>

namespace cw {
namespace {

// Control codes show as the PC's glyphs (22 is the placeholder bar).
constexpr std::array<char32_t, 256> kGlyphs = {
    0x0000, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
    0x0020, 0x0021, 0x0022, 0x0023, 0x0024, 0x0025, 0x0026, 0x0027,
    0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F,
    0x0050, 0x0051, 0x0052, 0x0053, 0x0054, 0x0055, 0x0056, 0x0057,
    0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067,
    0x0068, 0x0069, 0x006A, 0x006B, 0x006C, 0x006D, 0x006E, 0x006F,
    0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302,
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Windows-1252 0x80-0x9F; 0 where the code page leaves a hole.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The plain letters of U+00C0-U+017F; '?' where there is none.
constexpr std::string_view kPlainLatin1 =
    "AAAAAAACEEEEIIIIDNOOOOO?OUUUUYTsaaaaaaaceeeeiiiidnooooo?ouuuuyty";
// Looked up by position from U+0100, so there must be exactly one letter per code point: Š,
// U+0160, is entry 0x60, an S. A ligature gets one letter too.
constexpr std::string_view kPlainExtendedA =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiJjJjKkkLlLlLlLlLlNnNnNnnNnOoOoOoOoRrRrRr"
    "SsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// The last resort of StatementTextToCodePage; one character in gives one byte out, which keeps its
// width count right.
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

// The characters of text from outside: UTF-8 when the whole text is, else ISO 8859-1 bytes.
std::u32string OutsideCodePoints(std::string_view text) {
  std::u32string points;
  // Decided once for the whole text: a single byte that breaks UTF-8 makes every byte a character
  // of its own, so a valid two-byte é elsewhere in that text then reads as two characters.
  bool utf8 = IsValidUtf8(text);
  for (std::size_t at = 0; at < text.size();) {
    Utf8Char d = utf8 ? DecodeUtf8At(text, at) : Utf8Char{static_cast<std::uint8_t>(text[at]), 1};
    points += d.ch;
    at += static_cast<std::size_t>(d.length);
  }
  return points;
}

}  // namespace

char32_t Cp437ToUnicode(std::uint8_t ch) { return kGlyphs[ch]; }

int UnicodeToCp437(char32_t ch) {
  // ASCII, control codes included, keeps its number. The search starts at 128, so the glyphs of
  // bytes 1 to 31 and 127 are not found: Cp437ToUnicode(1) gives U+263A, but U+263A gives -1 here.
  if (ch < 128) return static_cast<int>(ch);
  for (int b = 128; b < 256; ++b)
    if (kGlyphs[b] == ch) return b;
  return -1;
}

char32_t Windows1252ToUnicode(std::uint8_t byte) {
  // Outside 0x80-0x9F the byte is the code point; inside, the table decides: 0x80 gives U+20AC,
  // and the hole at 0x81 gives the replacement character U+FFFD.
  if (byte < 0x80 || byte >= 0xA0) return byte;
  char32_t ch = kWindows1252High[byte - 0x80];
  return ch != 0 ? ch : 0xFFFD;
}

int UnicodeToWindows1252(char32_t ch) {
  // U+0080-U+009F must miss this shortcut, because those byte values belong to the table's
  // characters.
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<int>(ch);
  for (std::size_t i = 0; i < kWindows1252High.size(); ++i)
    if (ch != 0 && kWindows1252High[i] == ch) return static_cast<int>(0x80 + i);
  return -1;
}

// The bytes 0xC0 and 0xC1 could only start overlong forms and those from 0xF5 up only numbers
// beyond U+10FFFF, so they get -1, as does a continuation byte in the lead's place.
int Utf8Continuations(std::uint8_t lead) {
  if (lead < 0x80) return 0;
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

bool IsUtf8Continuation(int byte) { return byte >= 0x80 && byte <= 0xBF; }

Utf8Char DecodeUtf8At(std::string_view text, std::size_t at) {
  // Length 1 even for a broken sequence, so a caller's loop moves on and tries again at the very
  // next byte. The position itself must lie inside the text.
  constexpr Utf8Char kBroken{0xFFFD, 1, false};
  auto lead = static_cast<std::uint8_t>(text[at]);
  int more = Utf8Continuations(lead);
  if (more == 0) return {lead, 1, true};
  // Turns away a sequence cut off by the end of the text: a lead that needs two more bytes with
  // only one left has 2 <= 2.
  if (more < 0 || text.size() - at <= static_cast<std::size_t>(more)) return kBroken;
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
  // continuations. For E2 82 AC that is 2, then 0x82, then 0x20AC.
  char32_t ch = lead & (0x3F >> more);
  for (int k = 1; k <= more; ++k) {
    auto next = static_cast<std::uint8_t>(text[at + k]);
    if (!IsUtf8Continuation(next)) return kBroken;
    ch = (ch << 6) | (next & 0x3F);
  }
  // Two-byte overlongs need no test, since Utf8Continuations already refuses their leads.
  bool overlong = (more == 2 && ch < 0x800) || (more == 3 && ch < 0x10000);
  if (overlong || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return kBroken;
  return {ch, more + 1, true};
}

bool IsValidUtf8(std::string_view bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    Utf8Char d = DecodeUtf8At(bytes, at);
    if (!d.valid) return false;
    at += static_cast<std::size_t>(d.length);
  }
  return true;
}

// Expects a valid code point; é, U+00E9, becomes C3 A9.
void AppendUtf8(std::string& out, char32_t ch) {
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
}

std::string_view WithoutByteOrderMark(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return bytes;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) AppendUtf8(out, Windows1252ToUnicode(static_cast<std::uint8_t>(c)));
  return out;
}

// Like OutsideCodePoints this judges the whole text at once, but falls back to Windows-1252, where
// byte 0x80 is the euro sign and not a control code.
std::string StatementBytesAsUtf8(std::string_view bytes) {
  return IsValidUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
}

// One malformed byte or one character the code page lacks fails the whole text; empty text gives
// an empty string, not nullopt.
std::optional<std::string> Utf8ToCp437(std::string_view utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    Utf8Char d = DecodeUtf8At(utf8, at);
    int byte = d.valid ? UnicodeToCp437(d.ch) : -1;
    if (byte < 0) return std::nullopt;
    out += static_cast<char>(byte);
    at += static_cast<std::size_t>(d.length);
  }
  return out;
}

std::optional<std::string> TextToCp437(std::string_view text) {
  std::string out;
  for (char32_t ch : OutsideCodePoints(text)) {
    int byte = UnicodeToCp437(ch);
    if (byte < 0) return std::nullopt;
    out += static_cast<char>(byte);
  }
  return out;
}

// Gives one byte for each character, so the result's size is the number of columns it fills.
std::string ShownAsCp437(std::string_view text) {
  std::string out;
  for (char32_t ch : OutsideCodePoints(text)) {
    int byte = UnicodeToCp437(ch);
    out += byte < 0 ? '?' : static_cast<char>(byte);
  }
  return out;
}

char OutsideCharacterAt(std::string_view text, std::size_t& at) {
  Utf8Char d = DecodeUtf8At(text, at);
  // Judged character by character, unlike OutsideCodePoints: a stray 0xE9 reads as é even beside
  // valid UTF-8.
  if (!d.valid) d = {static_cast<std::uint8_t>(text[at]), 1, true};
  at += static_cast<std::size_t>(d.length);
  int byte = UnicodeToCp437(d.ch);
  return byte < 0 ? '?' : static_cast<char>(byte);
}

std::string StatementTextToCodePage(std::string_view utf8, int width) {
  std::string out;
  // The width is counted before trimming, so leading spaces use it up: "  abcd" at width 4 is cut
  // to "  ab" and returned as "ab".
  for (std::size_t at = 0; at < utf8.size() && static_cast<int>(out.size()) < width;) {
    Utf8Char d = DecodeUtf8At(utf8, at);
    at += static_cast<std::size_t>(d.length);
    if (d.ch < 32 || d.ch == 127) {
      out += ' ';
      continue;
    }
    int byte = UnicodeToCp437(d.ch);
    // Being in the code page is not enough: a no-break space is byte 255 there, fails the test and
    // becomes a plain space through PlainLetter. A broken byte arrives as U+FFFD and ends as a
    // question mark.
    if (byte >= 0 && IsDescriptionByte(byte))
      out += static_cast<char>(byte);
    else
      out += PlainLetter(d.ch);
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  std::size_t first = out.find_first_not_of(' ');
  return first == std::string::npos ? std::string{} : out.substr(first);
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  AppendCp437AsUtf8(out, text);
  return out;
}

void AppendCp437AsUtf8(std::string& out, std::string_view text) {
  // Control codes turn into their glyphs here, a line feed into U+25D9; Cp437ToCharset copies them
  // unchanged instead.
  for (char byte : text) AppendUtf8(out, Cp437ToUnicode(static_cast<std::uint8_t>(byte)));
}

std::string Cp437ToCharset(std::string_view text, Charset charset) {
  if (charset == Charset::Cp437) return std::string(text);
  constexpr char32_t kLatin1Last = 0xFF;
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  // Reports are mostly ASCII: runs of it are copied whole.
  for (std::size_t at = 0; at < text.size();) {
    std::size_t run = at;
    while (run < text.size() && static_cast<std::uint8_t>(text[run]) < 0x80) ++run;
    out.append(text.substr(at, run - at));
    // Nothing is left after the run, and text[run] would lie past the end.
    if (run == text.size()) break;
    char32_t ch = Cp437ToUnicode(static_cast<std::uint8_t>(text[run]));
    // In Latin1, é (0x82) becomes the single byte 0xE9, while the line character 0xC4 is U+2500,
    // above 0xFF, and becomes a question mark.
    if (charset == Charset::Utf8)
      AppendUtf8(out, ch);
    else
      out += charset == Charset::Latin1 && ch <= kLatin1Last ? static_cast<char>(ch) : '?';
    at = run + 1;
  }
  return out;
}

// AsciiGlyph falls back on this for characters it has no line-drawing symbol for; the result is
// always printable ASCII.
char AsciiStandIn(std::uint8_t ch) {
  if (ch >= 32 && ch < 127) return static_cast<char>(ch);
  if (ch == 0xDB) return '#';
  if (ch >= 0xDC && ch <= 0xDF) return '=';
  if (ch == 0xB0 || ch == 0xB1) return ':';
  if (ch == 0xB2) return 'X';  // the dark shade stands apart from the others
  if (ch == 0xAF) return '>';
  if (ch == 0x9C) return '#';
  if (ch == 0x16) return '_';
  if (ch == 0xCD || ch == 0xC4) return '-';
  if (ch == 0xBA || ch == 0xB3) return '|';
  // The range also spans 0xBA, 0xC4 and 0xCD, so the tests for straight lines must come first.
  if (ch >= 0xB4 && ch <= 0xDA) return '+';
  return '?';
}

bool IsCp437Letter(int ch) {
  // The gaps are signs: 0x9B-0x9E are currency signs, 0xEC is infinity. IsDescriptionByte lets the
  // pound sign back in by itself.
  return (ch >= 0x80 && ch <= 0x9A) || (ch >= 0x9F && ch <= 0xA7) || (ch >= 0xE0 && ch <= 0xEB) ||
         ch == 0xED || ch == 0xEE;
}

}  // namespace cw
