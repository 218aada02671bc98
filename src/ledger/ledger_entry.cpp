/*
 * Converts a ledger entry to and from its fixed-length record. EncodeEntry and DecodeEntry place
 * the fields by the same offsets, so a change to one needs the same change in the other, and the
 * buffer must hold all 46 bytes.
 */
#include "ledger/ledger_entry.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

namespace cw {

static_assert(std::numeric_limits<double>::is_iec559, "amounts are stored as IEEE 754 binary64");

namespace {

// The field is filled with blanks before the copy, so a short text is padded: "ABC" in a field of
// 4 becomes "ABC ".
void EncodeText(std::string_view text, std::uint8_t* field, int width) {
  std::size_t used = std::min<std::size_t>(text.size(), static_cast<std::size_t>(width));
  std::memset(field, ' ', static_cast<std::size_t>(width));
  std::memcpy(field, text.data(), used);
}

void DecodeText(const std::uint8_t* field, int width, std::string& text) {
  text.assign(TrimRecordText({reinterpret_cast<const char*>(field), static_cast<std::size_t>(width)}));
}

}  // namespace

bool IsReconciled(const LedgerEntry& entry) { return entry.mark == kReconciledMark; }

double ReconciledAmount(const LedgerEntry& entry) { return IsReconciled(entry) ? entry.amount : 0; }

std::string_view TrimRecordText(std::string_view text) {
  if (text.empty() || text.front() == '\0') return {};
  std::size_t end = text.find_last_not_of(' ');
  if (end == std::string_view::npos) return {};
  return text.substr(0, end + 1);
}

void EncodeDouble(double value, std::uint8_t* bytes) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  // Shifting makes the order independent of the host: 1.0 is 0x3FF0000000000000, so bytes 0 to 5
  // are 0, byte 6 is 0xF0 and byte 7 is 0x3F.
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

double DecodeDouble(const std::uint8_t* bytes) {
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i) bits |= std::uint64_t{bytes[i]} << (8 * i);
  return std::bit_cast<double>(bits);
}

void EncodeEntry(const LedgerEntry& entry, std::uint8_t* bytes) {
  EncodeText(entry.date, bytes + kDateOffset, kDateWidth);
  EncodeText(entry.type, bytes + kTypeOffset, kTypeWidth);
  // Any mark other than exactly "*" is written as a blank, so such a text does not survive a round
  // trip.
  bytes[kMarkOffset] = IsReconciled(entry) ? kReconciledMark[0] : ' ';
  EncodeText(entry.description, bytes + kDescriptionOffset, kDescriptionWidth);
  EncodeDouble(entry.amount, bytes + kAmountOffset);
}

void DecodeEntry(const std::uint8_t* bytes, LedgerEntry& entry) {
  DecodeText(bytes + kDateOffset, kDateWidth, entry.date);
  DecodeText(bytes + kTypeOffset, kTypeWidth, entry.type);
  DecodeText(bytes + kMarkOffset, kMarkWidth, entry.mark);
  DecodeText(bytes + kDescriptionOffset, kDescriptionWidth, entry.description);
  entry.amount = DecodeDouble(bytes + kAmountOffset);
}

}  // namespace cw
