// Upper case and code comparison by the code page's own letter pairs.
#include "console/text_fit.h"

#include <gtest/gtest.h>

#include "console/cp437.h"

namespace cw {
namespace {

std::string Cp437(std::string_view utf8) { return TextToCp437(utf8).value(); }

TEST(UpperText, EveryLetterWithAPartnerTakesIt) {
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
  for (const auto& c : cases) EXPECT_EQ(UpperText(Cp437(c.typed)), Cp437(c.upper)) << c.typed;
}

TEST(UpperText, BytesOtherThanLettersAreKept) {
  for (int byte = 0; byte < 256; ++byte) {
    char ch = static_cast<char>(byte);
    bool letter = (byte >= 'a' && byte <= 'z') || IsCp437Letter(byte);
    if (!letter) {
      EXPECT_EQ(UpperCp437(ch), ch) << byte;
    }
    // upper-casing twice changes nothing more
    EXPECT_EQ(UpperCp437(UpperCp437(ch)), UpperCp437(ch)) << byte;
  }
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
