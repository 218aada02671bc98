// Opening a full data set (with the heaviest posting run) and closing it again, the posting
// run alone against the floor of its writes, and creating a new data set, each driven by
// keys as a user would.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dataset/create_data_set.h"
#include "dataset/open_close.h"
#include "files/accounts_file.h"
#include "files/ledger_store.h"
#include "posting_case.h"
#include "program/program.h"
#include "quiet_console.h"
#include "regular/post_regulars.h"
#include "shell/open_data_set.h"

namespace cw {
namespace {

using bench::kPostingCasePassword;
using bench::NoDisplay;
using bench::NoKeys;
using bench::RestorePostingCase;
using bench::WritePostingCase;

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

void BM_OpenPostAndCloseAFullDataSet(benchmark::State& state) {
  Bench bench;
  WritePostingCase(bench.program, bench.dir + "/CASE");
  // The name, the password, then Space for each account's "Is Full" warning.
  const std::string keys =
      std::string("HOME\n") + kPostingCasePassword + "\n" + std::string(kMaxAccounts, ' ');
  for (auto _ : state) {
    state.PauseTiming();
    if (!RestorePostingCase(bench.dir + "/CASE", bench.dir + "/HOME"))
      state.SkipWithError("the case could not be put back");
    bench.keys.Load(keys);
    state.ResumeTiming();
    OpenDataSet(bench.program);
    if (bench.program.FileOpen != 1) state.SkipWithError("the data set did not open");
    SaveAndCloseDataSet(bench.program);
  }
}
BENCHMARK(BM_OpenPostAndCloseAFullDataSet)->Unit(benchmark::kMillisecond);

// The posting run alone, on the open data set, through the ledger files, the warnings and
// the progress text as Open File runs it.
void BM_PostFiftyDailyRegularsOverAYear(benchmark::State& state) {
  Bench bench;
  WritePostingCase(bench.program, bench.dir + "/HOME");
  bench.keys.Load(std::string("HOME\n") + kPostingCasePassword + "\n");
  if (!OpenDataSetFiles(bench.program)) state.SkipWithError("the data set did not open");
  const DataSet opened = bench.program.data;
  for (auto _ : state) {
    state.PauseTiming();
    bench.program.data.entryCount = opened.entryCount;
    bench.program.data.Accounts = opened.Accounts;
    bench.keys.Load(std::string(kMaxAccounts, ' '));
    state.ResumeTiming();
    PostDueRegulars(bench.program);
  }
  if (bench.program.data.entryCount[kMaxAccounts] != kEntriesPerAccount)
    state.SkipWithError("the accounts were not filled");
  SaveAndCloseDataSet(bench.program);
}
BENCHMARK(BM_PostFiftyDailyRegularsOverAYear)->Unit(benchmark::kMillisecond);

// What posting cannot do without: the 5000 entries encoded and written, one call per account.
void FloorWriteTheFiveThousandRecords(benchmark::State& state) {
  Bench bench;
  std::string path = bench.dir + "/FLOOR.TRN";
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  const std::size_t region = std::size_t{kEntriesPerAccount} * kEntryBytes;
  std::vector<std::uint8_t> bytes(region * kMaxAccounts);
  LedgerEntry entry{"010489", "FOOD", "*", "Daily", -1.5};
  for (auto _ : state)
    for (int account = 0; account < kMaxAccounts; ++account) {
      std::uint8_t* at = bytes.data() + account * region;
      for (int k = 0; k < kEntriesPerAccount; ++k) EncodeEntry(entry, at + k * kEntryBytes);
      if (pwrite(fd, at, region, static_cast<off_t>(account * region)) !=
          static_cast<ssize_t>(region))
        state.SkipWithError("the floor's write failed");
    }
  close(fd);
}
BENCHMARK(FloorWriteTheFiveThousandRecords)->Unit(benchmark::kMillisecond);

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
