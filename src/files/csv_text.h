// Comma-separated text as spreadsheets read it: fields quoted only when they must be, quotes
// doubled, each record ending with CR LF. Text cells and the cells of numbers and dates are
// written apart, so that no text reaches a spreadsheet as a formula and no number is marked
// as a text: a number or date cell is made from a number, never from text.
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace cw {

// A text cell (a description, a name, a code, a date): in double quotes when it holds a
// comma, a quote, CR or LF, and after a "'" when a spreadsheet would read it as a formula.
// A date that is text (one a report shows as it stands) is a text cell too.
void AppendCsvText(std::string& record, std::string_view text);
// A number cell: the value to `decimals` places ("-12.50", "40"), as PlainNumber has it.
void AppendCsvNumber(std::string& record, double value, int decimals);
// A number cell with every decimal the value holds, at least `leastDecimals` (ExactDecimal).
void AppendCsvExactNumber(std::string& record, double value, int leastDecimals);
// A date cell of a valid date's sort number (YYYYMMDD), as YYYY-MM-DD.
void AppendCsvDate(std::string& record, int sortNumber);
// Text cells joined by commas, CR LF at the end.
std::string CsvRecord(std::span<const std::string> texts);

}  // namespace cw
