// The CSV reader on hostile bytes: split, a layout detected and the rows read with it; a
// layout's kept text, when the input is one, must read back to the same layout; the input as
// one text, guarded as the CSV writers guard it, must lose only that guard to the reader.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calendar/dates.h"
#include "console/formula_guard.h"
#include "model/csv_layout.h"
#include "model/ledger_entry.h"
#include "statement_readers/csv_layout.h"
#include "statement_readers/statement_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  if (auto layout = cw::ParseCsvLayout(bytes)) {
    if (cw::ParseCsvLayout(cw::CsvLayoutText(*layout)) != layout) std::abort();
  }
  std::string guarded =
      cw::NeedsFormulaGuard(bytes) ? "'" + std::string(bytes) : std::string(bytes);
  if (cw::WithoutFormulaGuard(guarded) != bytes) std::abort();
  cw::CsvTable sample = cw::ReadCsvTable(bytes, 40);
  cw::CsvLayout layout = cw::DetectCsvLayout(sample);
  cw::StatementRead read = cw::ReadCsvStatement(bytes, layout);
  if (!read.ok) return 0;
  for (const cw::StatementLine& line : read.statement.lines) {
    if (!cw::IsValidDateKey(line.date)) std::abort();
    if (line.description.size() > static_cast<std::size_t>(cw::kDescriptionWidth)) std::abort();
  }
  return 0;
}
