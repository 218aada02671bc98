// Comma-separated text as spreadsheets read it: fields quoted only when they must be, quotes
// doubled, each record ending with CR LF. A text cell and a number cell are written apart,
// so that no text reaches a spreadsheet as a formula and no number becomes a text.
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace cw {

// A text cell (a description, a name, a code, a date): in double quotes when it holds a
// comma, a quote, CR or LF, and after a "'" when a spreadsheet would read it as a formula.
void AppendCsvText(std::string& record, std::string_view text);
// A number cell as the program writes numbers ("-12.50", "40"), as it stands; anything else
// is written as a text cell.
void AppendCsvNumber(std::string& record, std::string_view number);
// Text cells joined by commas, CR LF at the end.
std::string CsvRecord(std::span<const std::string> texts);

}  // namespace cw
