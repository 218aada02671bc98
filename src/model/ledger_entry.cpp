/*
 * Converts ledger entries between strings in memory and fixed-width record bytes. EncodeEntry pads
 * or cuts the texts; DecodeEntry goes through ViewEntry, which uses the lengths from MeasureEntry,
 * so padding is dropped on the way back. Both forms of ReconciledAmount give zero for an
 * unreconciled entry, so balances can add up entries without testing the mark.
 */
#include "model/ledger_entry.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "console/field_editor.h"

namespace cw {

static_assert(std::numeric_limits<double>::is_iec559, "amounts are stored as IEEE 754 binary64");

namespace {

void EncodeText(std::string_view text, std::uint8_t* field, int width) {
  std::size_t used = std::min<std::size_t>(text.size(), static_cast<std::size_t>(width));
  // Filling the whole field first supplies the padding: "AB" in a 4-wide field keeps two spaces
  // after it.
  std::memset(field, ' ', static_cast<std::size_t>(width));
  std::memcpy(field, text.data(), used);
}

std::uint8_t TrimmedLength(const std::uint8_t* bytes, int offset, int width) {
  std::string_view field(reinterpret_cast<const char*>(bytes + offset),
                         static_cast<std::size_t>(width));
  // The widest text field is 27 bytes, so the length fits in one byte.
  return static_cast<std::uint8_t>(TrimTextView(field).size());
}

}  // namespace

bool IsReconciled(const LedgerEntry& entry) { return IsReconciledMark(entry.mark); }

double ReconciledAmount(const LedgerEntry& entry) { return IsReconciled(entry) ? entry.amount : 0; }

double ReconciledAmount(const std::uint8_t* bytes) {
  // Tests the raw mark byte, so no text has to be measured.
  return bytes[kMarkOffset] == kReconciledMark[0] ? DecodeDouble(bytes + kAmountOffset) : 0;
}

void EncodeDouble(double value, std::uint8_t* bytes) {
  auto bits = std::bit_cast<std::uint64_t>(value);
  // The lowest byte goes first: bits ending in 0x0102 store 0x02, then 0x01.
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

void EncodeEntry(const LedgerEntry& entry, std::uint8_t* bytes) {
  EncodeText(entry.date, bytes + kDateOffset, kDateWidth);
  EncodeText(entry.type, bytes + kTypeOffset, kTypeWidth);
  bytes[kMarkOffset] = IsReconciled(entry) ? kReconciledMark[0] : ' ';
  EncodeText(entry.description, bytes + kDescriptionOffset, kDescriptionWidth);
  EncodeDouble(entry.amount, bytes + kAmountOffset);
}

TrimmedLengths MeasureEntry(const std::uint8_t* bytes) {
  return {TrimmedLength(bytes, kDateOffset, kDateWidth),
          TrimmedLength(bytes, kTypeOffset, kTypeWidth),
          TrimmedLength(bytes, kMarkOffset, kMarkWidth),
          TrimmedLength(bytes, kDescriptionOffset, kDescriptionWidth)};
}

void DecodeEntry(const std::uint8_t* bytes, LedgerEntry& entry) {
  LedgerEntryView view = ViewEntry(bytes);
  entry.date.assign(view.date);
  entry.type.assign(view.type);
  entry.mark.assign(view.mark);
  entry.description.assign(view.description);
  entry.amount = view.amount;
}

}  // namespace cw
