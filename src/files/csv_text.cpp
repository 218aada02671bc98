/*
 * Quotes fields and joins them into records; CsvField and CsvRecord both go through
 * AppendCsvField, so one place decides on quoting.
 */
#include "files/csv_text.h"

namespace cw {

std::string CsvField(std::string_view text) {
  std::string field;
  AppendCsvField(field, text);
  return field;
}

namespace {

bool NeedsQuotes(std::string_view text) {
  for (char ch : text)
    if (ch == ',' || ch == '"' || ch == '\r' || ch == '\n') return true;
  return false;
}

}  // namespace

void AppendCsvField(std::string& record, std::string_view text) {
  if (!NeedsQuotes(text)) {
    record += text;
    return;
  }
  // A field of a"b becomes "a""b" in the record: the doubling keeps an inner quote from ending the
  // field early.
  record += '"';
  for (char ch : text) {
    if (ch == '"') record += '"';
    record += ch;
  }
  record += '"';
}

std::string CsvRecord(std::span<const std::string> fields) {
  std::string record;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) record += ',';
    AppendCsvField(record, fields[i]);
  }
  return record + "\r\n";
}

}  // namespace cw
