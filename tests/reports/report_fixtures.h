// Shared pieces of the report tests: blanks to a column, the default page codes, and a
// report run on paper or on the screen through its keys.
#pragma once
#include <string>

#include "harness/session.h"

namespace cw::test {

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
