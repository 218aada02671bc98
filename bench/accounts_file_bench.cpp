// A full data set through the accounts file and the crash-safe save.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "files/accounts_file.h"
#include "program/program.h"
#include "quiet_console.h"

namespace cw {
namespace {

using bench::NoDisplay;
using bench::NoKeys;

// Times two things on a data set whose tables are filled to their limits: turning it into the
// accounts file's text and loading that text back in memory, and saving it to disk in a temporary
// directory. One builder supplies both benchmarks with the same figures. Each calls it before its
// timed loop, so filling the tables does not count in the results.
std::unique_ptr<DataSet> FullDataSet() {
  auto data = std::make_unique<DataSet>();
  data->FilePassword = "PASS";
  data->YearStartMonth = 4;
  data->YearStartYear = 89;
  data->Year = DeriveFinancialYear(4, 89);
  data->LastUpdateDate = "310389";
  data->AccountCount = kMaxAccounts;
  for (int slot = 1; slot <= kMaxAccounts; ++slot) {
    Account& account = data->Accounts[slot];
    account.number = "12345678901234567890";
    account.name = "Household account   ";
    // The letter follows the slot: slot 1 gives B*, slot 2 gives C*. The regulars below copy these
    // codes, so the accounts have to be filled first.
    account.code = std::string(1, static_cast<char>('A' + slot)) + "*";
    account.balance = 1234567.89;
    account.openingBalance = -0.25;
    data->entryCount[slot] = 0;
    for (int line = 1; line <= kMemoLines; ++line) data->memo[slot][line] = std::string(30, 'm');
  }
  data->RegularCount = kMaxRegulars;
  // Slots count from 1, so the account is found by going to base 0 and back. With ten accounts,
  // slot 10 takes account 10 and slot 11 starts again at account 1.
  for (int slot = 1; slot <= kMaxRegulars; ++slot)
    data->Regulars[slot] = {"010489",
                            "310390",
                            "FOOD",
                            "D",
                            "*",
                            "Daily",
                            data->Accounts[(slot - 1) % kMaxAccounts + 1].code,
                            "",
                            -1.5};
  data->TypeCount = kMaxTypes;
  for (int slot = 1; slot <= kMaxTypes; ++slot)
    data->Types[slot] = {"T" + std::to_string(slot), "Type"};
  data->BudgetCount = kMaxBudgetLines;
  for (int slot = 1; slot <= kMaxBudgetLines; ++slot) {
    data->Budget[slot].typeCode = "FOOD";
    data->Budget[slot].accountCode = "**";
    for (int month = 1; month <= kBudgetMonths; ++month)
      data->Budget[slot].amounts[month] = -123.45;
  }
  return data;
}

void BM_WriteAndLoadAccountsFile(benchmark::State& state) {
  auto data = FullDataSet();
  auto loaded = std::make_unique<DataSet>();
  for (auto _ : state) {
    std::string bytes = AccountsFileText(*data, "310389");
    benchmark::DoNotOptimize(LoadAccountsFile(bytes, *loaded, LoadMode::Open));
  }
}
BENCHMARK(BM_WriteAndLoadAccountsFile);

void BM_CrashSafeSave(benchmark::State& state) {
  // This must be a writable array, because mkdtemp puts the real directory name over the X
  // characters; the path and the removal below then use that name.
  char pattern[] = "/tmp/coinwick-bench-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return;
  NoDisplay display;
  NoKeys keys;
  Console console(display, keys);
  Services services;
  Program program(console, services);
  program.data = std::move(*FullDataSet());
  std::string path = std::string(pattern) + "/HOME.CW";
  for (auto _ : state) benchmark::DoNotOptimize(WriteAccountsFile(program, path, "310389"));
  std::filesystem::remove_all(pattern);
}
BENCHMARK(BM_CrashSafeSave)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cw
