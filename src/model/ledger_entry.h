// One ledger record: its fields in memory and its 46-byte form in the ledger file.
#pragma once
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "model/data_set.h"

namespace cw {

inline constexpr int kEntryBytes = 46;
inline constexpr int kDateOffset = 0, kDateWidth = 6;
inline constexpr int kTypeOffset = 6, kTypeWidth = 4;
inline constexpr int kMarkOffset = 10, kMarkWidth = 1;
inline constexpr int kDescriptionOffset = 11, kDescriptionWidth = 27;
inline constexpr int kAmountOffset = 38;

inline constexpr std::string_view kReconciledMark = "*";

struct LedgerEntry {
  std::string date;
  std::string type;
  std::string mark;
  std::string description;
  double amount = 0;
};

// An entry's trimmed texts as views of its record's bytes; valid while those bytes are.
struct LedgerEntryView {
  std::string_view date;
  std::string_view type;
  std::string_view mark;
  std::string_view description;
  double amount = 0;
};

inline bool IsReconciledMark(std::string_view mark) { return mark == kReconciledMark; }
bool IsReconciled(const LedgerEntry& entry);
// What the entry contributes to its account's current balance.
double ReconciledAmount(const LedgerEntry& entry);
// The same for an entry in its 46-byte form.
double ReconciledAmount(const std::uint8_t* bytes);

// Where each text of a record ends once trimmed.
struct TrimmedLengths {
  std::uint8_t date = 0, type = 0, mark = 0, description = 0;
};

// Texts space-padded and cut to their widths; the mark is "*" or a blank, nothing else;
// the amount as binary64 little-endian whatever the host's byte order.
void EncodeEntry(const LedgerEntry& entry, std::uint8_t* bytes);
void EncodeDouble(double value, std::uint8_t* bytes);

inline double DecodeDouble(const std::uint8_t* bytes) {
  std::uint64_t bits = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&bits, bytes, sizeof bits);  // already in file order
  } else {
    for (int i = 0; i < 8; ++i) bits |= std::uint64_t{bytes[i]} << (8 * i);
  }
  return std::bit_cast<double>(bits);
}

// Each text through the record-field trim.
TrimmedLengths MeasureEntry(const std::uint8_t* bytes);

// Reports read every entry: the lengths can be measured once and kept.
inline LedgerEntryView ViewEntry(const std::uint8_t* bytes, TrimmedLengths lengths) {
  auto text = [bytes](int offset, std::uint8_t length) {
    return std::string_view(reinterpret_cast<const char*>(bytes + offset), length);
  };
  return {text(kDateOffset, lengths.date), text(kTypeOffset, lengths.type),
          text(kMarkOffset, lengths.mark), text(kDescriptionOffset, lengths.description),
          DecodeDouble(bytes + kAmountOffset)};
}
inline LedgerEntryView ViewEntry(const std::uint8_t* bytes) {
  return ViewEntry(bytes, MeasureEntry(bytes));
}
// The same, copied into the entry's strings (reusing their storage).
void DecodeEntry(const std::uint8_t* bytes, LedgerEntry& entry);

}  // namespace cw
