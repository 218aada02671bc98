// Small data-set fixtures for the set-up screen tests.
#pragma once
#include <string>
#include <vector>

#include "console/text_fit.h"
#include "harness/session.h"

namespace cw::test {

// An open data set named HOME on 22/12/26, as the menus would leave it.
inline void OpenHome(Session& s) {
  s.program.WorkingDate = "221226";
  s.program.CurrentFileName = "HOME";
  s.program.FileOpen = 1;
  s.program.data.YearStartMonth = 4;
  s.program.data.YearStartYear = 26;
  s.program.data.Year = DeriveFinancialYear(4, 26);
}

inline Account& AddTestAccount(Session& s, const std::string& name, const std::string& code,
                               double opening = 0, double balance = 0) {
  DataSet& data = s.program.data;
  Account& account = data.Accounts[++data.AccountCount];
  account.number = FitText("No " + name, 20);
  account.name = FitText(name, 20);
  account.code = code;
  account.openingBalance = opening;
  account.balance = balance;
  return account;
}

inline void AddTestTypes(Session& s, const std::vector<std::string>& codes) {
  DataSet& data = s.program.data;
  for (const auto& code : codes) {
    ++data.TypeCount;
    data.Types[data.TypeCount] = {code, "About " + code};
  }
}

// Types T01, T02, ... so that a row's code tells its index.
inline void AddNumberedTypes(Session& s, int count) {
  std::vector<std::string> codes;
  for (int k = 1; k <= count; ++k) codes.push_back((k < 10 ? "T0" : "T") + std::to_string(k));
  AddTestTypes(s, codes);
}

}  // namespace cw::test
