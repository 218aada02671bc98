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

// Its texts are the program's (code page 437): only the content key is made from the text
// as the file gives it.
struct StatementLine {
  DateKey date;             // DDMMYY
  double amount = 0;        // signed as the ledger signs it: money in is positive
  std::string description;  // cut to the ledger's width
  std::string contentKey;   // ContentKey of the date, the amount and the file's own text
  std::string bankId;       // the bank's own id of the line (OFX FITID); empty when none
  std::string typeCode;     // the type code the file gives (CSV type column), upper-cased;
                            // empty when none or not one the code page can hold
  int sourceLine = 0;       // the file line the statement line starts on
};

// The description from the file's text (UTF-8), once the line's date and amount are set.
void SetLineDescription(StatementLine& line, std::string_view utf8);
// A code the file gives (UTF-8) in the code page, upper-cased by the case rule; empty when
// the code page lacks one of its characters, as such a code can name no type.
std::string StatementCode(std::string_view utf8);

struct Statement {
  StatementFormat format = StatementFormat::Unknown;
  std::vector<StatementLine> lines;
  std::optional<double> closingBalance;  // the bank's balance after the last line
};

// Known from the content, never from the file's name (statement_readers/statement_formats).
StatementFormat DetectStatementFormat(std::string_view bytes);
std::string_view FormatName(StatementFormat format);

}  // namespace cw
