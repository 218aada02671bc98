// A bank statement as read from a file: its lines, in file order, and what the file says of
// itself. Every reader yields this one form, whatever the file's format.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/dates.h"

namespace cw {

enum class StatementFormat { Unknown, Csv, Qif, Ofx };

struct StatementLine {
  DateKey date;             // DDMMYY
  double amount = 0;        // signed as the ledger signs it: money in is positive
  std::string description;  // UTF-8, as the file gives it
  std::string bankId;       // the bank's own id of the line (OFX FITID); empty when none
  std::string typeCode;     // a type code the file gives (CSV type column); empty when none
  int sourceLine = 0;       // the file line the statement line starts on
};

struct Statement {
  StatementFormat format = StatementFormat::Unknown;
  std::vector<StatementLine> lines;
  std::optional<double> closingBalance;  // the bank's balance after the last line
};

// Known from the content, never from the file's name (statements/statement_formats).
StatementFormat DetectStatementFormat(std::string_view bytes);
std::string_view FormatName(StatementFormat format);

}  // namespace cw
