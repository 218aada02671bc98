// A data set of awkward names and entries for the exports' tests.
#pragma once
#include <utility>
#include <vector>

#include "model/data_set.h"
#include "model/ledger_entry.h"

namespace cw::test {

// Three accounts with awkward names (two alike), types with awkward codes, entries in and
// around the financial year from April 1989, a transfer pair, a half whose partner was
// deleted and a type code in lower case (the reports count it as its type).
inline DataSet OddData() {
  DataSet data;
  data.YearStartMonth = 4;
  data.YearStartYear = 89;
  data.Year = DeriveFinancialYear(4, 89);
  data.LastUpdateDate = "150689";
  data.AccountCount = 3;
  data.Accounts[1] = {"11-22-33", "Caf\x82 ; Bar:  Tab", "HO", 0, 0, 100, 100, 0, 0};
  data.Accounts[2] = {"44-55-66", "Savings", "SV", 0, 0, -20.25, -20.25, 0, 0};
  data.Accounts[3] = {"77-88-99", "Savings", "SV", 0, 0, 0, 0, 0, 0};
  data.TypeCount = 4;
  data.Types[1] = {"A:B", "Odd: code; really"};
  data.Types[2] = {"FOOD", "Food \x9C"};
  data.Types[3] = {"PAY", "Wages"};
  data.Types[4] = {"TRAN", "Transfers"};
  return data;
}

inline const std::vector<std::pair<int, LedgerEntry>> kOddEntries = {
    {1, {"310389", "FOOD", "*", "Before the year", -3}},
    {1, {"010489", "FOOD", "*", "Bread; rolls", -1.5}},
    {1, {"020489", "FOOD", "", "* Milk", -0.55}},
    {1, {"030489", "PAY", "*", "(April) pay", 1234.56}},
    {1, {"040489", "A:B", "", "", 7.1}},
    {1, {"050489", "TRAN", "*", "Transfer To Account SV", -50}},
    {2, {"050489", "TRAN", "", "Transfer From Account HO", 50}},
    {3, {"060489", "TRAN", "*", "Transfer From Account HO", 25}},
    {3,
     {"070489", "GAS", "*",
      "Caf\x82 gas \x9C"
      "5",
      -12.345}},
    {2, {"010490", "FOOD", "*", "After the year", -9}},
    {1, {"080489", "food", "*", "Typed in lower case", -2}},
};

}  // namespace cw::test
