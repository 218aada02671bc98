// The four charsets: each conversion, what is not valid in them, and how text from outside
// is told apart.
#include "text/charsets.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace cw {
namespace {

TEST(Cp437ToCharset, EachCharacterAsTheCharsetHoldsIt) {
  // "é", "£", "ÿ" (the last of ISO 8859-1), "─" and "Σ" (in neither), then CR LF, FF, ESC.
  const std::string text = "\x82\x9C\x98\xC4\xE4\r\n\x0C\x1B";
  struct Case {
    Charset charset;
    std::string out;
  } cases[] = {
      {Charset::Cp437, text},
      {Charset::Utf8, "\xC3\xA9\xC2\xA3\xC3\xBF\xE2\x94\x80\xCE\xA3\r\n\x0C\x1B"},
      {Charset::Latin1, "\xE9\xA3\xFF??\r\n\x0C\x1B"},
      {Charset::Ascii, "?????\r\n\x0C\x1B"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cp437ToCharset("Caf" + text, c.charset), "Caf" + c.out)
        << static_cast<int>(c.charset);
}

// Every character of the code page (its control-code glyphs aside, which are never typed)
// comes back from UTF-8, and from ISO 8859-1 where that charset holds it.
TEST(Charsets, CodePageRoundTrips) {
  int latin1 = 0;
  for (int byte = 0; byte < 256; ++byte) {
    if ((byte > 0 && byte < 32) || byte == 127) continue;
    std::string ch(1, static_cast<char>(byte));
    EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<std::uint8_t>(byte))), byte) << byte;
    std::string utf8 = Cp437ToUtf8(ch);
    EXPECT_TRUE(IsValidUtf8(utf8)) << byte;
    EXPECT_EQ(Utf8ToCp437(utf8), ch) << byte;
    EXPECT_EQ(TextToCp437(utf8), ch) << byte;
    if (std::string bytes = Cp437ToCharset(ch, Charset::Latin1); bytes != "?" || byte == '?') {
      ++latin1;
      EXPECT_EQ(TextToCp437(bytes), ch) << byte;  // not UTF-8, so ISO 8859-1
    }
  }
  EXPECT_EQ(latin1, 95 + 1 + 53);  // ASCII, NUL and the 53 code page characters ISO 8859-1 has
}

// Windows-1252 reads every byte, its five holes as U+FFFD, and writes back what it read.
TEST(Charsets, Windows1252RoundTrips) {
  const std::string holes = "\x81\x8D\x8F\x90\x9D";
  for (int byte = 0; byte < 256; ++byte) {
    char32_t ch = Windows1252ToUnicode(static_cast<std::uint8_t>(byte));
    if (holes.find(static_cast<char>(byte)) != std::string::npos) {
      EXPECT_EQ(ch, U'\uFFFD') << byte;
      continue;
    }
    EXPECT_EQ(UnicodeToWindows1252(ch), byte) << byte;
  }
  EXPECT_EQ(Windows1252ToUtf8("\x80\x96\xE9\x9F"), "\xE2\x82\xAC\xE2\x80\x93\xC3\xA9\xC5\xB8");
  EXPECT_EQ(UnicodeToWindows1252(U'\u2603'), -1);
}

// The one decoder: what UTF-8 is not, each as U+FFFD over one byte.
TEST(Charsets, Utf8ValidAndInvalid) {
  struct Case {
    const char* bytes;
    char32_t first;
    int length;
  } valid[] = {{"A", U'A', 1},
               {"\xC3\xA9", U'\u00E9', 2},
               {"\xE2\x82\xAC", U'\u20AC', 3},
               {"\xEF\xBF\xBD", U'\uFFFD', 3},
               {"\xF0\x9F\x98\x80", U'\U0001F600', 4},
               {"\xF4\x8F\xBF\xBF", U'\U0010FFFF', 4}};
  for (const Case& c : valid) {
    Utf8Char d = DecodeUtf8At(c.bytes, 0);
    EXPECT_TRUE(d.valid && d.ch == c.first && d.length == c.length) << c.bytes;
    EXPECT_TRUE(IsValidUtf8(c.bytes)) << c.bytes;
  }
  const char* invalid[] = {
      "\x80",              // a continuation byte leads
      "\xC0\x80",          // overlong NUL
      "\xC1\xBF",          // overlong
      "\xE0\x80\x80",      // overlong
      "\xF0\x80\x80\x80",  // overlong
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xF5\x80\x80\x80",  // cannot lead
      "\xFF",
      "\xC3",          // cut short
      "\xE2\x82",      // cut short
      "\xC3\x28",      // broken
      "\xE2\x28\xAC",  // broken
  };
  for (const char* bytes : invalid) {
    Utf8Char d = DecodeUtf8At(bytes, 0);
    EXPECT_TRUE(!d.valid && d.ch == U'\uFFFD' && d.length == 1) << bytes;
    EXPECT_FALSE(IsValidUtf8(bytes)) << bytes;
    EXPECT_FALSE(IsValidUtf8(std::string("ok ") + bytes + " ok")) << bytes;
  }
  EXPECT_TRUE(IsValidUtf8(""));
}

// Statements: UTF-8 when the whole text is, else Windows-1252. Text from a command line or a
// terminal: UTF-8 when it is, else ISO 8859-1.
TEST(Charsets, TextFromOutsideIsToldApart) {
  struct Case {
    const char* bytes;
    const char* statementUtf8;
    std::optional<std::string> cp437;
  } cases[] = {
      {"caf\xC3\xA9", "caf\xC3\xA9", "caf\x82"},
      {"caf\xE9", "caf\xC3\xA9", "caf\x82"},
      {"\x80 5", "\xE2\x82\xAC 5", std::nullopt},  // U+0080 has no place in the code page
      {"caf\xC3\xA9 \xE9", "caf\xC3\x83\xC2\xA9 \xC3\xA9", std::nullopt},  // Ã is not in it
      {"\x81", "\xEF\xBF\xBD", std::nullopt},
      {"plain", "plain", "plain"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StatementBytesAsUtf8(c.bytes), c.statementUtf8) << c.bytes;
    EXPECT_EQ(TextToCp437(c.bytes), c.cp437) << c.bytes;
  }
  EXPECT_EQ(ShownAsCp437("\x80 caf\xE9"), "? caf\x82");
  // One character at a time: a broken sequence is one ISO 8859-1 byte, the rest still UTF-8.
  std::string text = "\xC3\xA9\xE9\xE2\x82";
  std::string read;
  for (std::size_t at = 0; at < text.size();) read += OutsideCharacterAt(text, at);
  EXPECT_EQ(read, "\x82\x82\x83?");
  EXPECT_EQ(WithoutByteOrderMark("\xEF\xBB\xBF"
                                 "a,b"),
            "a,b");
  EXPECT_EQ(WithoutByteOrderMark("a,b"), "a,b");
}

TEST(StatementTextToCodePage, LettersTheCodePageLacksBecomePlain) {
  struct Case {
    const char* utf8;
    const char* cp437;
  };
  for (Case c :
       {Case{"CAF\xC3\x89", "CAF\x90"},  // É is in the code page
        Case{"\xC5\x81\xC3\xB3"
             "d\xC5\xBA",
             "L\xA2"
             "dz"},  // Łódź
        Case{"\xC3\x98RESUND", "ORESUND"},
        Case{"\xE2\x82\xAC"
             "5 \xE2\x80\x9CGIFT\xE2\x80\x9D",
             "?5 \"GIFT\""},
        Case{"\xE5\x8C\x97\xE4\xBA\xAC", "??"}, Case{"A\tB\x01", "A B"}, Case{"\xFF\xFE", "??"}})
    EXPECT_EQ(StatementTextToCodePage(c.utf8, 27), c.cp437) << c.utf8;
  EXPECT_EQ(StatementTextToCodePage("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", 27).size(), 27u);
}

}  // namespace
}  // namespace cw
