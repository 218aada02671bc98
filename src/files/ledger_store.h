// The ledger store: the open data set's ledger file (.TRN) and index file (.PTR), the one
// SlotOrder and the LedgerPage, and the operations every writer and reader goes through.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "files/record_file.h"
#include "model/data_set.h"
#include "model/ledger_entry.h"

namespace cw {

struct FileState;

inline constexpr int kLedgerRecords = kMaxAccounts * kEntriesPerAccount;
inline constexpr int kIndexBytes = 2;
inline constexpr int kPageRows = 13;

inline constexpr std::string_view kLedgerExtension = ".TRN";
inline constexpr std::string_view kIndexExtension = ".PTR";
inline constexpr std::string_view kLedgerDamaged = "Transaction File Is Damaged";
inline constexpr std::string_view kIndexDamaged = "Transaction Index Is Damaged";

struct LedgerRow : LedgerEntry {
  double RunningBalance = 0;
};

struct LedgerStore {
  RecordFile entries{kEntryBytes, kLedgerRecords};
  RecordFile index{kIndexBytes, kLedgerRecords};
  // Each ledger record's trimmed text lengths, kept with the records' bytes.
  std::array<TrimmedLengths, kLedgerRecords + 1> trimmed{};
  // Positions 1..500 of the account loaded by LoadSlotOrder; 0 when none is loaded.
  std::array<int, kEntriesPerAccount + 1> SlotOrder{};
  int slotOrderAccount = 0;
  std::array<LedgerRow, kPageRows + 1> LedgerPage{};
};

// What OpenLedgerFiles found: true when both files are open; otherwise `damage` is the
// message for the user, or empty when the user chose to ignore a failed open.
struct LedgerOpening {
  bool opened = false;
  std::string_view damage;
  explicit operator bool() const { return opened; }
};

// Files: base is DataPath + name; the extensions are added here. Both open with the data
// set and close with it.
bool CreateLedgerFiles(FileState& program, const std::string& base);
// Refused when a file cannot be opened or is damaged (wrong size, an index region that is
// not a permutation of 1..500); nothing is left open then.
LedgerOpening OpenLedgerFiles(FileState& program, const std::string& base,
                              FileAccess access = FileAccess::ReadWrite);
void CloseLedgerFiles(FileState& program);
// Both files' writes made durable under the guard; false when the user chose Ignore.
bool SyncLedgerFiles(FileState& program);

// The calls below throw DamageFound with kIndexDamaged when an entry count or a slot
// number read is out of its range; nothing has been written then.

// Record numbers 1..5000, LedgerPage rows 1..13.
void ReadEntryIntoRow(FileState& program, int record, int row);
void WriteRowToEntry(FileState& program, int record, int row);
int RecordNumber(int account, int slot);
// One record written as it stands; false when the user chose Ignore.
bool WriteEntryAt(FileState& program, int record, const LedgerEntry& entry);

// The manual transactions screen's window onto the loaded SlotOrder.
void LoadLedgerPage(FileState& program, int top, int account);
void SaveLedgerPage(FileState& program, int top, int account);
void LoadSlotOrder(FileState& program, int account);
void SaveSlotOrder(FileState& program, int account);
// Writes the loaded SlotOrder back and keeps it loaded.
void WriteSlotOrder(FileState& program, int account);

// An account's index region, positions 1..500, for one whose SlotOrder is not loaded.
using AccountOrder = std::array<int, kEntriesPerAccount + 1>;
AccountOrder ReadAccountOrder(FileState& program, int account);
// Written in one call unless the file holds it already; a broken order is never written.
void WriteAccountOrder(FileState& program, int account, const AccountOrder& order);

// Appends to an account whose SlotOrder is not loaded; false when it is full (500).
// A write the user chose to ignore adds nothing to the count or the balance.
bool AppendEntry(FileState& program, int account, const LedgerEntry& entry);

// Appends as AppendEntry does, but holds back each account's run of entries for
// consecutive records and writes the run in one call: when the next slot is not the next
// record, and at Flush, which must come before anything waits for the user. Counts and
// balances change as each run reaches the file; an ignored write drops its run.
class HeldAppends {
 public:
  explicit HeldAppends(FileState& program);
  // The entries of the account, those held back included.
  int EntryCount(int account);
  // False when the account is full.
  bool Append(int account, const LedgerEntry& entry);
  void Flush();

 private:
  struct Run {
    int firstRecord = 0;
    int count = 0;
  };
  void FlushAccount(int account);

  FileState& program_;
  std::array<Run, kMaxAccounts + 1> runs_{};
  std::vector<std::uint8_t> bytes_;  // record by record, placed as in the file
};

// Removes the entry at `position` of the loaded SlotOrder, shown on LedgerPage row `row`.
void RemoveEntryAt(FileState& program, int account, int position, int row);

// Empties an account slot in memory and its regions in both files.
void ResetAccountSlots(FileState& program, int account);
// Copies both regions of `account` to the regions of account - 1, record for record.
void MoveRegionDown(FileState& program, int account);

// Readers outside the screen: the entry at a display position, through the index file.
int EntryRecordAt(FileState& program, int account, int position);
// The view lasts until the next write to the ledger file.
LedgerEntryView ReadReportEntry(FileState& program, int account, int position);

// The date of the open set's earliest entry, empty when it has none: entries carried from
// the year before lie before the year's first day.
DateKey EarliestEntryDate(FileState& program);
// After a stop part way through a change, makes the ledger files and the accounts' counts
// and balances agree again: positions whose entry has no date leave the list, free slots
// that hold an entry are blanked, and a balance that is not its opening balance plus its
// reconciled entries is set to that. True when anything changed.
bool MendInterruptedChanges(FileState& program);

// Balance discipline: the current balance follows the reconciled amounts.
void AdjustBalance(FileState& program, int account, const LedgerEntry& before,
                   const LedgerEntry& after);

}  // namespace cw
