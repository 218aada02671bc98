#include "files/csv_text.h"

#include "console/formula_guard.h"

namespace cw {
namespace {

bool NeedsQuotes(std::string_view text) {
  for (char ch : text)
    if (ch == ',' || ch == '"' || ch == '\r' || ch == '\n') return true;
  return false;
}

bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char ch : text)
    if (ch < '0' || ch > '9') return false;
  return true;
}

// An optional minus, digits, and a point with digits after it.
bool IsPlainNumber(std::string_view text) {
  if (text.starts_with('-')) text.remove_prefix(1);
  std::size_t point = text.find('.');
  if (point == std::string_view::npos) return IsDigits(text);
  return IsDigits(text.substr(0, point)) && IsDigits(text.substr(point + 1));
}

}  // namespace

void AppendCsvText(std::string& record, std::string_view text) {
  bool guard = NeedsFormulaGuard(text);
  if (!NeedsQuotes(text)) {
    if (guard) record += kFormulaGuard;
    record += text;
    return;
  }
  record += '"';
  if (guard) record += kFormulaGuard;
  for (char ch : text) {
    if (ch == '"') record += '"';
    record += ch;
  }
  record += '"';
}

void AppendCsvNumber(std::string& record, std::string_view number) {
  if (!IsPlainNumber(number)) return AppendCsvText(record, number);
  record += number;
}

std::string CsvRecord(std::span<const std::string> texts) {
  std::string record;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) record += ',';
    AppendCsvText(record, texts[i]);
  }
  return record + "\r\n";
}

}  // namespace cw
