/*
 * Appends cells to a record string the caller owns; CsvRecord joins text cells into a finished
 * line. Text passes the formula guard and quoting checks, while numbers and dates skip both. The
 * Append functions add no commas, so their caller separates the cells.
 */
#include "files/csv_text.h"

#include "calendar/dates.h"
#include "console/formula_guard.h"
#include "console/number_mask.h"

namespace cw {
namespace {

bool NeedsQuotes(std::string_view text) {
  for (char ch : text)
    if (ch == ',' || ch == '"' || ch == '\r' || ch == '\n') return true;
  return false;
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
    // The quote is written twice, so 5" pipe becomes "5"" pipe" in the record.
    if (ch == '"') record += '"';
    record += ch;
  }
  record += '"';
}

void AppendCsvNumber(std::string& record, double value, int decimals) {
  AppendPlainNumber(record, value, decimals);
}

void AppendCsvExactNumber(std::string& record, double value, int leastDecimals) {
  AppendExactDecimal(record, value, leastDecimals);
}

void AppendCsvDate(std::string& record, int sortNumber) { AppendIsoDate(record, sortNumber); }

std::string CsvRecord(std::span<const std::string> texts) {
  std::string record;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) record += ',';
    AppendCsvText(record, texts[i]);
  }
  return record + "\r\n";
}

}  // namespace cw
