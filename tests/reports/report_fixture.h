// The small open data set of the ledger tests, with the helpers the report tests share:
// printed lines built from items at columns, and the criteria set as a user leaves them.
#pragma once
#include <initializer_list>
#include <string>
#include <utility>

#include "ledger/ledger_screen_fixture.h"

namespace cw::test {

// A printed line: each text starting at its column, blanks between, CR LF at the end.
inline std::string PrintedLine(std::initializer_list<std::pair<int, std::string>> items) {
  std::string line;
  for (const auto& [column, text] : items) {
    line.resize(static_cast<std::size_t>(column - 1), ' ');
    line += text;
  }
  return line + "\r\n";
}

inline void SetCriteria(Program& p, std::string start, std::string end, std::string type = "",
                        std::string reconciled = "B", std::string all = "N",
                        std::string search = "") {
  p.criteria = {start, end, type, reconciled, all, search};
}

}  // namespace cw::test
