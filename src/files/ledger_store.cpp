/*
 * Keeps the ledger entries of all accounts in two record files, one of entries and one of slot
 * numbers. An account owns 500 records in each: index positions 1 to its count name the slots of
 * its entries in order, and the later positions name its free slots, so reordering never moves an
 * entry. One account at a time can have its order held in SlotOrder; page work and RemoveEntryAt
 * need it held, while appends and report reads need it released through SaveSlotOrder. Counts and
 * balances change only in program.data, and MendInterruptedChanges brings them back in line with
 * the files after a stop.
 */
#include "files/ledger_store.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "device/device_guard.h"
#include "device/device_io.h"
#include "files/file_state.h"
#include "model/amount.h"

namespace cw {

namespace {

DeviceIo& Device(FileState& program) { return *program.services.device; }

// Records are numbered from 1, so this is the record just before the account's first: account 3
// gives 1000, and its slot 7 is record 1007. Account 0 would give -500, which is why callers check
// the account first.
int Base(int account) { return (account - 1) * kEntriesPerAccount; }

void CheckAccount(int account) {
  if (account < 1 || account > kMaxAccounts) throw std::out_of_range("account number");
}

// Low byte first, then read as signed 16 bits: F4 01 is 500, while FF FF is -1 and not 65535, so a
// corrupt value fails the range test at either end.
int DecodeSlot(const std::uint8_t* bytes) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8)));
}

void EncodeSlot(int slot, std::uint8_t* bytes) {
  auto bits = static_cast<std::uint16_t>(slot);
  bytes[0] = static_cast<std::uint8_t>(bits);
  bytes[1] = static_cast<std::uint8_t>(bits >> 8);
}

bool InSlotRange(int slot) { return slot >= 1 && slot <= kEntriesPerAccount; }

// True when the values at positions 1..500 are each of 1..500 once.
template <typename SlotAt>
bool IsPermutation(SlotAt slotAt) {
  // Index 0 stays unused so that slots index the array directly. 500 values that are all in range
  // and never repeat must cover every slot, so no second pass looks for missing ones.
  std::array<bool, kEntriesPerAccount + 1> seen{};
  for (int p = 1; p <= kEntriesPerAccount; ++p) {
    int slot = slotAt(p);
    if (!InSlotRange(slot) || seen[slot]) return false;
    seen[slot] = true;
  }
  return true;
}

bool IndexRegionIsPermutation(const RecordFile& index, int account) {
  return IsPermutation([&](int p) { return DecodeSlot(index.Record(Base(account) + p)); });
}

// The slot an index record holds, checked before it can address a ledger record.
int CheckedSlot(FileState& program, int record) {
  int slot = DecodeSlot(program.ledger.index.Record(record));
  if (!InSlotRange(slot)) throw DamageFound(kIndexDamaged);
  return slot;
}

// The count comes from the data set and not from the ledger files, so it is tested before it
// bounds a loop: anything above 500 would run on into the next account's region.
int CheckedCount(FileState& program, int account) {
  CheckAccount(account);
  int count = program.data.entryCount[account];
  if (count < 0 || count > kEntriesPerAccount) throw DamageFound(kIndexDamaged);
  return count;
}

// With `loaded` true the account must be the one whose order is in SlotOrder; with false it must
// not be, because the held order can be newer than the index file and reading the file would give
// stale positions. A mismatch is a caller's mistake and so a logic_error, not file damage.
void RequireLoaded(const FileState& program, int account, bool loaded) {
  if ((program.ledger.slotOrderAccount == account) != loaded)
    throw std::logic_error(loaded ? "SlotOrder of another account" : "account held by the screen");
}

void MeasureEntries(LedgerStore& ledger, int first, int count) {
  for (int record = first; record < first + count; ++record)
    ledger.trimmed[record] = MeasureEntry(ledger.entries.Record(record));
}

// The save's test seam reaches the ledger writes too, so a test can stop at any of them.
void InjectedFault(FileState& program, SaveStep step, const RecordFile& file) {
  // Zero means no fault. Any other code is raised inside the guard and before the real write, so
  // it takes the path of a true device error with nothing yet written.
  int injected = program.saveFault ? program.saveFault(step) : 0;
  if (injected != 0) RaiseDeviceError(injected, file.Path());
}

bool WriteEntryRecords(FileState& program, int first, const std::uint8_t* bytes, int count) {
  bool written = RunGuarded(program, [&] {
    InjectedFault(program, SaveStep::LedgerWrite, program.ledger.entries);
    program.ledger.entries.Write(Device(program), first, bytes, count);
  });
  // Measured whether or not the write went through, so the trimmed lengths always describe what
  // Record() now returns. Report reads and the mending of undated entries rely on them.
  MeasureEntries(program.ledger, first, count);
  return written;
}

void WriteIndexRecords(FileState& program, int first, const std::uint8_t* bytes, int count) {
  RunGuarded(program, [&] {
    InjectedFault(program, SaveStep::IndexWrite, program.ledger.index);
    program.ledger.index.Write(Device(program), first, bytes, count);
  });
}

bool WriteEntry(FileState& program, int record, const LedgerEntry& entry) {
  std::array<std::uint8_t, kEntryBytes> bytes{};
  EncodeEntry(entry, bytes.data());
  return WriteEntryRecords(program, record, bytes.data(), 1);
}

using EntryRegion = std::array<std::uint8_t, kEntriesPerAccount * kEntryBytes>;
using IndexRegion = std::array<std::uint8_t, kEntriesPerAccount * kIndexBytes>;

// Blank records are built by encoding a default entry, so they match what an emptied row writes,
// whatever bytes EncodeEntry gives for empty fields.
EntryRegion BlankRegion() {
  EntryRegion bytes{};
  for (int e = 0; e < kEntriesPerAccount; ++e)
    EncodeEntry(LedgerEntry{}, bytes.data() + e * kEntryBytes);
  return bytes;
}

// Position p names slot p, so a new account fills its records one after another and HeldAppends
// can write many entries in one go.
IndexRegion IdentityRegion() {
  IndexRegion bytes{};
  for (int e = 0; e < kEntriesPerAccount; ++e) EncodeSlot(e + 1, bytes.data() + e * kIndexBytes);
  return bytes;
}

// A whole file of the same region repeated for every account.
template <typename Region>
std::vector<std::uint8_t> EveryRegion(const Region& region) {
  std::vector<std::uint8_t> bytes;
  for (int account = 1; account <= kMaxAccounts; ++account)
    bytes.insert(bytes.end(), region.begin(), region.end());
  return bytes;
}

// Only the LedgerEntry part is assigned; whatever else a LedgerRow carries is kept.
void EmptyRow(LedgerRow& row) { static_cast<LedgerEntry&>(row) = LedgerEntry{}; }

// Opens one file under the guard; refused when the open was ignored or the file is damaged.
LedgerOpening OpenRecordFile(FileState& program, RecordFile& file, const std::string& path,
                             std::string_view damaged, FileAccess access) {
  // Two failures are told apart: a guarded open that was given up returns the default result,
  // while an Open that ran and returned false gets the damage text.
  bool sized = false;
  if (!RunGuarded(program, [&] { sized = file.Open(Device(program), path, access); })) return {};
  if (!sized) return {false, damaged};
  return {true, {}};
}

// No writer of this program stores an amount that is not a finite number: one that is
// would turn a balance into nonsense, which no accounts file can hold.
LedgerOpening CheckEntryAmounts(const RecordFile& entries) {
  // Every record is looked at, free slots included, since any of them may be read later by
  // position.
  for (int record = 1; record <= kLedgerRecords; ++record)
    if (!std::isfinite(DecodeDouble(entries.Record(record) + kAmountOffset)))
      return {false, kLedgerDamaged};
  return {true, {}};
}

LedgerOpening CheckIndexRegions(const RecordFile& index) {
  for (int account = 1; account <= kMaxAccounts; ++account)
    if (!IndexRegionIsPermutation(index, account)) return {false, kIndexDamaged};
  return {true, {}};
}

}  // namespace

bool WriteEntryAt(FileState& program, int record, const LedgerEntry& entry) {
  return WriteEntry(program, record, entry);
}

int RecordNumber(int account, int slot) {
  CheckAccount(account);
  if (!InSlotRange(slot)) throw std::out_of_range("slot number");
  return Base(account) + slot;
}

bool CreateLedgerFiles(FileState& program, const std::string& base) {
  // Closing first also releases a held slot order, which would belong to the files being replaced.
  CloseLedgerFiles(program);
  LedgerStore& ledger = program.ledger;
  auto entries = EveryRegion(BlankRegion());
  auto order = EveryRegion(IdentityRegion());
  std::string entriesPath = base + std::string(kLedgerExtension);
  std::string indexPath = base + std::string(kIndexExtension);
  // The index is created only once the entries file has been. If either fails, both are closed, so
  // the store is never left half open.
  bool created =
      RunGuarded(program, [&] { ledger.entries.Create(Device(program), entriesPath, entries); }) &&
      RunGuarded(program, [&] { ledger.index.Create(Device(program), indexPath, order); });
  if (created)
    MeasureEntries(ledger, 1, kLedgerRecords);
  else
    CloseLedgerFiles(program);
  return created;
}

LedgerOpening OpenLedgerFiles(FileState& program, const std::string& base, FileAccess access) {
  CloseLedgerFiles(program);
  LedgerStore& ledger = program.ledger;
  LedgerOpening opening = OpenRecordFile(
      program, ledger.entries, base + std::string(kLedgerExtension), kLedgerDamaged, access);
  if (opening)
    opening = OpenRecordFile(program, ledger.index, base + std::string(kIndexExtension),
                             kIndexDamaged, access);
  // The contents are checked only after both files have opened, and measured only when both checks
  // pass. The first failure is the one returned.
  if (opening) opening = CheckEntryAmounts(ledger.entries);
  if (opening) opening = CheckIndexRegions(ledger.index);
  if (opening)
    MeasureEntries(ledger, 1, kLedgerRecords);
  else
    CloseLedgerFiles(program);
  return opening;
}

bool SyncLedgerFiles(FileState& program) {
  return RunGuarded(program, [&] {
    program.ledger.entries.Sync();
    program.ledger.index.Sync();
  });
}

// A held slot order is released here without being written, so a caller that wants it kept must
// save it first.
void CloseLedgerFiles(FileState& program) {
  program.ledger.entries.Close(Device(program));
  program.ledger.index.Close(Device(program));
  program.ledger.slotOrderAccount = 0;
}

void ReadEntryIntoRow(FileState& program, int record, int row) {
  DecodeEntry(program.ledger.entries.Record(record), program.ledger.LedgerPage.at(row));
}

void WriteRowToEntry(FileState& program, int record, int row) {
  WriteEntry(program, record, program.ledger.LedgerPage.at(row));
}

void LoadLedgerPage(FileState& program, int top, int account) {
  RequireLoaded(program, account, true);
  // All rows are emptied first, so rows outside the account's entries show blank instead of the
  // previous page.
  for (int k = 1; k <= kPageRows; ++k) EmptyRow(program.ledger.LedgerPage[k]);
  int last = std::min(top + kPageRows - 1, CheckedCount(program, account));
  // `top` may be below 1, in which case the first rows stay blank: with top -2, position 1 lands
  // in row 4. With top 11, position 13 lands in row 3.
  for (int p = std::max(top, 1); p <= last; ++p)
    ReadEntryIntoRow(program, Base(account) + program.ledger.SlotOrder[p], p - top + 1);
}

void SaveLedgerPage(FileState& program, int top, int account) {
  RequireLoaded(program, account, true);
  // The same range and row arithmetic as LoadLedgerPage, so each row returns to the record it came
  // from as long as `top`, the order and the count have not changed in between. Blank rows past
  // the last entry are not written.
  int last = std::min(top + kPageRows - 1, CheckedCount(program, account));
  for (int p = std::max(top, 1); p <= last; ++p)
    WriteRowToEntry(program, Base(account) + program.ledger.SlotOrder[p], p - top + 1);
}

namespace {

AccountOrder ReadOrder(FileState& program, int account) {
  CheckAccount(account);
  AccountOrder order{};
  for (int p = 1; p <= kEntriesPerAccount; ++p)
    order[p] = DecodeSlot(program.ledger.index.Record(Base(account) + p));
  if (!IsPermutation([&](int p) { return order[p]; })) throw DamageFound(kIndexDamaged);
  return order;
}

void WriteOrder(FileState& program, int account, const AccountOrder& order) {
  // Checked before writing as well as after reading: a slot named twice would show one entry at
  // two positions and leave another slot out of reach.
  if (!IsPermutation([&](int p) { return order[p]; })) throw DamageFound(kIndexDamaged);
  IndexRegion bytes{};
  for (int p = 1; p <= kEntriesPerAccount; ++p)
    EncodeSlot(order[p], bytes.data() + (p - 1) * kIndexBytes);
  // An order the file already holds costs no write and no sync.
  if (std::equal(bytes.begin(), bytes.end(), program.ledger.index.Record(Base(account) + 1)))
    return;
  WriteIndexRecords(program, Base(account) + 1, bytes.data(), kEntriesPerAccount);
}

}  // namespace

void LoadSlotOrder(FileState& program, int account) {
  // ReadOrder throws on a damaged index before anything is assigned, so the account is marked as
  // held only with a sound order behind it.
  program.ledger.SlotOrder = ReadOrder(program, account);
  program.ledger.slotOrderAccount = account;
}

void WriteSlotOrder(FileState& program, int account) {
  RequireLoaded(program, account, true);
  WriteOrder(program, account, program.ledger.SlotOrder);
}

AccountOrder ReadAccountOrder(FileState& program, int account) {
  RequireLoaded(program, account, false);
  return ReadOrder(program, account);
}

void WriteAccountOrder(FileState& program, int account, const AccountOrder& order) {
  RequireLoaded(program, account, false);
  WriteOrder(program, account, order);
}

// Writes the held order and then releases the account, after which the functions that read the
// index file accept it again. WriteSlotOrder alone keeps it held.
void SaveSlotOrder(FileState& program, int account) {
  WriteSlotOrder(program, account);
  program.ledger.slotOrderAccount = 0;
}

// False means only that the account is full; an ignored write still returns true. The entry goes
// to the slot named just past the count, and is written before it is counted, so a stop between
// the two leaves an uncounted entry that BlankUncountedSlots clears.
bool AppendEntry(FileState& program, int account, const LedgerEntry& entry) {
  RequireLoaded(program, account, false);
  int count = CheckedCount(program, account);
  if (count == kEntriesPerAccount) return false;
  int slot = CheckedSlot(program, Base(account) + count + 1);
  // An ignored write counts nothing, so the count and balance keep matching the file.
  if (!WriteEntry(program, Base(account) + slot, entry)) return true;
  program.data.entryCount[account] = count + 1;
  program.data.Accounts[account].balance += ReconciledAmount(entry);
  return true;
}

// The buffer is as large as the whole ledger and each entry sits at its own record's offset, so a
// run of neighbouring records can be written straight from it without being gathered first.
HeldAppends::HeldAppends(FileState& program)
    : program_(program), bytes_(std::size_t{kLedgerRecords} * kEntryBytes) {}

// Held entries are included, so an account with 498 written and 2 held already counts as full.
int HeldAppends::EntryCount(int account) {
  return CheckedCount(program_, account) + runs_[account].count;
}

bool HeldAppends::Append(int account, const LedgerEntry& entry) {
  RequireLoaded(program_, account, false);
  int count = EntryCount(account);
  if (count == kEntriesPerAccount) return false;
  int slot = DecodeSlot(program_.ledger.index.Record(Base(account) + count + 1));
  if (!InSlotRange(slot)) {
    // What was accepted earlier, for every account, is written before the damage is reported, so
    // the throw does not lose it.
    Flush();
    throw DamageFound(kIndexDamaged);
  }
  Run& run = runs_[account];
  int record = Base(account) + slot;
  // A run must be consecutive records. If slots 5 and 6 are held and the next free slot is 9,
  // those two are written and the call starts again. It recurses only once, because the flushed
  // run is then empty; the free position is worked out afresh, since an ignored write leaves the
  // count where it was.
  if (run.count > 0 && record != run.firstRecord + run.count) {
    FlushAccount(account);
    return Append(account, entry);
  }
  if (run.count == 0) run.firstRecord = record;
  ++run.count;
  EncodeEntry(entry, bytes_.data() + static_cast<std::size_t>(record - 1) * kEntryBytes);
  return true;
}

void HeldAppends::Flush() {
  for (int account = 1; account <= kMaxAccounts; ++account) FlushAccount(account);
}

void HeldAppends::FlushAccount(int account) {
  Run run = runs_[account];
  // Cleared before the write, so a write that throws or is ignored is not tried again by a later
  // flush. EntryCount then falls back to the written entries alone.
  runs_[account] = Run{};
  if (run.count == 0) return;
  const std::uint8_t* bytes =
      bytes_.data() + static_cast<std::size_t>(run.firstRecord - 1) * kEntryBytes;
  // As in AppendEntry, an ignored write changes neither count nor balance; here that covers the
  // whole run.
  if (!WriteEntryRecords(program_, run.firstRecord, bytes, run.count)) return;
  program_.data.entryCount[account] += run.count;
  double& balance = program_.data.Accounts[account].balance;
  for (int k = 0; k < run.count; ++k) balance += ReconciledAmount(bytes + k * kEntryBytes);
}

// `row` must be the page row showing the entry at `position`, since the amount taken off the
// balance is read from it. The new order is left in SlotOrder; WriteSlotOrder or SaveSlotOrder
// puts it in the file.
void RemoveEntryAt(FileState& program, int account, int position, int row) {
  RequireLoaded(program, account, true);
  int count = CheckedCount(program, account);
  if (position < 1 || position > count) throw std::out_of_range("no entry at that position");
  auto& order = program.ledger.SlotOrder;
  LedgerRow& shown = program.ledger.LedgerPage.at(row);
  // Taken before the row is emptied, after which the amount would be gone.
  double removed = ReconciledAmount(shown);
  EmptyRow(shown);
  // The blank record is written while the index file still names it. After a stop here that
  // position has no date, which is how DropUndatedPositions recognises it.
  WriteRowToEntry(program, Base(account) + order[position], row);
  int freed = order[position];
  // The freed slot goes just past the old count, or to position 500 when the account was full.
  // With slots 3, 7, 1, 9 in use and 5 free next, removing position 2 gives 3, 1, 9, then 5 and 7
  // as free slots.
  int next = std::min(count + 1, kEntriesPerAccount);
  if (position < next) {
    std::copy(order.begin() + position + 1, order.begin() + next + 1, order.begin() + position);
    order[next] = freed;
  }
  program.data.entryCount[account] = count - 1;
  program.data.Accounts[account].balance -= removed;
}

// Empties the account in memory first and then both its regions in the files. A slot order held
// for it is not touched.
void ResetAccountSlots(FileState& program, int account) {
  CheckAccount(account);
  DataSet& data = program.data;
  data.Accounts[account] = Account{};
  data.entryCount[account] = 0;
  data.memo[account].fill(std::string{});
  auto order = IdentityRegion();
  auto blanks = BlankRegion();
  WriteIndexRecords(program, Base(account) + 1, order.data(), kEntriesPerAccount);
  WriteEntryRecords(program, Base(account) + 1, blanks.data(), kEntriesPerAccount);
}

// Index records hold slots counted within the account, so they can be copied to another region
// unchanged. Only the files move: accounts, counts and memos are left to the caller. The check on
// `account - 1` rejects account 1, which has no region below it.
void MoveRegionDown(FileState& program, int account) {
  CheckAccount(account - 1);
  CheckAccount(account);
  LedgerStore& ledger = program.ledger;
  int from = Base(account) + 1, to = Base(account - 1) + 1;
  WriteIndexRecords(program, to, ledger.index.Record(from), kEntriesPerAccount);
  WriteEntryRecords(program, to, ledger.entries.Record(from), kEntriesPerAccount);
}

// Positions are looked up in the index file, so the account must not be held by the screen.
int EntryRecordAt(FileState& program, int account, int position) {
  RequireLoaded(program, account, false);
  if (position < 1 || position > CheckedCount(program, account))
    throw std::out_of_range("no entry at that position");
  return Base(account) + CheckedSlot(program, Base(account) + position);
}

LedgerEntryView ReadReportEntry(FileState& program, int account, int position) {
  int record = EntryRecordAt(program, account, position);
  return ViewEntry(program.ledger.entries.Record(record), program.ledger.trimmed[record]);
}

DateKey EarliestEntryDate(FileState& program) {
  DateKey earliest;
  DateSortKey earliestKey;
  for (int account = 1; account <= program.data.AccountCount; ++account)
    for (int position = 1; position <= CheckedCount(program, account); ++position) {
      std::string_view date = ReadReportEntry(program, account, position).date;
      // Entries with an invalid date are passed over. If no entry has a valid one the result is
      // empty, and while `earliest` is empty `earliestKey` is not compared.
      if (!IsValidDateKey(date)) continue;
      DateSortKey key = SortKeyOf(date);
      if (earliest.empty() || key < earliestKey) {
        earliest = std::string(date);
        earliestKey = key;
      }
    }
  return earliest;
}

// Takes off what the old version of an entry added to the balance and puts on what the new one
// adds. No file is written.
void AdjustBalance(FileState& program, int account, const LedgerEntry& before,
                   const LedgerEntry& after) {
  CheckAccount(account);
  double& balance = program.data.Accounts[account].balance;
  balance -= ReconciledAmount(before);
  balance += ReconciledAmount(after);
}

namespace {

// All four text fields must be empty and the amount zero; a record with only an amount still
// counts as used.
bool IsBlankRecord(const LedgerStore& ledger, int record) {
  const TrimmedLengths& t = ledger.trimmed[record];
  return t.date + t.type + t.mark + t.description == 0 &&
         DecodeDouble(ledger.entries.Record(record) + kAmountOffset) == 0;
}

// Entries without a date are never confirmed: such a position is a deletion cut short.
bool DropUndatedPositions(FileState& program, int account) {
  LedgerStore& ledger = program.ledger;
  int count = CheckedCount(program, account);
  // The order is rebuilt in three groups, each keeping its own sequence. With a count of 4, slots
  // 3, 7, 1, 9 and no date in 7, it becomes 3, 1, 9, 7 and then the free slots, and the count
  // drops to 3.
  std::vector<int> kept, dropped, free;
  for (int p = 1; p <= kEntriesPerAccount; ++p) {
    int slot = DecodeSlot(ledger.index.Record(Base(account) + p));
    if (p > count)
      free.push_back(slot);
    else if (ledger.trimmed[Base(account) + slot].date == 0)
      dropped.push_back(slot);
    else
      kept.push_back(slot);
  }
  if (dropped.empty()) return false;
  kept.insert(kept.end(), dropped.begin(), dropped.end());
  kept.insert(kept.end(), free.begin(), free.end());
  IndexRegion bytes{};
  for (int p = 1; p <= kEntriesPerAccount; ++p)
    EncodeSlot(kept[p - 1], bytes.data() + (p - 1) * kIndexBytes);
  WriteIndexRecords(program, Base(account) + 1, bytes.data(), kEntriesPerAccount);
  program.data.entryCount[account] = count - static_cast<int>(dropped.size());
  return true;
}

// A free slot holding an entry is an addition whose accounts-file save never happened.
bool BlankUncountedSlots(FileState& program, int account) {
  bool changed = false;
  for (int p = CheckedCount(program, account) + 1; p <= kEntriesPerAccount; ++p) {
    int record = Base(account) + CheckedSlot(program, Base(account) + p);
    // Records already blank are skipped, so an account with nothing to mend costs no writes and
    // reports no change.
    if (IsBlankRecord(program.ledger, record)) continue;
    WriteEntry(program, record, LedgerEntry{});
    changed = true;
  }
  return changed;
}

bool RecountBalance(FileState& program, int account) {
  Account& holder = program.data.Accounts[account];
  // Starts from the opening balance and adds each counted entry's reconciled amount, so the count
  // must have been mended before this runs.
  double balance = holder.openingBalance;
  for (int p = 1; p <= CheckedCount(program, account); ++p)
    balance += ReconciledAmount(program.ledger.entries.Record(EntryRecordAt(program, account, p)));
  // Sums taken in another order differ in the last bits; only a penny is a disagreement.
  if (Amount(balance).SamePence(Amount(holder.balance))) return false;
  holder.balance = balance;
  return true;
}

}  // namespace

bool MendInterruptedChanges(FileState& program) {
  // A screen left part way holds a slot order at least as new as the file's, newer while a
  // deletion or a sort waited at the error prompt of its index write: it goes first.
  if (int held = program.ledger.slotOrderAccount; held != 0) SaveSlotOrder(program, held);
  bool changed = false;
  for (int account = 1; account <= program.data.AccountCount; ++account) {
    // The order matters: dropping positions lowers the count, blanking then clears everything past
    // it, dropped slots included, and the balance is summed over what remains. `|=` runs all three
    // steps even when an earlier one has already made a change.
    changed |= DropUndatedPositions(program, account);
    changed |= BlankUncountedSlots(program, account);
    changed |= RecountBalance(program, account);
  }
  return changed;
}

}  // namespace cw
