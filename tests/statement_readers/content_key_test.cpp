#include "statement_readers/content_key.h"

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
    const char* lineA;  // UTF-8
    const char* lineB;
    const char* entryA;  // code page 437
    const char* entryB;
    bool same;
  };
  const Case cases[] = {
      Case{"CAF\xC3\xA9", "CAF\xC3\x89", "CAF\x82", "CAF\x90", true},          // é É
      Case{"m\xC3\xBCller", "M\xC3\x9CLLER", "m\x81ller", "M\x9ALLER", true},  // ü Ü
      Case{"ma\xC3\xB1o", "MA\xC3\x91O", "ma\xA4o", "MA\xA5O", true},          // ñ Ñ
      Case{"cr\xC3\xAApe", "CR\xC3\x8APE", "cr\x88pe", "CREPE", false},        // ê has no Ê
      Case{"gro\xC3\x9F", "GROSS", "gro\xE1", "GROSS", false},                 // nor ß
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StatementContentKey("031226", -2.5, c.lineA) ==
                  StatementContentKey("031226", -2.5, c.lineB),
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
