// The manual transactions screen on a full account (500 entries) and the screen model:
// a paging sweep (PgDn to the end, PgUp back to the start) and a scroll sweep (Down to
// the end, Up back), each as one visit from the account choice to Esc.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "files/ledger_store.h"
#include "ledger/manual_transactions.h"
#include "program/program.h"
#include "quiet_console.h"

namespace {

using namespace cw;
using bench::NoDisplay;
using bench::NoKeys;

// Hands out the same visit's keys again for every run of the screen.
class VisitKeys : public KeySource {
 public:
  // A script that is too short ends in an exception here, since no further key could ever arrive
  // and the screen would otherwise wait for good.
  Key WaitKey() override {
    if (next_ >= keys_.size()) throw std::runtime_error("the visit ran out of keys");
    return keys_[next_++];
  }
  void DiscardTypeAhead() override {}
  void Set(std::vector<Key> keys) {
    keys_ = std::move(keys);
    next_ = 0;
  }
  // Needed before each visit: the previous one has used up the keys, and the next would throw at
  // its first request.
  void Rewind() { next_ = 0; }

 private:
  std::vector<Key> keys_;
  std::size_t next_ = 0;
};

class FullAccount {
 public:
  FullAccount() : console_(display_, keys_), program_(console_, services_) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "coinwick-bench-XXXXXX").string();
    // mkdtemp writes the final name into the string itself, which is then kept as the directory to
    // remove.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    if (!CreateLedgerFiles(program_, (dir_ / "BENCH").string()))
      throw std::runtime_error("cannot create the ledger");
    DataSet& data = program_.data;
    data.AccountCount = 2;
    data.Accounts[1] = {"00-11-22 3333      ", "Current Account     ", "CU", 0, 0, 100, 100, 0, 0};
    data.Accounts[2] = {"00-11-22 4444      ", "Savings             ", "SV", 0, 0, 0, 0, 0, 0};
    data.Types[1] = {"FOOD", "Food"};
    data.TypeCount = 1;
    for (int n = 0; n < kEntriesPerAccount; ++n)
      AppendEntry(program_, 1,
                  {"010126", "FOOD", n % 3 ? "*" : "", "Groceries and more", n % 17 - 8.25});
  }
  // The ledger files are closed before their directory goes. The error_code form of remove_all
  // reports a failure without throwing, which a destructor must not do.
  ~FullAccount() {
    CloseLedgerFiles(program_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // Wraps the moves in an Enter for the account choice and an Esc to leave, so that each iteration
  // is one complete visit.
  void Run(benchmark::State& state, std::vector<Key> moves) {
    std::vector<Key> keys{{KeyCode::Enter, false}};
    keys.insert(keys.end(), moves.begin(), moves.end());
    keys.push_back({KeyCode::Esc, false});
    keys_.Set(keys);
    for (auto _ : state) {
      keys_.Rewind();
      ManualTransactionsScreen(program_);
    }
    // Counts the moves alone, without the Enter and the Esc: 76 per visit for the paging sweep and
    // 998 for the scroll sweep.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(moves.size()));
  }

 private:
  NoDisplay display_;
  // The display and the keys stand before the console, and the console before the program, because
  // members are built in declaration order and each is handed to the next.
  VisitKeys keys_;
  Console console_;
  Services services_;
  Program program_;
  std::filesystem::path dir_;
};

std::vector<Key> Repeated(int code, int times) { return std::vector<Key>(times, Key{code, true}); }

// Going back as many steps as forward lets one visit cover both directions.
std::vector<Key> Sweep(int forward, int back, int times) {
  std::vector<Key> keys = Repeated(forward, times), rest = Repeated(back, times);
  keys.insert(keys.end(), rest.begin(), rest.end());
  return keys;
}

void PagingSweepThroughAFullAccount(benchmark::State& state) {
  // Creating and filling the account happens outside the timed loop, though it is repeated
  // whenever the library calls this function again.
  FullAccount account;
  account.Run(state, Sweep(KeyCode::PgDn, KeyCode::PgUp, 38));
}
BENCHMARK(PagingSweepThroughAFullAccount);

void ScrollSweepThroughAFullAccount(benchmark::State& state) {
  FullAccount account;
  // From the first of 500 entries, 499 steps down reach the last one.
  account.Run(state, Sweep(KeyCode::Down, KeyCode::Up, 499));
}
BENCHMARK(ScrollSweepThroughAFullAccount);

}  // namespace
