// The batch import with --dry-run as a whole process: a 500-line statement in each format
// (OFX as SGML and as XML) into an account of 500 entries (half the lines pairing with its
// entries), against `coinwick --version` (MeasureProcess/Version); and a 5000-line one of
// each format against its 500 lines.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/accounts_file.h"
#include "full_data_set.h"
#include "model/type_table.h"
#include "process_run.h"

namespace {

using namespace cw;

// Builds one data set and eight statement files in a temporary directory, then times the program
// as a separate process importing each file. ImportCase makes the bank lines and writes the same
// lines through Csv, Qif, Ofx and OfxXml, so the formats differ in form and not in content.
// MeasureImport gets that shared case, runs from its directory and hands the measured seconds to
// the library. The case must be complete on disk before the first run, since the other process
// can't see this one's memory.
constexpr int kProcessRuns = 15;
// Also the bound for repeated entries in Lines, so it must not exceed the entries of the first
// account.
constexpr int kStatementLines = 500;
constexpr int kLongStatementLines = 5000;

struct BankLine {
  int day, month, year;
  long long cents;
  std::string description;
};

// The sign is written apart from the digits, because -5 / 100 is 0 and would lose it: -5 gives
// "-0.05" and -1234 gives "-12.34".
std::string Money(long long cents) {
  char text[32];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", std::llabs(cents) / 100,
                std::llabs(cents) % 100);
  return text;
}

std::string Date(const BankLine& l, const char* format) {
  char text[16];
  // The format must take three ints in the order day, month, year; OfxDay covers the year-first
  // form.
  std::snprintf(text, sizeof text, format, l.day, l.month, l.year);
  return text;
}

std::string Csv(const std::vector<BankLine>& lines) {
  std::string out = "Date,Description,Amount\n";
  // The description is quoted but not escaped, so it must hold no double quote.
  for (const BankLine& l : lines) out += Date(l, "%02d/%02d/%04d") + ",\"" + l.description + "\"," + Money(l.cents) + "\n";
  return out;
}

std::string Qif(const std::vector<BankLine>& lines) {
  std::string out = "!Type:Bank\n";
  for (const BankLine& l : lines) out += "D" + Date(l, "%02d/%02d/%04d") + "\nT" + Money(l.cents) + "\nP" + l.description + "\n^\n";
  return out;
}

std::string OfxDay(const BankLine& l) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02d%02d", l.year, l.month, l.day);
  return text;
}

// The SGML form: value elements such as CODE stay open and end at the next tag, while groups such
// as STATUS are closed.
std::string Ofx(const std::vector<BankLine>& lines) {
  std::string out =
      "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
      "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n<OFX><SIGNONMSGSRSV1><SONRS><STATUS>"
      "<CODE>0<SEVERITY>INFO</STATUS><DTSERVER>19901231<LANGUAGE>ENG</SONRS></SIGNONMSGSRSV1>\n"
      "<BANKMSGSRSV1><STMTTRNRS><TRNUID>1<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>GBP"
      "<BANKACCTFROM><BANKID>1<ACCTID>1<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>"
      "<DTSTART>19900101<DTEND>19901231\n";
  int id = 0;
  // The FITID counts up from F1, so no two transactions in a file share one.
  for (const BankLine& l : lines)
    out += "<STMTTRN><TRNTYPE>OTHER<DTPOSTED>" + OfxDay(l) + "<TRNAMT>" + Money(l.cents) +
           "<FITID>F" + std::to_string(++id) + "<NAME>" + l.description + "</STMTTRN>\n";
  return out + "</BANKTRANLIST><LEDGERBAL><BALAMT>0<DTASOF>19901231</LEDGERBAL></STMTRS>"
               "</STMTTRNRS></BANKMSGSRSV1></OFX>\n";
}

// The same statement as Ofx writes, with the value elements closed too, as XML demands.
std::string OfxXml(const std::vector<BankLine>& lines) {
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<?OFX OFXHEADER=\"200\" VERSION=\"211\" "
      "SECURITY=\"NONE\" OLDFILEUID=\"NONE\" NEWFILEUID=\"NONE\"?>\n<OFX><SIGNONMSGSRSV1><SONRS>"
      "<STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS><DTSERVER>19901231</DTSERVER>"
      "<LANGUAGE>ENG</LANGUAGE></SONRS></SIGNONMSGSRSV1>\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1"
      "</TRNUID><STATUS><CODE>0</CODE><SEVERITY>INFO</SEVERITY></STATUS><STMTRS><CURDEF>GBP"
      "</CURDEF><BANKACCTFROM><BANKID>1</BANKID><ACCTID>1</ACCTID><ACCTTYPE>CHECKING</ACCTTYPE>"
      "</BANKACCTFROM><BANKTRANLIST><DTSTART>19900101</DTSTART><DTEND>19901231</DTEND>\n";
  int id = 0;
  for (const BankLine& l : lines)
    out += "<STMTTRN><TRNTYPE>OTHER</TRNTYPE><DTPOSTED>" + OfxDay(l) + "</DTPOSTED><TRNAMT>" +
           Money(l.cents) + "</TRNAMT><FITID>F" + std::to_string(++id) + "</FITID><NAME>" +
           l.description + "</NAME></STMTTRN>\n";
  return out + "</BANKTRANLIST><LEDGERBAL><BALAMT>0</BALAMT><DTASOF>19901231</DTASOF>"
               "</LEDGERBAL></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n";
}

// The full data set with its types, and the statements: even lines repeat an entry of the
// first account two days later, odd lines are new.
class ImportCase {
 public:
  ImportCase() {
    Program& program = dataSet_.program();
    // The counts must go on matching the ledger already on disk, so they are carried across
    // FillAccounts.
    std::array<int, kMaxAccounts + 1> counts = program.data.entryCount;
    bench::FillAccounts(program.data);
    program.data.entryCount = counts;
    const char* const types[] = {"FOOD", "PAY", "CAR", "TRAN", "HOUS", "MISC"};
    program.data.TypeCount = 6;
    for (int t = 1; t <= 6; ++t) program.data.Types[t] = {types[t - 1], "Generated type"};
    SortTypes(program.data);
    // Comes after the accounts and types are filled in, as the imported-into data set is read from
    // this file and the ledger beside it.
    WriteAccountsFile(program, dataSet_.base() + ".CW", "311290");
    WriteStatements("bank", Lines(program, kStatementLines));
    WriteStatements("long", Lines(program, kLongStatementLines));
  }
  const std::filesystem::path& dir() const { return dataSet_.dir(); }

 private:
  // Even lines of the first 500 repeat an entry of the first account two days later; the
  // other lines are new.
  static std::vector<BankLine> Lines(Program& program, int count) {
    std::vector<BankLine> lines;
    for (int n = 0; n < count; ++n) {
      // Without the bound, n + 1 would run past the account's 500 entries in the long statement;
      // both statements thus repeat 250 entries.
      if (n % 2 == 0 && n < kStatementLines) {
        LedgerEntryView entry = ReadReportEntry(program, 1, n + 1);
        int day = DayOf(entry.date), month = MonthOf(entry.date);
        // Day 26 becomes 28, but 27 and 28 stay as they are, which keeps the date valid in
        // February. Rounding matters because an amount times 100 may fall just below the whole
        // cent.
        lines.push_back({day < 27 ? day + 2 : day, month, FullYear(YearOf(entry.date)),
                         std::llround(entry.amount * 100), "CARD PAYMENT " + std::to_string(n)});
      } else {
        lines.push_back({1 + n % 28, 1 + n % 12, 1990, -100 - n, "SHOP NUMBER " + std::to_string(n)});
      }
    }
    return lines;
  }
  void WriteStatements(const std::string& stem, const std::vector<BankLine>& lines) {
    Write(stem + ".csv", Csv(lines));
    Write(stem + ".qif", Qif(lines));
    Write(stem + ".ofx", Ofx(lines));
    Write(stem + ".qfx", OfxXml(lines));
  }
  void Write(const std::string& name, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    std::ofstream(dataSet_.dir() / name, std::ios::binary) << bytes;
  }
  // Owns the directory and removes it, statements included, when destroyed.
  bench::FullDataSet dataSet_;
};

// Built on the first call and shared by the import benchmarks.
ImportCase& Case() {
  static ImportCase importCase;
  return importCase;
}

void MeasureImport(benchmark::State& state, std::string file) {
  std::filesystem::path previous = std::filesystem::current_path();
  // The data set and statement are given as bare names, so the program must start in their
  // directory.
  std::filesystem::current_path(Case().dir());
  for (auto _ : state) {
    bool ok = false;
    // Manual time counts the seconds returned here, not the loop around them.
    state.SetIterationTime(bench::RunProgramSeconds({"import", "BENCH", "BX", file, "--dry-run"}, ok));
    if (!ok) {
      state.SkipWithError("the import did not end with status 0");
      break;
    }
  }
  // Reached after a failed run too, so later benchmarks start from the old directory.
  std::filesystem::current_path(previous);
}

// One process run per repetition, 15 repetitions, and the aggregates alone reported; the median is
// the eighth of the sorted times.
#define COINWICK_IMPORT(name, file)                 \
  BENCHMARK_CAPTURE(MeasureImport, name, file)      \
      ->UseManualTime()                             \
      ->Iterations(1)                               \
      ->Repetitions(kProcessRuns)                   \
      ->ReportAggregatesOnly(true)                  \
      ->Unit(benchmark::kMillisecond)

// The first argument completes the name, as in "MeasureImport/Csv", by which the ratio table finds
// the result.
COINWICK_IMPORT(Csv, "bank.csv");
COINWICK_IMPORT(Qif, "bank.qif");
COINWICK_IMPORT(Ofx, "bank.ofx");
COINWICK_IMPORT(OfxXml, "bank.qfx");
COINWICK_IMPORT(Csv5000, "long.csv");
COINWICK_IMPORT(Qif5000, "long.qif");
COINWICK_IMPORT(Ofx5000, "long.ofx");
COINWICK_IMPORT(OfxXml5000, "long.qfx");

}  // namespace
