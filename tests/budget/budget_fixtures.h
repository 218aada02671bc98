// Budget fixtures: an open data set with accounts BK and CA, a few types, and budget lines
// put straight into the table.
#pragma once
#include <string>

#include "harness/session.h"
#include "setup/setup_fixtures.h"

namespace cw::test {

inline void OpenHomeForBudget(Session& s) {
  OpenHome(s);
  AddTestAccount(s, "Bank", "BK");
  AddTestAccount(s, "Cash", "CA");
  AddTestTypes(s, {"CAR", "FOOD", "RENT"});
}

// A line in the next free slot of BudgetOrder; month k gets first + (k - 1) * step.
inline BudgetLine& AddBudgetLine(Session& s, const std::string& type, const std::string& account,
                                 double first, double step = 0) {
  DataSet& data = s.program.data;
  BudgetLine& line = data.Budget[data.BudgetOrder[++data.BudgetCount]];
  line.typeCode = type;
  line.accountCode = account;
  for (int k = 1; k <= kBudgetMonths; ++k) line.amounts[k] = first + (k - 1) * step;
  return line;
}

// Lines L01, L02, ... for all accounts, so that a row's type code tells its place.
inline void AddNumberedBudget(Session& s, int count) {
  for (int k = 1; k <= count; ++k)
    AddBudgetLine(s, (k < 10 ? "L0" : "L") + std::to_string(k), "**", k);
}

}  // namespace cw::test
