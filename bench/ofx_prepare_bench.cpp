// The OFX preparation for the library on the largest statements a file may hold: 100 000
// transactions (13 MB) and 16 MiB of bare date tags, against a floor that copies the same
// bytes and finds each '<' in them.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "statement_readers/statement_reader.h"

namespace {

// Times cw::PrepareOfxForLibrary on two generated texts and, next to each, a floor that only
// copies and scans the same bytes. Both benchmarks take their input by reference from Bytes, which
// builds the texts once, so they see identical bytes and the generation stays out of the timed
// loops.
constexpr int kTransactions = 100000;
constexpr std::size_t kLargestFile = 16 * 1024 * 1024;

std::string Transactions() {
  std::string out = "OFXHEADER:100\nDATA:OFXSGML\nENCODING:UTF-8\n\n<OFX><BANKTRANLIST>\n";
  for (int n = 0; n < kTransactions; ++n)
    out += "<STMTTRN><TRNTYPE>OTHER<DTPOSTED>20261203120000[0:GMT]<TRNAMT>-12.34<FITID>F" +
           std::to_string(n) + "<NAME>CAF&#233; NUMBER " + std::to_string(n) +
           "<MEMO>CARD PAYMENT</STMTTRN>\n";
  return out + "</BANKTRANLIST></OFX>\n";
}

// A tag is 10 bytes, so 1 677 721 of them fit into 16 777 216 bytes and the text ends 6 bytes
// under the limit.
std::string BareDays() {
  std::string out;
  while (out.size() + 10 <= kLargestFile) out += "<DTPOSTED>";
  return out;
}

const std::string& Bytes(bool bare) {
  // The first call builds both texts, whichever is asked for, so callers fetch the reference
  // before their loop.
  static const std::string transactions = Transactions(), bareDays = BareDays();
  return bare ? bareDays : transactions;
}

void PrepareOfx(benchmark::State& state, bool bare) {
  const std::string& bytes = Bytes(bare);
  for (auto _ : state) benchmark::DoNotOptimize(cw::PrepareOfxForLibrary(bytes));
}

void FloorPrepareOfx(benchmark::State& state, bool bare) {
  const std::string& bytes = Bytes(bare);
  for (auto _ : state) {
    std::string copy(bytes);
    std::size_t tags = 0;
    // Stepping past each hit keeps memchr from finding it again; after a '<' in the last byte the
    // length is 0 and the search ends.
    for (const char* at = copy.data(), *end = at + copy.size();
         (at = static_cast<const char*>(std::memchr(at, '<', end - at))) != nullptr; ++at)
      ++tags;
    benchmark::DoNotOptimize(tags);
    benchmark::DoNotOptimize(copy);
  }
}

BENCHMARK_CAPTURE(PrepareOfx, Transactions, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PrepareOfx, BareDays, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FloorPrepareOfx, Transactions, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FloorPrepareOfx, BareDays, true)->Unit(benchmark::kMillisecond);

}  // namespace
