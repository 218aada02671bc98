// Reading a full-size ledger (10 accounts of 500 entries) in display order through the
// index, as every report does, against the same walk over plain copies in memory; and
// opening the ledger files against the floor of reading both files whole.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <vector>

#include "files/ledger_store.h"
#include "full_data_set.h"
#include "program/program.h"

namespace {

using namespace cw;
using bench::FullDataSet;

FullDataSet& DataSetForBench() {
  static FullDataSet dataSet;
  return dataSet;
}

void ReadAllInDisplayOrder(benchmark::State& state) {
  Program& program = DataSetForBench().program();
  for (auto _ : state) {
    double total = 0;
    for (int account = 1; account <= kMaxAccounts; ++account)
      for (int p = 1; p <= program.data.entryCount[account]; ++p) {
        LedgerEntryView entry = ReadReportEntry(program, account, p);
        total += entry.amount + static_cast<double>(entry.description.size());
      }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kLedgerRecords);
}
BENCHMARK(ReadAllInDisplayOrder);

// The same walk with nothing checked, from plain copies of both files and of each
// description's trimmed length, as the store keeps them.
void FloorReadAllInDisplayOrderFromMemory(benchmark::State& state) {
  Program& program = DataSetForBench().program();
  const RecordFile& entries = program.ledger.entries;
  const RecordFile& index = program.ledger.index;
  std::vector<std::uint8_t> entryBytes(entries.Record(1), entries.Record(1) + entries.FileBytes());
  std::vector<std::uint8_t> indexBytes(index.Record(1), index.Record(1) + index.FileBytes());
  std::vector<std::uint8_t> descriptionLength(kLedgerRecords + 1);
  for (int record = 1; record <= kLedgerRecords; ++record)
    descriptionLength[record] = program.ledger.trimmed[record].description;
  for (auto _ : state) {
    double total = 0;
    for (int account = 0; account < kMaxAccounts; ++account)
      for (int p = 1; p <= program.data.entryCount[account + 1]; ++p) {
        const std::uint8_t* slot =
            &indexBytes[(account * kEntriesPerAccount + p - 1) * kIndexBytes];
        int record = account * kEntriesPerAccount + (slot[0] | slot[1] << 8);
        const std::uint8_t* entry = &entryBytes[std::size_t(record - 1) * kEntryBytes];
        total += DecodeDouble(entry + kAmountOffset) + descriptionLength[record];
      }
    benchmark::DoNotOptimize(total);
  }
  state.SetItemsProcessed(state.iterations() * kLedgerRecords);
}
BENCHMARK(FloorReadAllInDisplayOrderFromMemory);

void ReadWhole(const std::string& path, std::vector<char>& into) {
  int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  std::size_t done = 0;
  while (done < into.size()) {
    ssize_t got = read(fd, into.data() + done, into.size() - done);
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  close(fd);
  if (done != into.size()) throw std::runtime_error("short read of " + path);
}

void FloorReadBothFilesWhole(benchmark::State& state) {
  const std::string& base = DataSetForBench().base();
  std::vector<char> entries(std::size_t{kLedgerRecords} * kEntryBytes),
      index(std::size_t{kLedgerRecords} * kIndexBytes);
  for (auto _ : state) {
    ReadWhole(base + ".TRN", entries);
    ReadWhole(base + ".PTR", index);
    benchmark::DoNotOptimize(entries.data());
    benchmark::DoNotOptimize(index.data());
  }
}
BENCHMARK(FloorReadBothFilesWhole);

// What opening a data set costs the ledger: both files opened, read and checked.
void OpenLedgerFilesOnce(benchmark::State& state) {
  FullDataSet& dataSet = DataSetForBench();
  for (auto _ : state) benchmark::DoNotOptimize(OpenLedgerFiles(dataSet.program(), dataSet.base()));
}
BENCHMARK(OpenLedgerFilesOnce);

// One entry written through to the file, as every page save, append and removal does.
void WriteOneEntry(benchmark::State& state) {
  Program& program = DataSetForBench().program();
  program.ledger.LedgerPage[1] = {{"010190", "FOOD", "*", "Groceries", -12.5}};
  for (auto _ : state) WriteRowToEntry(program, kLedgerRecords, 1);
}
BENCHMARK(WriteOneEntry);

}  // namespace
