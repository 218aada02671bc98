// Opening a full data set (with the heaviest posting run) and closing it again, and
// creating a new data set, each driven by keys as a user would.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "quiet_console.h"
#include "shell/open_data_set.h"
#include "store/accounts_file.h"
#include "store/create_data_set.h"
#include "store/ledger_store.h"
#include "store/open_close.h"
#include "store/program.h"

namespace cw {
namespace {

using bench::NoDisplay;
using bench::NoKeys;

// Hands out the keys of one run; Esc once they are used up.
class ReplayKeys : public KeySource {
 public:
  void Load(const std::string& text) {
    keys_.clear();
    for (char c : text) keys_.push_back(Key{c == '\n' ? KeyCode::Enter : c, false});
    next_ = 0;
  }
  Key WaitKey() override { return next_ < keys_.size() ? keys_[next_++] : Key{KeyCode::Esc}; }
  void DiscardTypeAhead() override {}

 private:
  std::vector<Key> keys_;
  std::size_t next_ = 0;
};

struct Bench {
  Bench() : console(display, keys), program(console, services) {
    char pattern[] = "/tmp/coinwick-bench-XXXXXX";
    if (mkdtemp(pattern) != nullptr) dir = pattern;
    program.DataPath = dir + "/";
    program.WorkingDate = "310390";
    program.CurrentYear = 90;
    program.ActiveHandler = ErrorHandler::General;
  }
  ~Bench() { std::filesystem::remove_all(dir); }

  NoDisplay display;
  ReplayKeys keys;
  Console console;
  Services services;
  Program program;
  std::string dir;
};

// Ten accounts and 50 reconciled daily definitions over the year from April 1989, none
// posted yet: 18 250 occurrences, of which the ten accounts take 500 each.
void WriteFullDataSet(Bench& bench, const std::string& name) {
  DataSet& data = bench.program.data;
  data.FilePassword = "PASS";
  data.YearStartMonth = 4;
  data.YearStartYear = 89;
  data.Year = DeriveFinancialYear(4, 89);
  data.LastUpdateDate = "310389";
  data.AccountCount = kMaxAccounts;
  for (int slot = 1; slot <= kMaxAccounts; ++slot) {
    data.Accounts[slot] = {"12345678901234567890",
                           "Household account   ",
                           std::string(1, static_cast<char>('A' + slot)) + "1",
                           0,
                           0,
                           100,
                           100,
                           0,
                           0};
  }
  data.RegularCount = kMaxRegulars;
  for (int slot = 1; slot <= kMaxRegulars; ++slot)
    data.Regulars[slot] = {"010489",
                           "310390",
                           "FOOD",
                           "D",
                           "*",
                           "Daily",
                           data.Accounts[(slot - 1) % kMaxAccounts + 1].code,
                           "",
                           -1.5};
  WriteAccountsFile(bench.program, bench.program.DataPath + name + ".CW", "310389");
  CreateLedgerFiles(bench.program, bench.program.DataPath + name);
  CloseLedgerFiles(bench.program);
  ResetDataSet(bench.program);
}

void BM_OpenPostAndCloseAFullDataSet(benchmark::State& state) {
  Bench bench;
  // The name, the password, then Space for each account's "Is Full" warning.
  const std::string keys = "HOME\nPASS\n" + std::string(kMaxAccounts, ' ');
  for (auto _ : state) {
    state.PauseTiming();
    WriteFullDataSet(bench, "HOME");
    bench.keys.Load(keys);
    state.ResumeTiming();
    OpenDataSet(bench.program);
    if (bench.program.FileOpen != 1) state.SkipWithError("the data set did not open");
    SaveAndCloseDataSet(bench.program);
  }
}
BENCHMARK(BM_OpenPostAndCloseAFullDataSet)->Unit(benchmark::kMillisecond);

void BM_CreateADataSet(benchmark::State& state) {
  Bench bench;
  for (auto _ : state) {
    state.PauseTiming();
    for (const char* extension : {".CW", ".TRN", ".PTR"})
      std::filesystem::remove(bench.dir + "/NEW" + extension);
    bench.keys.Load("N\nNEW\nY ");
    state.ResumeTiming();
    CreateDataSet(bench.program);
    if (bench.program.FileOpen != 1) state.SkipWithError("no data set was created");
    state.PauseTiming();
    CloseLedgerFiles(bench.program);
    UnlockDataSet(bench.program);
    ResetDataSet(bench.program);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CreateADataSet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cw
