// What the OFX child process hands back over its pipe: one text line per statement line,
// then the ledger balance and an end line, so that a cut-short answer is seen as such.
//   OFX 1
//   L YYYYMMDD CENTS ID NAME MEMO      (texts as hex bytes, "-" when empty)
//   B CENTS
//   E COUNT
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "statement_readers/statement_reader.h"

namespace cw {

struct OfxLine {
  int year = 0, month = 0, day = 0;
  long long cents = 0;
  std::string id, name, memo;
};

std::string HandBackHeading();
std::string HandBackLine(const OfxLine& line);
std::string HandBackBalance(long long cents);
std::string HandBackEnd(int count);

// The statement, or refused when anything in the answer is out of place.
StatementRead ParseHandBack(std::string_view text);

}  // namespace cw
