// Appends held back and written a run of consecutive records at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/ledger_store.h"
#include "harness/failing_device.h"
#include "harness/session.h"

namespace cw::test {
namespace {

// Odd entries are reconciled and even ones are not, so only odd ones reach the balance: Nth(3) is
// dated 040190, marked * and worth -0.3.
LedgerEntry Nth(int n) {
  return {"0" + std::to_string(n % 9 + 1) + "0190", "FOOD", n % 2 ? "*" : "",
          "entry " + std::to_string(n), -0.1 * n};
}

// Account 2's free slots in the order 1 2 3 9 4 5 6 7 8 10 ..., as a sort can leave them.
void CreateBooksWithASortedAccount(Program& program) {
  ASSERT_TRUE(CreateLedgerFiles(program, "BOOKS"));
  LoadSlotOrder(program, 2);
  auto& order = program.ledger.SlotOrder;
  // Positions count from 1, so begin() + 4 is position 4: slot 9 moves there from position 9, and
  // slots 4-8 each shift one position up.
  std::rotate(order.begin() + 4, order.begin() + 9, order.begin() + 10);
  SaveSlotOrder(program, 2);
}

class HeldAppendsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateBooksWithASortedAccount(p);
    // The recording device goes in after the files are made and before they are opened, so that
    // the open files write through it.
    device = &FailDevice(s, faults);
    ASSERT_TRUE(OpenLedgerFiles(p, "BOOKS"));
  }
  int LedgerWrites() const {
    return static_cast<int>(
        std::count_if(device->calls.begin(), device->calls.end(), [](const std::string& call) {
          return call.starts_with("WriteAt") && call.find(".TRN") != std::string::npos;
        }));
  }

  Session s;
  Program& p = s.program;
  std::vector<DeviceFault> faults;
  FailingDevice* device = nullptr;
};

TEST_F(HeldAppendsTest, RunsOfConsecutiveRecordsAreWrittenOnceWithTheBytesOfSingleAppends) {
  std::string expected;
  {
    // A second session makes the same appends one at a time; its file is the reference for the
    // held writes.
    Session other;
    CreateBooksWithASortedAccount(other.program);
    for (int n = 1; n <= 7; ++n) ASSERT_TRUE(AppendEntry(other.program, 2, Nth(n)));
    ASSERT_TRUE(AppendEntry(other.program, 3, Nth(8)));
    expected = other.ReadFile("BOOKS.TRN");
    EXPECT_EQ(other.program.data.Accounts[2].balance, -0.1 - 0.3 - 0.5 - 0.7);
  }
  // The seven entries take slots 1 2 3 9 4 5 6. Slot 9 ends the run 1-3 and slot 4 ends the run of
  // 9, which leaves three entries held. The append to account 3 does not push them out.
  HeldAppends appends(p);
  for (int n = 1; n <= 7; ++n) ASSERT_TRUE(appends.Append(2, Nth(n)));
  ASSERT_TRUE(appends.Append(3, Nth(8)));
  EXPECT_EQ(appends.EntryCount(2), 7);
  EXPECT_EQ(p.data.entryCount[2], 4) << "slots 1-3 and 9 are written, 4-7 held";
  appends.Flush();
  EXPECT_EQ(LedgerWrites(), 4);  // slots 1-3, 9, 4-7 and account 3's one
  EXPECT_TRUE(s.ReadFile("BOOKS.TRN") == expected);
  EXPECT_EQ(p.data.entryCount[2], 7);
  EXPECT_EQ(p.data.entryCount[3], 1);
  EXPECT_EQ(p.data.Accounts[2].balance, -0.1 - 0.3 - 0.5 - 0.7);
  EXPECT_EQ(ReadReportEntry(p, 2, 4).description, "entry 4");
}

TEST_F(HeldAppendsTest, AFullAccountTakesNoMore) {
  // Only the count is set, so one place is left. The second append is refused before the flush, so
  // the first must already count against the limit.
  p.data.entryCount[2] = kEntriesPerAccount - 1;
  HeldAppends appends(p);
  EXPECT_TRUE(appends.Append(2, Nth(1)));
  EXPECT_FALSE(appends.Append(2, Nth(2)));
  appends.Flush();
  EXPECT_EQ(p.data.entryCount[2], kEntriesPerAccount);
}

TEST(HeldAppends, AnIgnoredRunIsDroppedAndTheNextStartsWhereItWould) {
  Session s;
  Program& p = s.program;
  ASSERT_TRUE(CreateLedgerFiles(p, "BOOKS"));
  FailDevice(s, {{DeviceOp::WriteAt, ENOSPC, 1, 1, ".TRN"}});
  ASSERT_TRUE(OpenLedgerFiles(p, "BOOKS"));
  s.Type("I");
  ASSERT_TRUE(s.Run([](Program& program) {
    HeldAppends appends(program);
    appends.Append(1, Nth(1));
    appends.Append(1, Nth(2));
    appends.Flush();  // ignored
    // The ignored run never raised the count, so entry 3 takes slot 1 again, and record 2, at byte
    // 46, stays blank.
    appends.Append(1, Nth(3));
    appends.Flush();
  }));
  EXPECT_EQ(p.data.entryCount[1], 1);
  EXPECT_EQ(p.data.Accounts[1].balance, -0.1 * 3);
  EXPECT_EQ(ReadReportEntry(p, 1, 1).description, "entry 3");
  EXPECT_EQ(s.ReadFile("BOOKS.TRN").substr(46, 46), std::string(38, ' ') + std::string(8, '\0'));
}

}  // namespace
}  // namespace cw::test
