#include "reports/report_csv.h"

#include "console/field_editor.h"
#include "files/csv_text.h"
#include "text/charsets.h"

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

// A field is a number only when its one item is; a field made of several items is a text.
std::string ReportCsv::Record(std::span<const ReportCell> cells) const {
  std::vector<std::string> fields(columns_.size());
  std::vector<const ReportCell*> number(columns_.size(), nullptr);
  std::vector<int> items(columns_.size(), 0);
  for (std::size_t i = 0; i < columns_.size(); ++i)
    if (columns_[i].column == 0) fields[i] = Cp437ToUtf8(group_);
  for (const ReportCell& cell : cells) {
    int field = FieldOf(cell);
    if (field < 0) continue;
    auto f = static_cast<std::size_t>(field);
    if (!fields[f].empty()) fields[f] += ' ';
    fields[f] += Cp437ToUtf8(TrimTextView(cell.value));  // the paper's padding is not data
    number[f] = ++items[f] == 1 && cell.kind == ReportCell::Kind::Number ? &cell : nullptr;
  }
  std::string record;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) record += ',';
    if (number[i])
      AppendCsvNumber(record, number[i]->amount, number[i]->decimals);
    else
      AppendCsvText(record, fields[i]);
  }
  return record + "\r\n";
}

}  // namespace cw
