#include "statements/content_key.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

TEST(ImportKeys, ContentKeysCompareUpperCasedWithBlanksAsOne) {
  EXPECT_EQ(ContentKey("031226", -2.5, "  Cafe   nero "), ContentKey("031226", -2.50, "CAFE NERO"));
  EXPECT_NE(ContentKey("031226", -2.5, "CAFE NERO"), ContentKey("031226", -2.51, "CAFE NERO"));
  EXPECT_NE(ContentKey("031226", -2.5, "CAFE NERO"), ContentKey("041226", -2.5, "CAFE NERO"));
  EXPECT_NE(ContentKey("031226", -2.5, "CAFE NERO"), ContentKey("031299", -2.5, "CAFE NERO"));
}

// Each charset by the one case rule: what differs only in a letter's case keys alike, and
// a line's UTF-8 key and its entry's code-page key fold the same letters.
TEST(ImportKeys, TheOneCaseRuleFoldsAccentedLettersInEitherCharset) {
  struct Case {
    const char *lineA, *lineB;  // UTF-8
    const char *entryA, *entryB;  // code page 437
    bool same;
  };
  for (const Case& c : {
           Case{"CAF\xC3\xA9", "CAF\xC3\x89", "CAF\x82", "CAF\x90", true},       // é É
           Case{"m\xC3\xBCller", "M\xC3\x9CLLER", "m\x81ller", "M\x9ALLER", true},  // ü Ü
           Case{"ma\xC3\xB1" "ana", "MA\xC3\x91" "ANA", "ma\xA4" "ana", "MA\xA5" "ANA", true},
           Case{"cr\xC3\xAA" "pe", "CR\xC3\x8A" "PE", "cr\x88pe", "CRE" "PE", false},  // ê has no Ê
           Case{"stra\xC3\x9F" "e", "STRASSE", "stra\xE1" "e", "STRASSE", false},
       }) {
    EXPECT_EQ(StatementContentKey("031226", -2.5, c.lineA) == StatementContentKey("031226", -2.5, c.lineB),
              c.same)
        << c.lineA;
    EXPECT_EQ(ContentKey("031226", -2.5, c.entryA) == ContentKey("031226", -2.5, c.entryB), c.same)
        << c.lineA;
  }
  EXPECT_EQ(NormalisedStatementText(" caf\xC3\xA9   nero "), "CAF\xC3\x89 NERO");
  EXPECT_EQ(NormalisedDescription(" caf\x82   nero "), "CAF\x90 NERO");
  EXPECT_EQ(NormalisedStatementText("caf\xE9"), "CAF\xE9");  // not UTF-8: a-z only, bytes kept
}

}  // namespace
}  // namespace cw
