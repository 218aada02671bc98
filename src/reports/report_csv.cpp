#include "reports/report_csv.h"

#include "console/cp437.h"
#include "console/field_editor.h"
#include "files/csv_text.h"

namespace cw {

void ReportCsv::SetColumns(std::vector<CsvColumn> columns) {
  columns_ = std::move(columns);
  group_.clear();
}

std::string ReportCsv::Heading() const {
  std::vector<std::string> fields;
  for (const CsvColumn& column : columns_) fields.emplace_back(column.heading);
  return CsvRecord(fields);
}

// The amount field ending where the item does; otherwise the field the item stands under,
// the first one for an item left of them all.
int ReportCsv::FieldOf(const ReportCell& cell) const {
  int under = -1, first = -1;
  for (int i = 0; i < static_cast<int>(columns_.size()); ++i) {
    const CsvColumn& column = columns_[i];
    if (column.column == 0) continue;
    if (first < 0) first = i;
    if (cell.end > 0 && !column.mask.empty() &&
        column.column + static_cast<int>(column.mask.size()) == cell.end)
      return i;
    if (column.column <= cell.column && (under < 0 || column.column >= columns_[under].column))
      under = i;
  }
  return under >= 0 ? under : first;
}

std::string ReportCsv::Record(std::span<const ReportCell> cells) const {
  std::vector<std::string> fields(columns_.size());
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].column == 0) fields[i] = Cp437ToUtf8(group_);
  for (const ReportCell& cell : cells) {
    int field = FieldOf(cell);
    if (field < 0) continue;
    std::string& value = fields[static_cast<std::size_t>(field)];
    if (!value.empty()) value += ' ';
    value += Cp437ToUtf8(TrimTextView(cell.value));  // the paper's padding is not data
  }
  return CsvRecord(fields);
}

}  // namespace cw
