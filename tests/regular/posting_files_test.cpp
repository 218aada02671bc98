// Open File with a heavy posting run, then Close File: the three files byte for byte and
// the warnings in their order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "dataset/open_close.h"
#include "files/accounts_file.h"
#include "files/ledger_store.h"
#include "harness/session.h"
#include "shell/open_data_set.h"

namespace cw::test {
namespace {

// FNV-1a, enough to pin a file's bytes.
std::uint64_t Digest(const std::string& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : bytes) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

std::string Record(const LedgerEntry& entry) {
  std::string bytes(kEntryBytes, '\0');
  EncodeEntry(entry, reinterpret_cast<std::uint8_t*>(bytes.data()));
  return bytes;
}

std::string Slot(int slot) {
  return {static_cast<char>(slot & 0xFF), static_cast<char>(slot >> 8)};
}

class PostingFilesTest : public ::testing::Test {
 protected:
  PostingFilesTest() {
    session.program.WorkingDate = "310390";
    session.program.CurrentYear = 90;
  }

  std::string Stem() const { return (session.dir() / "HOME").string(); }

  // The year from April 1989, nothing posted after 31/03/89 unless `lastUpdate` says so.
  DataSet& Year(const std::string& lastUpdate = "310389") {
    DataSet& data = session.program.data;
    data.FilePassword = "PASS";
    data.YearStartMonth = 4;
    data.YearStartYear = 89;
    data.Year = DeriveFinancialYear(4, 89);
    data.LastUpdateDate = lastUpdate;
    return data;
  }

  // Writes the accounts file and blank ledger files; `shape` may then change the ledger.
  void WriteDataSet(const std::function<void(Program&)>& shape = {}) {
    Program& program = session.program;
    ASSERT_TRUE(CreateLedgerFiles(program, Stem()));
    if (shape) shape(program);
    ASSERT_TRUE(WriteAccountsFile(program, Stem() + ".CW", program.data.LastUpdateDate));
    CloseLedgerFiles(program);
    ResetDataSet(program);
  }

  // Open File, a Space for each warning (checking it is the one expected), Close File.
  void OpenPostAndClose(const std::vector<std::string>& fullAccounts) {
    session.Type("HOME").Press(K::Enter).Type("PASS").Press(K::Enter);
    for (const std::string& code : fullAccounts)
      session
          .Check([this, code] {
            EXPECT_EQ(session.console().ReadStatusLine(),
                      "Warning Account " + code + " Is Full... Press Space To Continue");
          })
          .Press(K::Space);
    ASSERT_TRUE(session.Run(OpenDataSet));
    EXPECT_EQ(session.KeysLeft(), 0u);
    EXPECT_EQ(session.console().ReadStatusLine(), "Updating Regular Transactions... Please Wait");
    SaveAndCloseDataSet(session.program);
  }

  std::string File(const std::string& extension) const {
    return session.ReadFile("HOME" + extension);
  }

  Session session;
};

// 50 reconciled daily definitions over the year, five to each of ten accounts: each
// account takes 365 entries of its first definition and 135 of its second, then is full.
TEST_F(PostingFilesTest, FiftyDailyDefinitionsFillTenAccountsInOrder) {
  DataSet& data = Year();
  data.AccountCount = kMaxAccounts;
  std::vector<std::string> codes;
  for (int slot = 1; slot <= kMaxAccounts; ++slot) {
    codes.push_back(std::string(1, static_cast<char>('A' + slot)) + "1");
    data.Accounts[slot] = {
        "12345678901234567890", "Household account   ", codes.back(), 0, 0, 100, 100, 0, 0};
  }
  data.RegularCount = kMaxRegulars;
  for (int slot = 1; slot <= kMaxRegulars; ++slot)
    data.Regulars[slot] = {"010489",
                           "310390",
                           "FOOD",
                           "D",
                           "*",
                           "Daily " + std::to_string(slot),
                           codes[(slot - 1) % kMaxAccounts],
                           "",
                           -1.5};
  auto expected = std::make_unique<DataSet>(data);
  WriteDataSet();
  OpenPostAndClose(codes);

  std::string entries;
  for (int account = 1; account <= kMaxAccounts; ++account) {
    int made = 0;
    for (int definition : {account, account + kMaxAccounts})
      for (DateKey date = "010489"; made < kEntriesPerAccount && date != "010490"; ++made) {
        entries += Record({date, "FOOD", "*", "Daily " + std::to_string(definition), -1.5});
        date = NextDay(date);
      }
  }
  EXPECT_TRUE(File(".TRN") == entries);
  std::string index;
  for (int account = 1; account <= kMaxAccounts; ++account)
    for (int slot = 1; slot <= kEntriesPerAccount; ++slot) index += Slot(slot);
  EXPECT_TRUE(File(".PTR") == index);

  // The accounts file as written but for the date line, the counts and the balances.
  expected->LastUpdateDate = "310390";
  for (int slot = 1; slot <= kMaxAccounts; ++slot) {
    expected->Accounts[slot].balance = 100 - kEntriesPerAccount * 1.5;
    expected->entryCount[slot] = kEntriesPerAccount;
  }
  EXPECT_EQ(File(".CW"), AccountsFileText(*expected, "310390"));
}

// Every frequency, transfers, code prefixes, a display order and index regions that a sort
// has left out of order, an account that fills up part way and one already holding entries.
TEST_F(PostingFilesTest, MixedDefinitionsOverSortedIndexes) {
  DataSet& data = Year("150689");
  session.program.WorkingDate = "200190";
  const char* codes[] = {"HO", "SV", "HX", "CC", "BK"};
  data.AccountCount = 5;
  for (int slot = 1; slot <= 5; ++slot)
    data.Accounts[slot] = {"11-22-33", "Account", codes[slot - 1], 0, 0, 10.1 * slot, 10.1 * slot,
                           0,          0};
  RegularTransaction regulars[] = {
      {"010689", "311289", "FOOD", "D", "*", "Bread", "HO", "", -1.25},
      {"020689", "311299", "TRAN", "W", "*", "", "HO", "SV", -20.05},
      {"310589", "311299", "RENT", "M", "", "Rent", "H", "", 100.1},
      {"250689", "311299", "PAY", "F", "*", "Pay", "", "CC", 0.07},
      {"300589", "311299", "CAR", "Q", "*", "Car", "BK", "", -33.33},
      {"290288", "311299", "GIFT", "Y", "*", "Gift", "CC", "", 12},
      {"150689", "311299", "TRAN", "B", "", "", "CC", "BK", -7},
      {"160689", "311299", "TRAN", "D", "*", "", "BK", "CC", -0.01},
      {"010689", "311299", "LOST", "D", "*", "Lost", "ZZ", "", -1},
      {"010689", "311299", "HALF", "H", "*", "Half", "SV", "", 2.5},
  };
  data.RegularCount = 10;
  for (int slot = 1; slot <= 10; ++slot) data.Regulars[slot] = regulars[slot - 1];
  int order[] = {0, 3, 1, 10, 2, 8, 5, 4, 6, 9, 7};
  std::copy(std::begin(order), std::end(order), data.RegularOrder.begin());
  data.entryCount[4] = 420;  // CC fills up during the run
  WriteDataSet([](Program& program) {
    std::mt19937 random(1989);
    for (int account : {1, 3, 4, 5}) {
      for (int k = 0; k < 3 && account == 1; ++k) {
        AppendEntry(program, 1, {"010589", "OLD", "*", "Before", -1});
        program.data.Accounts[1].balance += 1;  // the file's balance stays as written
      }
      LoadSlotOrder(program, account);
      auto& slots = program.ledger.SlotOrder;
      int first = program.data.entryCount[account] + 1;
      if (account == 3)
        std::rotate(slots.begin() + first, slots.begin() + 250, slots.end());
      else
        for (int p = kEntriesPerAccount; p > first; --p)  // the same on every library
          std::swap(slots[p], slots[first + random() % (p - first + 1)]);
      SaveSlotOrder(program, account);
    }
  });
  OpenPostAndClose({"CC"});
  // The bytes this run has always written.
  EXPECT_EQ(Digest(File(".TRN")), 3186887474827144330ull);
  EXPECT_EQ(Digest(File(".PTR")), 11178885394175175313ull);
  EXPECT_EQ(Digest(File(".CW")), 16873479180178447132ull);
}

}  // namespace
}  // namespace cw::test
