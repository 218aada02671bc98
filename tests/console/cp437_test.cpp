// Code page 437 text written out in other charsets.
#include "console/cp437.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace cw
