// Regular-transaction fixtures: an open data set with accounts HO and SV, a few types, and
// definitions put straight into the table.
#pragma once
#include <string>

#include "harness/session.h"
#include "setup/setup_fixtures.h"

namespace cw::test {

inline RegularTransaction Regular(const std::string& start, const std::string& expiry,
                                  const std::string& type, const std::string& frequency,
                                  const std::string& from, const std::string& to,
                                  const std::string& description, double amount,
                                  const std::string& mark = "") {
  return {start, expiry, type, frequency, mark, description, from, to, amount};
}

inline void AddRegular(Session& s, const RegularTransaction& regular) {
  DataSet& data = s.program.data;
  data.Regulars[data.RegularOrder[++data.RegularCount]] = regular;
}

// Definitions D01, D02, ... so that a row's description tells its place in the list.
inline void AddNumberedRegulars(Session& s, int count) {
  for (int k = 1; k <= count; ++k) {
    std::string n = (k < 10 ? "0" : "") + std::to_string(k);
    DateKey start = MakeDateKey((k - 1) % 28 + 1, (k - 1) / 28 + 1, 89);
    AddRegular(s, Regular(start, "311289", "RENT", "M", "HO", "", "D" + n, -k));
  }
}

inline void OpenHomeWithAccounts(Session& s) {
  OpenHome(s);
  AddTestAccount(s, "Home Bank", "HO");
  AddTestAccount(s, "Savings", "SV");
  AddTestTypes(s, {"FOOD", "PAY", "RENT", "TRAN"});
}

}  // namespace cw::test
