// The ledger files' checks at open on hostile bytes, then every reader over what opened:
// the input overlays a valid pair of files at a chosen place and may cut either short.
#include <cstdint>
#include <string>

#include "files/ledger_store.h"
#include "fuzz_program.h"
#include "model/ledger_entry.h"

namespace {

constexpr std::size_t kHeader = 3;  // flags, then the overlay's offset (two bytes)
// Separate bits, so a flags byte of 3 cuts both files.
constexpr std::uint8_t kCutLedger = 1, kCutIndex = 2;

std::string BlankLedger() {
  std::string record(cw::kEntryBytes, ' ');
  for (int i = 38; i < cw::kEntryBytes; ++i) record[i] = '\0';
  std::string bytes;
  for (int r = 0; r < cw::kLedgerRecords; ++r) bytes += record;
  return bytes;
}

// Two bytes a slot, low byte first: slot 300 would be 44 then 1. Numbering starts again at 1 for
// each account, so every position points to the slot of the same number.
std::string IdentityIndex() {
  std::string bytes;
  for (int r = 0; r < cw::kLedgerRecords; ++r) {
    int slot = r % cw::kEntriesPerAccount + 1;
    bytes += static_cast<char>(slot & 0xFF);
    bytes += static_cast<char>(slot >> 8);
  }
  return bytes;
}

// The file must not be empty, because the offset is wrapped by its size. The overlay is clipped at
// the end and never lengthens the file. On 10 bytes, offset 13 becomes 3; four bytes then replace
// 3 to 6, and a cut leaves 7.
void Overlay(std::string& file, std::size_t at, std::string_view with, bool cut) {
  at %= file.size();
  std::size_t n = std::min(with.size(), file.size() - at);
  file.replace(at, n, with.substr(0, n));
  if (cut) file.resize(at + n);
}

void ReadEverything(cw::Program& program) {
  for (int account = 1; account <= cw::kMaxAccounts; ++account) {
    for (int p = 1; p <= cw::kEntriesPerAccount; ++p) cw::ReadReportEntry(program, account, p);
    cw::LoadSlotOrder(program, account);
    for (int top = 1; top <= cw::kEntriesPerAccount; top += cw::kPageRows)
      cw::LoadLedgerPage(program, top, account);
    // Writes back the order just loaded, so saving is exercised on whatever the hostile index
    // gave.
    cw::SaveSlotOrder(program, account);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kHeader) return 0;
  // Built once and kept for later inputs; each run overlays copies, so these stay valid.
  static const std::string ledger = BlankLedger(), index = IdentityIndex();
  cw::fuzz::FuzzProgram fuzz;
  std::size_t at = data[1] | (data[2] << 8);
  std::string_view with(reinterpret_cast<const char*>(data) + kHeader, size - kHeader);
  std::string entries = ledger, order = index;
  // The offset counts records, not bytes, so both overlays start on a record boundary and at the
  // same record number.
  Overlay(order, at * 2, with, data[0] & kCutIndex);
  Overlay(entries, at * cw::kEntryBytes, with, data[0] & kCutLedger);
  fuzz.device->files["F.TRN"] = entries;
  fuzz.device->files["F.PTR"] = order;
  cw::Program& program = fuzz.program;
  program.data.AccountCount = cw::kMaxAccounts;
  // Every account is declared full, whatever the files hold, so that no position is passed over as
  // unused.
  for (int account = 1; account <= cw::kMaxAccounts; ++account)
    program.data.entryCount[account] = cw::kEntriesPerAccount;
  try {
    if (cw::OpenLedgerFiles(program, "F")) ReadEverything(program);
  } catch (const cw::Abandoned&) {
  }
  cw::CloseLedgerFiles(program);
  return 0;
}
