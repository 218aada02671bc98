// One confirmed entry on a full data set as the manual transactions screen writes it at
// once: its record, the slot order (unchanged, so not written), the ledger synced and the
// accounts file saved crash-safely; against the bare system calls of the same durable writes.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "dataset/open_close.h"
#include "files/accounts_file.h"
#include "full_data_set.h"

namespace {

using namespace cw;
using bench::FullDataSet;

FullDataSet& FullSet() {
  static FullDataSet set;
  return set;
}

// Every table as full as the data model allows.
void FillTables(Program& program, const FullDataSet& set) {
  DataSet& data = program.data;
  data.YearStartMonth = 1;
  data.YearStartYear = 90;
  data.Year = DeriveFinancialYear(1, 90);
  data.AccountCount = kMaxAccounts;
  for (int a = 1; a <= kMaxAccounts; ++a) {
    char code[3];
    std::snprintf(code, sizeof code, "A%d", a - 1);
    data.Accounts[a] = {"00-11-22 3333       ", "Account             ", code, 5000, -500,
                        100, data.Accounts[a].balance, 1, 1};
    for (int line = 1; line <= kMemoLines; ++line) data.memo[a][line] = "A memo line";
  }
  data.TypeCount = kMaxTypes;
  for (int t = 1; t <= kMaxTypes; ++t) data.Types[t] = {"T" + std::to_string(t), "A type"};
  data.RegularCount = kMaxRegulars;
  for (int r = 1; r <= kMaxRegulars; ++r)
    data.Regulars[r] = {"010190", "311290", "T1", "M", "*", "Standing order", "A0", "", -12.5};
  data.BudgetCount = kMaxBudgetLines;
  for (int b = 1; b <= kMaxBudgetLines; ++b) {
    data.Budget[b].typeCode = "T" + std::to_string(b);
    data.Budget[b].accountCode = "*";
    for (int m = 1; m <= kBudgetMonths; ++m) data.Budget[b].amounts[m] = -25.5 * m;
  }
  program.WorkingDate = "150690";
  program.FileOpen = 1;
  program.DataPath = set.dir().string() + "/";
  program.OpenDataPath = program.DataPath;
  program.CurrentFileName = "BENCH";
}

void ConfirmOneEntryOnAFullDataSet(benchmark::State& state) {
  FullDataSet& set = FullSet();
  Program& program = set.program();
  FillTables(program, set);
  LoadSlotOrder(program, 1);
  int record = RecordNumber(1, program.ledger.SlotOrder[kEntriesPerAccount]);
  auto& row = program.ledger.LedgerPage[1];
  static_cast<LedgerEntry&>(row) = {"150690", "T1", "*", "Groceries", -12.5};
  for (auto _ : state) {
    WriteRowToEntry(program, record, 1);
    WriteSlotOrder(program, 1);
    if (!SaveOpenDataSet(program)) throw std::runtime_error("the save failed");
  }
  SaveSlotOrder(program, 1);
}
BENCHMARK(ConfirmOneEntryOnAFullDataSet)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same durable writes as bare calls: 46 bytes into the ledger file and its sync, then
// the accounts file's bytes to a new file, its sync, the rename and the directory's sync.
void FloorDurableRecordAndFileReplace(benchmark::State& state) {
  FullDataSet& set = FullSet();
  Program& program = set.program();
  FillTables(program, set);
  std::string accounts = AccountsFileText(program.data, "150690");
  std::string ledger = set.base() + ".TRN", target = set.base() + "-FLOOR.CW";
  std::string temporary = target + ".new", directory = set.dir().string();
  int ledgerFd = open(ledger.c_str(), O_RDWR);
  char record[46] = {};
  for (auto _ : state) {
    if (pwrite(ledgerFd, record, sizeof record, 46 * 4999) != 46 || fdatasync(ledgerFd) != 0)
      throw std::runtime_error("ledger write failed");
    int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (write(fd, accounts.data(), accounts.size()) != static_cast<ssize_t>(accounts.size()) ||
        fsync(fd) != 0 || close(fd) != 0 || rename(temporary.c_str(), target.c_str()) != 0)
      throw std::runtime_error("accounts write failed");
    int dir = open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    fsync(dir);
    close(dir);
  }
  close(ledgerFd);
}
BENCHMARK(FloorDurableRecordAndFileReplace)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
