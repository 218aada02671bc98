// Comma-separated text as spreadsheets read it: fields quoted only when they must be, quotes
// doubled, each record ending with CR LF.
#pragma once
#include <span>
#include <string>
#include <string_view>

namespace cw {

// The field as it stands, or in double quotes when it holds a comma, a quote, CR or LF.
std::string CsvField(std::string_view text);
// The same added to a record being built.
void AppendCsvField(std::string& record, std::string_view text);
// The fields joined by commas, CR LF at the end.
std::string CsvRecord(std::span<const std::string> fields);

}  // namespace cw
