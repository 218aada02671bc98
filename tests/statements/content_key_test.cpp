/*
 * Checks that content keys ignore letter case and surplus blanks, yet differ when the amount, the
 * day or the year alone differs.
 */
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

}  // namespace
}  // namespace cw
