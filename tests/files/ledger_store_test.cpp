/*
 * Checks the ledger's two files, BOOKS.TRN with 46-byte entries and BOOKS.PTR with two-byte slot
 * numbers, against the order, page and counts held in memory. Ten accounts have 500 slots each,
 * and an account's index region lists its slots in display order, with the free ones after the
 * entries. The tests load an order and a page, edit through the store, save the order, then read
 * the raw bytes back through the session. Damage must come back to the caller with nothing drawn
 * on the screen. A random run at the end compares the store with plain lists.
 */
#include "files/ledger_store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

#include "files/books_reader.h"
#include "harness/session.h"

namespace cw::test {
namespace {

// Six characters of date, four of type, one of mark and 27 of description make 38, followed by an
// amount of eight zero bytes, which is 0 as a double.
const std::string kBlankRecord = std::string(38, ' ') + std::string(8, '\0');

// The low byte comes first: slot 501 is 0x01F5 and gives F5 01.
std::string SlotBytes(int slot) {
  return {static_cast<char>(slot & 0xFF), static_cast<char>((slot >> 8) & 0xFF)};
}

// Opening for both reading and writing keeps the existing contents, so only the given bytes change
// and the size stays the same unless they run past the end.
void Patch(const std::filesystem::path& file, std::size_t offset, const std::string& bytes) {
  std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
  f.seekp(static_cast<std::streamoff>(offset));
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class LedgerStoreTest : public ::testing::Test {
 protected:
  // Each test starts with newly created files, so record numbers and slots can be written down as
  // constants.
  void SetUp() override { ASSERT_TRUE(CreateLedgerFiles(p, "BOOKS")); }

  // Records count from 1 through the whole file, so record 1001, the first of account 3, starts at
  // byte 46000.
  std::string EntryBytes(int record) const {
    return s.ReadFile("BOOKS.TRN").substr((record - 1) * 46, 46);
  }
  // The bytes are joined unsigned and then narrowed to 16 bits with a sign, so FF FF reads as -1
  // and not as 65535.
  static int SlotIn(const std::string& ptr, int record) {
    auto byte = [&](int i) { return static_cast<std::uint8_t>(ptr[(record - 1) * 2 + i]); };
    return static_cast<std::int16_t>(byte(0) | (byte(1) << 8));
  }
  int IndexValue(int record) const { return SlotIn(s.ReadFile("BOOKS.PTR"), record); }
  // The operation reports the damaged index to its caller and draws nothing itself.
  void ExpectDamage(const std::function<void()>& operation) {
    // The screen is taken before the operation and compared after the catch, which shows that the
    // exception alone carries the message.
    std::string screen = s.ScreenText();
    try {
      operation();
      ADD_FAILURE() << "no damage reported";
    } catch (const DamageFound& damage) {
      EXPECT_EQ(damage.message, "Transaction Index Is Damaged");
    }
    EXPECT_EQ(s.ScreenText(), screen);
  }
  // Reads the order from the file, not from memory, so it shows a change only once SaveSlotOrder
  // has run. Position 1 of account 3 is index record 1001.
  std::vector<int> FileOrder(int account, int count) const {
    std::string ptr = s.ReadFile("BOOKS.PTR");
    std::vector<int> order;
    for (int p = 1; p <= count; ++p) order.push_back(SlotIn(ptr, (account - 1) * 500 + p));
    return order;
  }
  // Element 0 of SlotOrder is not a position; positions run from 1 to 500.
  std::vector<int> MemoryOrder(int count) const {
    return {p.ledger.SlotOrder.begin() + 1, p.ledger.SlotOrder.begin() + 1 + count};
  }
  // Puts entries at the given slots of account 1 and the order in its index region.
  void LayOut(const std::vector<int>& firstSlots, int count) {
    LoadSlotOrder(p, 1);
    std::vector<int> order = firstSlots;
    // The slots not named follow in rising order, so {7, 3, 9, 1, 5, 6} continues with 2, 4, 8,
    // 10. All 500 must be there once, or SaveSlotOrder would report damage.
    for (int slot = 1; slot <= 500; ++slot)
      if (std::find(firstSlots.begin(), firstSlots.end(), slot) == firstSlots.end())
        order.push_back(slot);
    std::copy(order.begin(), order.end(), p.ledger.SlotOrder.begin() + 1);
    p.data.entryCount[1] = count;
    // Page row 1 serves as a scratch row for one entry after another. In account 1 a slot number
    // is also its record number, so order[k] can be passed as the record. The order itself stays
    // in memory until a test saves it.
    for (int k = 0; k < count; ++k) {
      p.ledger.LedgerPage[1] = {
          {"010190", "FOOD", "", "slot " + std::to_string(order[k]), -1.0 * (k + 1)}};
      WriteRowToEntry(p, order[k], 1);
    }
  }

  Session s;
  Program& p = s.program;
};

TEST_F(LedgerStoreTest, CreatesBlankRecordsAndTheIdentityOrder) {
  std::string trn = s.ReadFile("BOOKS.TRN"), ptr = s.ReadFile("BOOKS.PTR");
  ASSERT_EQ(trn.size(), 230000u);
  ASSERT_EQ(ptr.size(), 10000u);
  // The slot number starts again at 1 in each region: record 500 holds 500 and record 501 holds 1.
  for (int r = 1; r <= 5000; ++r) {
    ASSERT_EQ(trn.substr((r - 1) * 46, 46), kBlankRecord) << r;
    ASSERT_EQ(ptr.substr((r - 1) * 2, 2), SlotBytes((r - 1) % 500 + 1)) << r;
  }
}

TEST_F(LedgerStoreTest, AppendsFillSlotsInTurnAndReachTheFileAtOnce) {
  // The amount is a little-endian double, so 12.5 ends in 29 40 and -12.5 in 29 C0; only the sign
  // bit differs. "PAY" is padded to four characters, and an empty mark is stored as a space.
  ASSERT_TRUE(AppendEntry(p, 3, {"150390", "FOOD", "*", "Groceries", -12.5}));
  ASSERT_TRUE(AppendEntry(p, 3, {"160390", "PAY", "", "Salary", 12.5}));
  EXPECT_EQ(EntryBytes(1001), std::string("150390FOOD*Groceries                  ") +
                                  std::string("\x00\x00\x00\x00\x00\x00\x29\xC0", 8));
  EXPECT_EQ(EntryBytes(1002), std::string("160390PAY  Salary                     ") +
                                  std::string("\x00\x00\x00\x00\x00\x00\x29\x40", 8));
  EXPECT_EQ(EntryBytes(1003), kBlankRecord);
  EXPECT_EQ(p.data.entryCount[3], 2);
  // An append takes the slot already listed at the next position, so the order in the file needs
  // no change.
  EXPECT_EQ(FileOrder(3, 3), (std::vector<int>{1, 2, 3}));  // the index is not rewritten
  LedgerEntryView entry = ReadReportEntry(p, 3, 2);
  EXPECT_EQ(entry.description, "Salary");
}

// The 500 marked entries of 1 bring the balance to 500, so a refused append that still added its 7
// would show as 507.
TEST_F(LedgerStoreTest, AFullAccountRefusesAnAppendAndWritesNothing) {
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(AppendEntry(p, 2, {"010190", "X", "*", "e", 1}));
  std::string before = s.ReadFile("BOOKS.TRN");
  EXPECT_FALSE(AppendEntry(p, 2, {"020190", "X", "*", "late", 7}));
  EXPECT_TRUE(s.ReadFile("BOOKS.TRN") == before);
  EXPECT_EQ(p.data.entryCount[2], 500);
  EXPECT_EQ(p.data.Accounts[2].balance, 500);
}

TEST_F(LedgerStoreTest, OnlyReconciledEntriesMoveTheBalance) {
  struct Case {
    const char* mark;
    double amount, change;
  } cases[] = {{"*", 0, 0}, {"", 99, 0}, {"", -99, 0}, {"*", -12.5, -12.5}, {"*", 12.5, 12.5}};
  for (const auto& c : cases) {
    p.data.Accounts[1].balance = 100;
    ASSERT_TRUE(AppendEntry(p, 1, {"010190", "X", c.mark, "d", c.amount}));
    EXPECT_EQ(p.data.Accounts[1].balance, 100 + c.change) << c.mark << c.amount;
    // Removal works on the loaded order and page, so both are loaded first. With the page's top at
    // the last position, the entry is in row 1. The balance must return to 100, so removal has to
    // take back just what the append added, which is nothing for an unmarked entry.
    LoadSlotOrder(p, 1);
    int last = p.data.entryCount[1];
    LoadLedgerPage(p, last, 1);
    RemoveEntryAt(p, 1, last, 1);
    SaveSlotOrder(p, 1);
    EXPECT_EQ(p.data.Accounts[1].balance, 100) << c.mark << c.amount;
  }
}

// The old entry's reconciled amount goes out and the new one's comes in: 50 - 0 + 30 = 80, then 80
// - 30 - 5 = 45, then 45 + 5 + 0 = 50. The last 70 is unmarked and counts as 0.
TEST_F(LedgerStoreTest, AmendingMovesTheBalanceByTheChangeInReconciledAmount) {
  p.data.Accounts[1].balance = 50;
  AdjustBalance(p, 1, {"", "", "", "", 30}, {"", "", "*", "", 30});
  EXPECT_EQ(p.data.Accounts[1].balance, 80);
  AdjustBalance(p, 1, {"", "", "*", "", 30}, {"", "", "*", "", -5});
  EXPECT_EQ(p.data.Accounts[1].balance, 45);
  AdjustBalance(p, 1, {"", "", "*", "", -5}, {"", "", "", "", 70});
  EXPECT_EQ(p.data.Accounts[1].balance, 50);
}

TEST_F(LedgerStoreTest, RemovingClosesTheGapAndParksTheFreedSlot) {
  LayOut({7, 3, 9, 1, 5, 6}, 4);
  LoadLedgerPage(p, 1, 1);
  EXPECT_EQ(p.ledger.LedgerPage[2].description, "slot 3");
  // The arguments are the position in the account and the page row that shows it. Slots 9, 1 and
  // the first free slot, 5, each move up one, and the freed slot 3 goes to position 5, one past
  // the old count of 4. The next new entry, at position 4, therefore takes slot 5 and not the slot
  // just freed.
  RemoveEntryAt(p, 1, 2, 2);
  EXPECT_EQ(MemoryOrder(7), (std::vector<int>{7, 9, 1, 5, 3, 6, 2}));
  EXPECT_EQ(p.data.entryCount[1], 3);
  EXPECT_EQ(EntryBytes(3), kBlankRecord);
  EXPECT_EQ(p.ledger.LedgerPage[2].date, "");
  SaveSlotOrder(p, 1);
  EXPECT_EQ(FileOrder(1, 7), (std::vector<int>{7, 9, 1, 5, 3, 6, 2}));
}

// With 500 entries there is no position past the old count, so the freed slot goes to position 500
// itself. Removing position 1 shifts the other 499 up and leaves slot 1 last.
TEST_F(LedgerStoreTest, RemovingNearTheEndOfAFullAccount) {
  struct Case {
    int position;
    std::vector<int> tail;  // positions 498..500 afterwards
  } cases[] = {{500, {498, 499, 500}}, {499, {498, 500, 499}}, {1, {499, 500, 1}}};
  for (const auto& c : cases) {
    ASSERT_TRUE(CreateLedgerFiles(p, "BOOKS"));
    // Starting again from a count of 0 makes the appends fill slots 1 to 500 in turn, so slot and
    // position are equal before the removal.
    p.data.entryCount[1] = 0;
    for (int i = 0; i < 500; ++i) AppendEntry(p, 1, {"010190", "X", "", "e", 1});
    LoadSlotOrder(p, 1);
    // The page has 13 rows, so the wanted position is put in the last row where it can be:
    // position 500 gives top 488 and row 13, position 1 gives top 1 and row 1.
    int top = std::max(1, c.position - 12);
    LoadLedgerPage(p, top, 1);
    RemoveEntryAt(p, 1, c.position, c.position - top + 1);
    EXPECT_EQ(p.data.entryCount[1], 499);
    EXPECT_EQ(std::vector<int>(p.ledger.SlotOrder.begin() + 498, p.ledger.SlotOrder.end()), c.tail)
        << c.position;
    // The screen's next new entry takes the slot at position 500 or the one just freed.
    EXPECT_EQ(EntryBytes(c.position), kBlankRecord);
    SaveSlotOrder(p, 1);
  }
}

TEST_F(LedgerStoreTest, PagesLoadEmptyRowsBeyondTheCountAndSaveOnlyEntries) {
  // The leftover row shows that a load clears the entry's fields past the count but leaves the
  // running balance of 77 alone.
  p.ledger.LedgerPage[5] = {{"010190", "OLD", "*", "left over", 3}, 77};
  LoadSlotOrder(p, 1);
  LoadLedgerPage(p, 1, 1);
  for (int k = 1; k <= 13; ++k) {
    EXPECT_EQ(p.ledger.LedgerPage[k].date, "") << k;
    EXPECT_EQ(p.ledger.LedgerPage[k].amount, 0) << k;
  }
  EXPECT_EQ(p.ledger.LedgerPage[5].RunningBalance, 77);

  p.ledger.LedgerPage[1] = {{"010190", "A", "", "first", 1}};
  p.ledger.LedgerPage[2] = {{"020190", "B", "", "second", 2}};
  p.ledger.LedgerPage[3] = {{"030190", "C", "", "not counted", 3}};
  // With a count of 2, row 3 lies past the last entry, and the save must not write it even though
  // it is filled in.
  p.data.entryCount[1] = 2;
  SaveLedgerPage(p, 1, 1);
  EXPECT_EQ(EntryBytes(2).substr(0, 20), "020190B    second   ");
  EXPECT_EQ(EntryBytes(3), kBlankRecord);
}

TEST_F(LedgerStoreTest, APageShowsPositionsFromTopThroughTheOrder) {
  LayOut({7, 3, 9, 1, 5, 6}, 6);
  // Row 1 shows position 3, which is slot 9, and row 4 shows position 6. Row 5 would be position
  // 7, past the count of 6, and comes out empty.
  LoadLedgerPage(p, 3, 1);
  EXPECT_EQ(p.ledger.LedgerPage[1].description, "slot 9");
  EXPECT_EQ(p.ledger.LedgerPage[4].description, "slot 6");
  EXPECT_EQ(p.ledger.LedgerPage[5].date, "");
}

TEST_F(LedgerStoreTest, DeletingAnAccountMovesLaterRegionsDownAndResetsTheLast) {
  // The accounts get 4, 5 and 6 entries, so no two regions are alike and a region moved to the
  // wrong place would show.
  for (int account = 1; account <= 3; ++account)
    for (int i = 0; i < 3 + account; ++i)
      AppendEntry(p, account, {"010190", "X", "", "acc " + std::to_string(account), 1.0 * i});
  LoadSlotOrder(p, 3);
  // Account 3's six entries are put in reverse, so its index region differs from the order a new
  // file starts with. A move that carried the entries but not their order would fail.
  std::reverse(p.ledger.SlotOrder.begin() + 1, p.ledger.SlotOrder.begin() + 7);
  SaveSlotOrder(p, 3);
  std::string trn = s.ReadFile("BOOKS.TRN"), ptr = s.ReadFile("BOOKS.PTR");
  p.data.Accounts[3].code = "CC";
  p.data.memo[3][1] = "memo";

  // The lower region has to move first: moving 3 down before 2 would overwrite account 2's entries
  // before they were copied. The reset comes last because region 3 still holds its old contents
  // after both moves.
  MoveRegionDown(p, 2);
  MoveRegionDown(p, 3);
  ResetAccountSlots(p, 3);

  std::string newTrn = s.ReadFile("BOOKS.TRN"), newPtr = s.ReadFile("BOOKS.PTR");
  // A region is 500 × 46 = 23000 bytes in the ledger and 500 × 2 = 1000 in the index.
  EXPECT_TRUE(newTrn.substr(0, 23000) == trn.substr(23000, 23000));
  EXPECT_TRUE(newTrn.substr(23000, 23000) == trn.substr(46000, 23000));
  EXPECT_TRUE(newPtr.substr(0, 1000) == ptr.substr(1000, 1000));
  EXPECT_TRUE(newPtr.substr(1000, 1000) == ptr.substr(2000, 1000));
  for (int e = 1; e <= 500; ++e) {
    ASSERT_EQ(newTrn.substr((999 + e) * 46, 46), kBlankRecord);
    ASSERT_EQ(SlotIn(newPtr, 1000 + e), e);
  }
  EXPECT_EQ(p.data.entryCount[3], 0);
  EXPECT_EQ(p.data.Accounts[3].code, "");
  EXPECT_EQ(p.data.memo[3][1], "");
}

TEST_F(LedgerStoreTest, ReopenedFilesReadBackWhatWasWritten) {
  AppendEntry(p, 4, {"311299", "TRAN", "*", "Transfer To Account AB", -20});
  ASSERT_TRUE(OpenLedgerFiles(p, "BOOKS"));
  LedgerEntryView entry = ReadReportEntry(p, 4, 1);
  EXPECT_EQ(entry.date, "311299");
  EXPECT_EQ(entry.type, "TRAN");
  EXPECT_EQ(entry.description, "Transfer To Account AB");
  EXPECT_EQ(entry.amount, -20);
}

// Damaged files: the open refuses them, names the damage and leaves nothing open.
TEST_F(LedgerStoreTest, DamagedOrWrongSizedFilesAreRefusedAtOpen) {
  // The first index cases put slot 0 at position 201 of account 3, slot 501 at the very last
  // position and -1 at the first. The repeated slot has a legal number, but slot 1 is already at
  // position 1 of account 2, so a range check alone would not find it.
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> damage;
    const char* message;
  } cases[] = {
      {"slot 0",
       [](const std::filesystem::path& dir) { Patch(dir / "BOOKS.PTR", 2 * 1200, SlotBytes(0)); },
       "Transaction Index Is Damaged"},
      {"slot 501",
       [](const std::filesystem::path& dir) { Patch(dir / "BOOKS.PTR", 2 * 4999, SlotBytes(501)); },
       "Transaction Index Is Damaged"},
      {"negative slot",
       [](const std::filesystem::path& dir) { Patch(dir / "BOOKS.PTR", 0, "\xFF\xFF"); },
       "Transaction Index Is Damaged"},
      {"repeated slot",
       [](const std::filesystem::path& dir) { Patch(dir / "BOOKS.PTR", 2 * 501, SlotBytes(1)); },
       "Transaction Index Is Damaged"},
      {"short index",
       [](const std::filesystem::path& dir) {
         // One slot number short of the full 10000 bytes.
         std::filesystem::resize_file(dir / "BOOKS.PTR", 9998);
       },
       "Transaction Index Is Damaged"},
      {"long index",
       [](const std::filesystem::path& dir) {
         std::filesystem::resize_file(dir / "BOOKS.PTR", 10002);
       },
       "Transaction Index Is Damaged"},
      {"short ledger",
       [](const std::filesystem::path& dir) {
         std::filesystem::resize_file(dir / "BOOKS.TRN", 229999);
       },
       "Transaction File Is Damaged"},
      {"long ledger",
       [](const std::filesystem::path& dir) {
         // Exactly one whole record too many, so a check that the size divides by 46 would let it
         // through.
         std::filesystem::resize_file(dir / "BOOKS.TRN", 230046);
       },
       "Transaction File Is Damaged"},
      {"an amount that is not a number",
       [](const std::filesystem::path& dir) {
         // The amount starts 38 bytes into the record. An exponent of all ones with a nonzero
         // fraction makes these bytes a NaN.
         Patch(dir / "BOOKS.TRN", 46 * 0 + 38, std::string("\0\0\0\0\0\0\xF8\x7F", 8));
       },
       "Transaction File Is Damaged"},
      {"an infinite amount in a free slot",
       [](const std::filesystem::path& dir) {
         // This is minus infinity in record 5000, which no entry uses: amounts in free slots are
         // checked at the open too.
         Patch(dir / "BOOKS.TRN", 46 * 4999 + 38, std::string("\0\0\0\0\0\0\xF0\xFF", 8));
       },
       "Transaction File Is Damaged"},
  };
  for (const auto& c : cases) {
    // Each case starts from good files, closed before the damage is done, so one case's damage
    // cannot carry over to the next and it is the open that has to find it.
    ASSERT_TRUE(CreateLedgerFiles(p, "BOOKS"));
    CloseLedgerFiles(p);
    c.damage(s.dir());
    std::string screen = s.ScreenText();
    LedgerOpening opening = OpenLedgerFiles(p, "BOOKS");
    EXPECT_FALSE(opening) << c.what;
    EXPECT_EQ(opening.damage, c.message) << c.what;
    EXPECT_EQ(s.ScreenText(), screen) << c.what << ": the data layer does not draw";
    EXPECT_FALSE(p.ledger.entries.IsOpen() || p.ledger.index.IsOpen()) << c.what;
  }
}

TEST_F(LedgerStoreTest, ADamagedSlotOrderIsNeverWritten) {
  LoadSlotOrder(p, 2);
  // Slot 11 is now listed twice and slot 10 not at all. The whole order has to be checked before
  // the first byte is written, or the file would be left partly changed.
  p.ledger.SlotOrder[10] = p.ledger.SlotOrder[11];
  std::string before = s.ReadFile("BOOKS.PTR");
  ExpectDamage([&] { SaveSlotOrder(p, 2); });
  EXPECT_TRUE(s.ReadFile("BOOKS.PTR") == before);
}

// A count of 501 is not the same as a full account: at 500 an append returns false, while past it,
// or below 0, the count itself is wrong and is raised as damage.
TEST_F(LedgerStoreTest, AnEntryCountOutsideTheRegionIsReportedNotUsed) {
  std::string before = s.ReadFile("BOOKS.TRN");
  for (int count : {501, -1}) {
    p.data.entryCount[2] = count;
    ExpectDamage([&] { AppendEntry(p, 2, {"010190", "X", "", "", 1}); });
  }
  EXPECT_TRUE(s.ReadFile("BOOKS.TRN") == before);
}

TEST_F(LedgerStoreTest, ARecordNeverWrittenReadsAsAnEmptyRow) {
  CloseLedgerFiles(p);
  // Record 21 starts at byte 46 × 20. Its text is zero bytes instead of the spaces of a blank
  // record, and both must read as empty strings.
  Patch(s.dir() / "BOOKS.TRN", 46 * 20, std::string(46, '\0'));
  ASSERT_TRUE(OpenLedgerFiles(p, "BOOKS"));
  // The row is filled beforehand, so the empty fields can only come from the read.
  p.ledger.LedgerPage[4] = {{"010190", "X", "*", "old", 9}};
  ReadEntryIntoRow(p, 21, 4);
  const LedgerRow& row = p.ledger.LedgerPage[4];
  EXPECT_EQ(row.date + row.type + row.mark + row.description, "");
  EXPECT_EQ(row.amount, 0);
}

// The system's open gives ENOENT both for a missing file and for a missing folder, so the second
// case shows that the folder is told apart and reported as PathNotFound.
TEST(RecordFile, AFailedOpenRaisesTheDeviceError) {
  Session s;
  struct Case {
    std::string path;
    int code;
  } cases[] = {{(s.dir() / "MISSING.PTR").string(), ErrorCodeFromErrno(ENOENT)},
               {(s.dir() / "GONE" / "MISSING.PTR").string(), ErrorCode::PathNotFound}};
  for (const auto& c : cases) {
    RecordFile file(2, 5);
    try {
      file.Open(*s.program.services.device, c.path);
      ADD_FAILURE() << "opened " << c.path;
    } catch (const DeviceError& error) {
      EXPECT_EQ(error.code, c.code) << c.path;
    }
    EXPECT_FALSE(file.IsOpen());
  }
}

// Random appends, screen additions and removals against a plain list per account.
TEST_F(LedgerStoreTest, RandomEditsMatchASimpleModel) {
  // The fixed seed gives the same steps in each run, so a failure reported with its step number
  // can be repeated.
  std::mt19937 random(4242);
  // Element 0 is unused, so that the lists are numbered like the accounts, 1 to 3.
  std::array<std::vector<LedgerEntry>, 4> model;
  int serial = 0;
  auto newEntry = [&] {
    ++serial;
    // The amounts run from -50 to 50 in halves; the unsigned subtraction wraps below 100 and the
    // cast to int brings back the negative number. Halves add up exactly in a double, which is why
    // the balances can be compared for equality.
    return LedgerEntry{"010190", "T", random() % 2 ? "*" : "", "e" + std::to_string(serial),
                       0.5 * static_cast<int>(random() % 201 - 100)};
  };
  auto check = [&](int account) {
    const auto& list = model[account];
    ASSERT_EQ(p.data.entryCount[account], static_cast<int>(list.size()));
    double balance = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
      LedgerEntryView entry = ReadReportEntry(p, account, static_cast<int>(i) + 1);
      ASSERT_EQ(entry.description, list[i].description) << i;
      ASSERT_EQ(entry.amount, list[i].amount);
      balance += ReconciledAmount(list[i]);
    }
    ASSERT_EQ(p.data.Accounts[account].balance, balance);
    // The file's order must hold each slot from 1 to 500 once, and the slots past the last entry
    // must be blank. Together these catch a lost slot, a doubled one and a removed entry whose
    // bytes were left behind.
    std::vector<int> order = FileOrder(account, 500);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int e = 1; e <= 500; ++e) ASSERT_EQ(sorted[e - 1], e);
    std::string trn = s.ReadFile("BOOKS.TRN");
    for (std::size_t q = list.size(); q < 500; ++q)
      ASSERT_EQ(trn.substr(((account - 1) * 500 + order[q] - 1) * 46, 46), kBlankRecord);
  };
  for (int step = 0; step < 400; ++step) {
    int account = 1 + static_cast<int>(random() % 3);
    auto& list = model[account];
    int choice = static_cast<int>(random() % 3);
    // An empty account gets an append whatever was drawn, so a removal below has at least one
    // entry to choose from. In 400 steps no account can reach 500 entries, so the append is not
    // refused.
    if (choice == 0 || list.empty()) {
      LedgerEntry entry = newEntry();
      ASSERT_TRUE(AppendEntry(p, account, entry));
      list.push_back(entry);
    } else if (choice == 1) {  // typed on the empty row after the last entry
      LoadSlotOrder(p, account);
      int position = static_cast<int>(list.size()) + 1;
      int top = std::max(1, position - 12);
      LoadLedgerPage(p, top, account);
      LedgerEntry entry = newEntry();
      // The cast assigns only the entry part of the row and leaves its running balance as it was.
      // With 13 entries the new position is 14, so top is 2 and the row is 13.
      static_cast<LedgerEntry&>(p.ledger.LedgerPage[position - top + 1]) = entry;
      AdjustBalance(p, account, {}, entry);
      // The count goes up before the page is saved, because the save writes only rows within the
      // count and would otherwise skip the new entry.
      p.data.entryCount[account] += 1;
      SaveLedgerPage(p, top, account);
      SaveSlotOrder(p, account);
      list.push_back(entry);
    } else {
      LoadSlotOrder(p, account);
      int position = 1 + static_cast<int>(random() % list.size());
      // The top lies up to 12 positions above the chosen one, so the removed entry can be in any
      // of the 13 rows.
      int top = std::max(1, position - static_cast<int>(random() % 13));
      LoadLedgerPage(p, top, account);
      // Saving a page just loaded must change nothing; the check after the step would show it if
      // it did.
      SaveLedgerPage(p, top, account);
      RemoveEntryAt(p, account, position, position - top + 1);
      LoadLedgerPage(p, top, account);  // the page is stale after a removal
      SaveSlotOrder(p, account);
      list.erase(list.begin() + position - 1);
    }
    // A fatal failure inside the lambda only leaves the lambda, so this wrapper is needed to stop
    // the run at the first bad step.
    ASSERT_NO_FATAL_FAILURE(check(account)) << "step " << step;
  }
  // After the files are opened again the same comparison must hold from what is stored on disk.
  ASSERT_TRUE(OpenLedgerFiles(p, "BOOKS"));
  for (int account = 1; account <= 3; ++account) ASSERT_NO_FATAL_FAILURE(check(account));
}

// The books read whole: each account's entries in display order with their records, the
// tables as they stand.
TEST_F(LedgerStoreTest, TheBooksAreEveryEntryInDisplayOrderWithItsRecord) {
  p.data.AccountCount = 2;
  p.data.Accounts[2].code = "SV";
  // The entries' slots are out of order, so the records 7, 3 and 9 show that the books follow the
  // display order and not the file's. LayOut gives the amounts -1, -2 and -3 by position.
  LayOut({7, 3, 9}, 3);
  SaveSlotOrder(p, 1);
  ASSERT_TRUE(AppendEntry(p, 2, {"311299", "TRAN", "*", "Transfer From Account CU", 5}));
  Books books = ReadBooks(p);
  EXPECT_EQ(books.AccountAt(2).code, "SV");
  ASSERT_EQ(books.EntryCount(1), 3);
  const int records[] = {7, 3, 9};
  for (int position = 1; position <= 3; ++position) {
    const BookEntry& entry = books.Entry(1, position);
    EXPECT_EQ(entry.record, records[position - 1]);
    EXPECT_EQ(entry.description.Text(), "slot " + std::to_string(records[position - 1]));
    EXPECT_EQ(entry.amount.Stored(), -position);
    EXPECT_EQ(entry.date, Date("010190"));
    EXPECT_FALSE(entry.reconciled);
  }
  ASSERT_EQ(books.EntryCount(2), 1);
  const BookEntry& half = books.Entry(2, 1);
  // Account 2's first slot is record 501, since records are numbered through the whole file and
  // not per account.
  EXPECT_EQ(half.record, RecordNumber(2, 1));
  EXPECT_EQ(half.type, "TRAN");
  EXPECT_TRUE(half.reconciled);
  EXPECT_EQ(half.date.Key(), "311299");
}

}  // namespace
}  // namespace cw::test
