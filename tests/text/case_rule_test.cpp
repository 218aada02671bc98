// Upper case and code comparison by the code page's own letter pairs.
#include "text/case_rule.h"

#include <gtest/gtest.h>

#include "text/charsets.h"

namespace cw {
namespace {

std::string Cp437(std::string_view utf8) { return TextToCp437(utf8).value(); }

TEST(UpperCodePage, EveryLetterWithAPartnerTakesIt) {
  const struct {
    const char* typed;
    const char* upper;
  } cases[] = {
      {"café", "CAFÉ"},
      {"éüäåæöñç", "ÉÜÄÅÆÖÑÇ"},
      {"σφ", "ΣΦ"},
      {"âàêßαπµ", "âàêßαπµ"},  // no upper-case partner in the code page
      {"ÉÜΣ£ÿ 9-z", "ÉÜΣ£ÿ 9-Z"},
      {"FOOD", "FOOD"},
  };
  for (const auto& c : cases) EXPECT_EQ(UpperCodePage(Cp437(c.typed)), Cp437(c.upper)) << c.typed;
}

TEST(UpperCodePage, BytesOtherThanLettersAreKept) {
  for (int byte = 0; byte < 256; ++byte) {
    char ch = static_cast<char>(byte);
    bool letter = (byte >= 'a' && byte <= 'z') || IsCp437Letter(byte);
    if (!letter) {
      EXPECT_EQ(UpperCodePage(ch), ch) << byte;
    }
    // upper-casing twice changes nothing more
    EXPECT_EQ(UpperCodePage(UpperCodePage(ch)), UpperCodePage(ch)) << byte;
  }
}

// The ten pairs the code page holds both halves of, and nothing else above 127 moves.
TEST(UpperCodePage, TheCodePagesPairsAndOnlyThem) {
  const std::pair<unsigned char, unsigned char> pairs[] = {
      {0x82, 0x90}, {0x81, 0x9A}, {0x84, 0x8E}, {0x86, 0x8F}, {0x91, 0x92},  // é ü ä å æ
      {0x94, 0x99}, {0xA4, 0xA5}, {0x87, 0x80}, {0xE5, 0xE4}, {0xED, 0xE8},  // ö ñ ç σ φ
  };
  std::string moved;
  for (int byte = 0x80; byte < 0x100; ++byte)
    if (UpperCodePage(static_cast<char>(byte)) != static_cast<char>(byte))
      moved += static_cast<char>(byte);
  ASSERT_EQ(moved.size(), std::size(pairs));
  for (auto [lower, upper] : pairs) {
    EXPECT_EQ(static_cast<unsigned char>(UpperCodePage(static_cast<char>(lower))), upper)
        << int(lower);
    EXPECT_EQ(UpperCodePage(static_cast<char>(upper)), static_cast<char>(upper)) << int(upper);
  }
}

// The content keys' older rule moves a-z alone, so UTF-8 bytes in a key stay as they are.
TEST(UpperAscii, OnlyAToZ) {
  for (int byte = 0; byte < 256; ++byte) {
    char ch = static_cast<char>(byte);
    char want = byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - 32) : ch;
    EXPECT_EQ(UpperAscii(ch), want) << byte;
  }
  EXPECT_EQ(UpperAscii("<?xml encoding=\"utf-8\"?> caf\xC3\xA9"),
            "<?XML ENCODING=\"UTF-8\"?> CAF\xC3\xA9");
}

TEST(CompareCodes, UpperCasedFormsByteByByte) {
  const struct {
    const char* a;
    const char* b;
    int order;
  } cases[] = {
      {"CAFé", "CAFÉ", 0},   {"café", "CAFÉ", 0},  {"ΣUMS", "σums", 0},
      {"CAFE", "CAFÉ", -1},  {"CAFÉ", "CAFZ", 1},  {"CAR", "CARS", -1},
      {"FOOD", "RENT", -1},  {"£X", "ZZ", 1},      {"", "", 0},
      {"CAFé", "CAFÄ", 1},   // by the upper-cased É (0x90), not é (0x82)
  };
  for (const auto& c : cases) {
    std::string a = Cp437(c.a), b = Cp437(c.b);
    EXPECT_EQ(CompareCodes(a, b), c.order) << c.a << " " << c.b;
    EXPECT_EQ(CompareCodes(b, a), -c.order) << c.b << " " << c.a;
  }
  EXPECT_TRUE(CodeStartsWith(Cp437("Éa"), Cp437("é")));
  EXPECT_FALSE(CodeStartsWith(Cp437("É"), Cp437("ÉA")));
}

}  // namespace
}  // namespace cw
