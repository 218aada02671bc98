// One ledger record: its fields in memory and its 46-byte form in the ledger file.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace cw {

inline constexpr int kEntryBytes = 46;
inline constexpr int kDateOffset = 0, kDateWidth = 6;
inline constexpr int kTypeOffset = 6, kTypeWidth = 4;
inline constexpr int kMarkOffset = 10, kMarkWidth = 1;
inline constexpr int kDescriptionOffset = 11, kDescriptionWidth = 27;
inline constexpr int kAmountOffset = 38;

inline constexpr std::string_view kReconciledMark = "*";
inline constexpr std::string_view kTransferType = "TRAN";

struct LedgerEntry {
  std::string date;
  std::string type;
  std::string mark;
  std::string description;
  double amount = 0;
};

bool IsReconciled(const LedgerEntry& entry);
// What the entry contributes to its account's current balance.
double ReconciledAmount(const LedgerEntry& entry);

// Texts space-padded and cut to their widths; the mark is "*" or a blank, nothing else;
// the amount as binary64 little-endian whatever the host's byte order.
void EncodeEntry(const LedgerEntry& entry, std::uint8_t* bytes);
// Each text through the record-field trim; reuses the strings' storage.
void DecodeEntry(const std::uint8_t* bytes, LedgerEntry& entry);

void EncodeDouble(double value, std::uint8_t* bytes);
double DecodeDouble(const std::uint8_t* bytes);

// A text read from a fixed-length field: empty when its first byte is NUL or it is all
// blanks, otherwise without trailing blanks.
std::string_view TrimRecordText(std::string_view text);

}  // namespace cw
