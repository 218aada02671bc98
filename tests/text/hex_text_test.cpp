// Bytes as hex digit pairs: every byte there and back, in the letters each writer uses.
#include "text/hex_text.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

TEST(HexText, EveryByteGoesThereAndBack) {
  std::string all;
  for (int byte = 0; byte < 256; ++byte) all += static_cast<char>(byte);
  for (HexLetters letters : {HexLetters::Capital, HexLetters::Small}) {
    std::string hex = HexText(all, letters);
    // Two digits for each of the 256 bytes.
    ASSERT_EQ(hex.size(), 512u);
    EXPECT_EQ(BytesOfHex(hex, letters), all);
  }
  // The length is given because the text starts with a NUL, where a plain literal would end.
  EXPECT_EQ(HexText(std::string_view("\x00\x9C\xFFz", 4), HexLetters::Capital), "009CFF7A");
  EXPECT_EQ(HexText(std::string_view("\x00\x9C\xFFz", 4), HexLetters::Small), "009cff7a");
  EXPECT_EQ(HexText("", HexLetters::Small), "");
}

// Letters of the wrong case, odd lengths, spaces and signs are all refused. Empty text is a valid
// reading of no bytes, so the check asks whether there is a value, not whether it is empty.
TEST(HexText, AReaderTakesOnlyWholePairsInItsWritersLetters) {
  const struct {
    const char* hex;
    HexLetters letters;
    bool read;
  } cases[] = {
      {"", HexLetters::Capital, true},     {"0A", HexLetters::Capital, true},
      {"0a", HexLetters::Capital, false},  {"0a", HexLetters::Small, true},
      {"0A", HexLetters::Small, false},    {"0", HexLetters::Capital, false},
      {"0AB", HexLetters::Capital, false}, {"G0", HexLetters::Capital, false},
      {"0 ", HexLetters::Small, false},    {"-1", HexLetters::Small, false},
  };
  for (const auto& c : cases) EXPECT_EQ(BytesOfHex(c.hex, c.letters).has_value(), c.read) << c.hex;
  // 15 * 16 + 15 = 255; a refused pair gives -1, which no byte can equal.
  EXPECT_EQ(HexByteValue('F', 'F', HexLetters::Capital), 255);
  EXPECT_EQ(HexByteValue('f', 'f', HexLetters::Capital), -1);
  EXPECT_EQ(HexByteValue('\0', '0', HexLetters::Small), -1);
}

// Unlike the pair readers, this takes both cases. 0xB0 is '0' with the high bit set, so it catches
// a reader that drops that bit.
TEST(HexText, ADigitReadsInEitherLetters) {
  const std::pair<char, int> cases[] = {{'0', 0}, {'9', 9}, {'a', 10}, {'F', 15}, {'f', 15},
                                        {'g', -1}, {'G', -1}, {' ', -1}, {'\0', -1}, {'\xB0', -1}};
  for (auto [digit, value] : cases) EXPECT_EQ(HexDigitValue(digit), value) << int(digit);
}

}  // namespace
}  // namespace cw
