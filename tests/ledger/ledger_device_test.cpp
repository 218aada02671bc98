// Ledger writes and opens that fail on the device: Retry writes again, Ignore goes on
// with the file and its in-memory copy still alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "harness/failing_device.h"
#include "ledger/ledger_screen_fixture.h"

namespace cw::test {
namespace {

std::string CopyOf(const RecordFile& file) {
  return {reinterpret_cast<const char*>(file.Record(1)), file.FileBytes()};
}

// The file and the copy agree byte for byte, for both ledger files.
void ExpectCopiesMatchFiles(const LedgerBooks& books) {
  EXPECT_TRUE(CopyOf(books.p.ledger.entries) == books.s.ReadFile("BOOKS.TRN"));
  EXPECT_TRUE(CopyOf(books.p.ledger.index) == books.s.ReadFile("BOOKS.PTR"));
}

// Installs the device and opens the ledger files again through it, so that it knows
// which file each descriptor is.
FailingDevice& FailLedger(LedgerBooks& books, std::vector<DeviceFault> faults) {
  FailingDevice& device = FailDevice(books.s, std::move(faults));
  EXPECT_TRUE(OpenLedgerFiles(books.p, "BOOKS"));
  return device;
}

struct Answer {
  const char* key;
  bool written;
};
const Answer kAnswers[] = {{"R", true}, {"I", false}};

constexpr std::string_view kDiskFullPrompt = "Disk Full Retry Or Ignore (R/I)?";

TEST(LedgerDevice, AFullDiskAtAnAppendIsRetriedOrIgnored) {
  const TypedEntry typed{"150126", "FOOD", "*", "Groceries", -12.5};
  for (const auto& c : kAnswers) {
    LedgerBooks books;
    FailingDevice& device = FailLedger(books, {{DeviceOp::WriteAt, ENOSPC, 1, 1, ".TRN"}});
    std::string prompt;
    books.s.Check([&] { prompt = books.p.console.ReadStatusLine(); }).Type(c.key);
    ASSERT_TRUE(books.s.Run([&](Program& program) {
      EXPECT_TRUE(AppendEntry(
          program, 2, {typed.date, typed.type, typed.mark, typed.description, typed.amount}));
    })) << c.key;
    EXPECT_EQ(prompt, kDiskFullPrompt) << c.key;
    EXPECT_EQ(device.failures, 1) << c.key;
    EXPECT_EQ(books.Record(501), c.written ? RecordBytes(typed) : kBlankEntry) << c.key;
    ExpectCopiesMatchFiles(books);
    if (c.written) {
      EXPECT_EQ(ReadReportEntry(books.p, 2, 1).description, "Groceries");
    }
    // An ignored append is not counted, so the account still matches its file.
    EXPECT_EQ(books.p.data.entryCount[2], c.written ? 1 : 0) << c.key;
    EXPECT_EQ(books.p.data.Accounts[2].balance, c.written ? typed.amount : 0) << c.key;
  }
}

// Retry or Ignore takes one key: the help key does nothing there, even over a screen that
// has a help window.
TEST(LedgerDevice, TheHelpKeyDoesNothingAtRetryOrIgnore) {
  LedgerBooks books;
  FailLedger(books, {{DeviceOp::WriteAt, ENOSPC, 1, 1, ".TRN"}});
  books.Open(1);
  books.TypeEntry({"150126", "FOOD", "*", "Groceries", -12.5});
  std::string before;
  books.s.Check([&] { before = books.s.ScreenText(); });
  books.s.Press(K::Help).Check([&] {
    EXPECT_EQ(books.p.console.ReadStatusLine(), kDiskFullPrompt);
    EXPECT_EQ(books.s.ScreenText(), before);
  });
  books.s.Type("R").Press(K::Esc);
  ASSERT_TRUE(books.RunScreen());
}

// The entry is written as soon as it is confirmed; after an Ignore there, the page save on
// leaving writes it again.
TEST(LedgerDevice, AFullDiskAtTheWriteOfAConfirmedEntryIsRetriedOrIgnored) {
  const TypedEntry typed{"150126", "FOOD", "*", "Groceries", -12.5};
  for (const auto& c : kAnswers) {
    LedgerBooks books;
    FailLedger(books, {{DeviceOp::WriteAt, ENOSPC, 1, 1, ".TRN"}});
    books.Open(1);
    books.TypeEntry(typed);
    std::string prompt, afterAnswer;
    books.s.Check([&] { prompt = books.p.console.ReadStatusLine(); }).Type(c.key);
    books.s.Check([&] { afterAnswer = books.Record(1); }).Press(K::Esc);
    ASSERT_TRUE(books.RunScreen()) << c.key;
    EXPECT_EQ(prompt, kDiskFullPrompt) << c.key;
    EXPECT_EQ(afterAnswer, c.written ? RecordBytes(typed) : kBlankEntry) << c.key;
    EXPECT_EQ(books.Record(1), RecordBytes(typed)) << c.key;
    ExpectCopiesMatchFiles(books);
    EXPECT_EQ(books.p.ledger.slotOrderAccount, 0) << c.key;  // the index was saved after it
  }
}

TEST(LedgerDevice, AFullDiskAtTheIndexWriteIsRetriedOrIgnored) {
  for (const auto& c : kAnswers) {
    LedgerBooks books;
    books.Prefill(1, LedgerBooks::Numbered(3));
    FailingDevice& device = FailLedger(books, {{DeviceOp::WriteAt, ENOSPC, 1, 1, ".PTR"}});
    LoadSlotOrder(books.p, 1);
    std::reverse(books.p.ledger.SlotOrder.begin() + 1, books.p.ledger.SlotOrder.begin() + 4);
    std::string prompt;
    books.s.Check([&] { prompt = books.p.console.ReadStatusLine(); }).Type(c.key);
    ASSERT_TRUE(books.s.Run([](Program& program) { SaveSlotOrder(program, 1); })) << c.key;
    EXPECT_EQ(prompt, kDiskFullPrompt) << c.key;
    EXPECT_EQ(device.failures, 1) << c.key;
    std::vector<int> order, expected = {1, 2, 3, 4};
    for (int r = 1; r <= 4; ++r) order.push_back(books.IndexValue(r));
    if (c.written) expected = {3, 2, 1, 4};
    EXPECT_EQ(order, expected) << c.key;
    ExpectCopiesMatchFiles(books);
    EXPECT_EQ(ReadReportEntry(books.p, 1, 1).description, c.written ? "Entry 3" : "Entry 1")
        << c.key;
    EXPECT_EQ(books.p.ledger.slotOrderAccount, 0) << c.key;
  }
}

// The first write takes half its bytes, the second fails: a write cut short part way.
class ShortWriteDevice : public PosixDevice {
 public:
  ssize_t WriteAt(int fd, const void* buffer, std::size_t size, off_t offset) override {
    if (++writes == 2) {
      errno = EIO;
      return -1;
    }
    return PosixDevice::WriteAt(fd, buffer, writes == 1 ? size / 2 : size, offset);
  }
  int writes = 0;
};

TEST(LedgerDevice, AWriteThatFailsPartWayIsUndoneBeforeItIsIgnored) {
  LedgerBooks books;
  books.Prefill(1, {{"010126", "RENT", "", "Old rent", -400}});
  std::string before = books.s.ReadFile("BOOKS.TRN");
  auto device = std::make_unique<ShortWriteDevice>();
  ShortWriteDevice& shortWrites = *device;
  books.p.services.device = std::move(device);
  LoadSlotOrder(books.p, 1);
  LoadLedgerPage(books.p, 1, 1);
  books.p.ledger.LedgerPage[1].description = "New rent";
  books.s.Type("I");
  ASSERT_TRUE(books.s.Run([](Program& program) { SaveLedgerPage(program, 1, 1); }));
  EXPECT_EQ(shortWrites.writes, 3);  // half, the failure, the old half back
  EXPECT_TRUE(books.s.ReadFile("BOOKS.TRN") == before);
  ExpectCopiesMatchFiles(books);
}

}  // namespace
}  // namespace cw::test
