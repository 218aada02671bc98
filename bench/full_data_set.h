// A full-size data set for benchmarks: ten accounts of 500 generated entries each, every
// display order shuffled as a sort leaves it, the ledger files open in a temporary directory.
#pragma once
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include "calendar/dates.h"
#include "console/text_fit.h"
#include "files/ledger_store.h"
#include "program/program.h"
#include "quiet_console.h"

namespace cw::bench {

inline LedgerEntry GeneratedEntry(std::mt19937& random, int n) {
  static const char* const kTypes[] = {"FOOD", "PAY", "CAR", "TRAN", "HOUS", "MISC"};
  static const char* const kTexts[] = {"Groceries", "Salary For The Month Of May",
                                       "Petrol",    "Transfer To Account BK",
                                       "Rent",      "Birthday present for Sam"};
  int pick = static_cast<int>(random() % 6);
  char date[7];
  std::snprintf(date, sizeof date, "%02d%02d%02d", 1 + n % 28, 1 + n / 28 % 12, 90 + n / 336);
  double amount = static_cast<int>(random() % 20000 - 10000) / 100.0;
  return {date, kTypes[pick], random() % 3 ? "*" : "", kTexts[pick], amount};
}

// Ten accounts (codes BX to KX) in the year from January 1990.
inline void FillAccounts(DataSet& data) {
  for (int k = 1; k <= kMaxAccounts; ++k) {
    std::string n = std::to_string(k);
    data.Accounts[k] = {FitText("12-34-56 00" + n, 20),
                        FitText("Account " + n, 20),
                        std::string(1, static_cast<char>('A' + k)) + "X",
                        0,
                        0,
                        100,
                        100,
                        0,
                        0};
  }
  data.AccountCount = kMaxAccounts;
  data.YearStartMonth = 1;
  data.YearStartYear = 90;
  data.Year = DeriveFinancialYear(1, 90);
}

// A data set in a temporary directory: every account full, each display order shuffled
// as a sort leaves it; the files are then opened as a data-set open does.
class FullDataSet {
 public:
  FullDataSet() : console_(display_, keys_), program_(console_, services_) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "coinwick-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    base_ = (dir_ / "BENCH").string();
    Generate();
  }
  ~FullDataSet() {
    CloseLedgerFiles(program_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  Program& program() { return program_; }
  const std::string& base() const { return base_; }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  void Generate() {
    std::mt19937 random(1990);
    if (!CreateLedgerFiles(program_, base_)) throw std::runtime_error("cannot create the ledger");
    for (int account = 1; account <= kMaxAccounts; ++account) {
      for (int n = 0; n < kEntriesPerAccount; ++n)
        AppendEntry(program_, account, GeneratedEntry(random, n));
      LoadSlotOrder(program_, account);
      auto& order = program_.ledger.SlotOrder;
      std::shuffle(order.begin() + 1, order.end(), random);
      SaveSlotOrder(program_, account);
    }
    if (!OpenLedgerFiles(program_, base_)) throw std::runtime_error("cannot open the ledger");
  }

  NoDisplay display_;
  NoKeys keys_;
  Console console_;
  Services services_;
  Program program_;
  std::filesystem::path dir_;
  std::string base_;
};

}  // namespace cw::bench
