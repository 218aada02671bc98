/*
 * Checks the fixed 46-byte ledger record in both directions against bytes written out by hand.
 * Because the expected bytes do not come from the encoder, a mistake shared by EncodeEntry and
 * DecodeEntry cannot hide. Padding, cutting, the mark and records that hold no entry are covered
 * too.
 */
#include "model/ledger_entry.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace cw::test {
namespace {

using Bytes = std::array<std::uint8_t, kEntryBytes>;

// Text shorter than a record leaves zero bytes after it. It must not be longer than kEntryBytes,
// or the copy runs past the array.
Bytes BytesOf(const std::string& text) {
  Bytes bytes{};
  std::copy(text.begin(), text.end(), bytes.begin());
  return bytes;
}

// 15/03/90, FOOD, reconciled, "Groceries", a debit of 12.50.
const std::string kHandMade = std::string("150390FOOD*Groceries                  ") +
                              std::string("\x00\x00\x00\x00\x00\x00\x29\xC0", 8);

TEST(LedgerEntryLayout, EncodesByteForByte) {
  // 38 bytes of text and 8 of amount. The amount's literal carries an explicit length because it
  // begins with zero bytes.
  ASSERT_EQ(kHandMade.size(), 46u);
  Bytes bytes{};
  EncodeEntry({"150390", "FOOD", "*", "Groceries", -12.5}, bytes.data());
  EXPECT_EQ(bytes, BytesOf(kHandMade));
}

TEST(LedgerEntryLayout, DecodesTheHandMadeRecord) {
  LedgerEntry entry;
  DecodeEntry(BytesOf(kHandMade).data(), entry);
  EXPECT_EQ(entry.date, "150390");
  EXPECT_EQ(entry.type, "FOOD");
  EXPECT_EQ(entry.mark, "*");
  EXPECT_EQ(entry.description, "Groceries");
  EXPECT_EQ(entry.amount, -12.5);
}

TEST(LedgerEntryLayout, AmountsAreLittleEndianBinary64) {
  // 12.5 is 1.5625 times 2 to the 3rd, which gives the high bytes 40 29, stored last. Its negative
  // sets only the sign bit, turning 40 into C0.
  struct Case {
    double value;
    const char* bytes;
  } cases[] = {{12.5, "\x00\x00\x00\x00\x00\x00\x29\x40"},
               {-12.5, "\x00\x00\x00\x00\x00\x00\x29\xC0"},
               {0.1, "\x9A\x99\x99\x99\x99\x99\xB9\x3F"},
               {1e300, "\x9C\x75\x00\x88\x3C\xE4\x37\x7E"}};
  for (const auto& c : cases) {
    std::uint8_t out[8];
    EncodeDouble(c.value, out);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 8), std::string(c.bytes, 8)) << c.value;
    EXPECT_EQ(DecodeDouble(out), c.value);
  }
}

TEST(LedgerEntryLayout, TextsArePaddedOrCutAndTheMarkIsStarOrBlank) {
  Bytes bytes{};
  // The date is cut to 6 characters, the type to 4 and the description from 30 to 27, while the
  // mark X becomes a blank.
  EncodeEntry({"1503901", "GROCERY", "X", std::string(30, 'd'), 0}, bytes.data());
  std::string text(bytes.begin(), bytes.begin() + 38);
  EXPECT_EQ(text, "150390GROC " + std::string(27, 'd'));
  EncodeEntry({}, bytes.data());
  EXPECT_EQ(bytes, BytesOf(std::string(38, ' ') + std::string(8, '\0')));
}

TEST(LedgerEntryLayout, NeverWrittenAndBlankRecordsReadAsEmpty) {
  for (const Bytes& bytes : {Bytes{}, BytesOf(std::string(38, ' ') + std::string(8, '\0'))}) {
    // The entry starts with every field filled, so decoding has to clear each one rather than skip
    // an empty record.
    LedgerEntry entry{"x", "y", "*", "z", 5};
    DecodeEntry(bytes.data(), entry);
    EXPECT_EQ(entry.date, "");
    EXPECT_EQ(entry.type, "");
    EXPECT_EQ(entry.mark, "");
    EXPECT_EQ(entry.description, "");
    EXPECT_EQ(entry.amount, 0);
  }
}

}  // namespace
}  // namespace cw::test
