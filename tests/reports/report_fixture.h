// The small open data set of the ledger tests, with the helpers the report tests share:
// printed lines built from items at columns, the criteria set as a user leaves them, the
// default page codes, and a report run on paper through its keys.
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

inline const std::string kPageCodes = "\x1B" "C" "\x42" "\x1B" "N" "\x05";
inline const std::string kFormFeed = "\x0C";

// The blanks before an item that starts at `column`.
inline std::string To(int column) { return std::string(column - 1, ' '); }
inline std::string Sp(int count) { return std::string(count, ' '); }
inline std::string Dashes(int count) { return std::string(count, '-'); }
inline std::string Line(const std::string& text) { return text + "\r\n"; }

// The heading line of a paper report printed on 05/04/89, and the empty line after it.
inline std::string Heading(int column, const std::string& title) {
  return Line(To(column) + title + " Produced On 05/04/89") + Line("");
}

// Runs a report to the printer ("P", then Space at Ready Printer) and returns PRN.
template <typename Report>
std::string Printed(Session& s, Report report) {
  s.Type("P").Press(K::Space);
  EXPECT_TRUE(s.Run(report));
  EXPECT_EQ(s.KeysLeft(), 0u);
  return s.ReadFile("PRN");
}

}  // namespace cw::test
