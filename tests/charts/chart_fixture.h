// The small open data set of the report tests with a year of entries to chart: food, rent
// and car debits, a salary, a transfer, and a budget for food and rent.
#pragma once
#include <string>
#include <vector>

#include "model/type_table.h"
#include "reports/report_fixture.h"

namespace cw::test {

// The ledger tables and the types CAR and PAY.
inline void SetChartTables(DataSet& d) {
  SetLedgerTables(d);
  d.Types[4] = {"CAR", "Car Costs"};
  d.Types[5] = {"PAY", "Salary"};
  d.TypeCount = 5;
  SortTypes(d);
}

// January to March 26 in the current account, a car debit in savings.
template <typename Target>
void ChartEntries(Target& books) {
  books.Prefill(1, {{"050126", "FOOD", "*", "Shop", -120.40},
                    {"120126", "RENT", "*", "Rent", -400},
                    {"200126", "FOOD", "", "Shop", -35.15},
                    {"280126", "PAY", "*", "Salary", 900},
                    {"030226", "FOOD", "", "Refund", 10},
                    {"100226", "RENT", "", "Rent", -400},
                    {"150226", "FOOD", "*", "Shop", -80.05},
                    {"020326", "TRAN", "*", "To savings", -250}});
  books.Prefill(
      2, {{"020326", "TRAN", "*", "From current", 250}, {"090326", "CAR", "", "Garage", -612.99}});
}

struct ChartBooks : LedgerBooks {
  ChartBooks() {
    SetChartTables(p.data);
    SetCriteria(p, "010126", "311226");
  }

  void Entries() { ChartEntries(*this); }

  // FOOD for every account (100 a month), FOOD for CU (50 a month), RENT for CU (400).
  void Budget() {
    DataSet& d = p.data;
    d.BudgetCount = 3;
    d.Budget[1] = {"FOOD", "**", {}};
    d.Budget[2] = {"FOOD", "CU", {}};
    d.Budget[3] = {"RENT", "CU", {}};
    for (int m = 1; m <= 12; ++m) {
      d.Budget[1].amounts[m] = 100;
      d.Budget[2].amounts[m] = 50;
      d.Budget[3].amounts[m] = 400;
    }
    d.BudgetOrder = {0, 1, 2, 3};
  }

  int AllAccounts() const { return p.data.AccountCount + 1; }
};

}  // namespace cw::test
