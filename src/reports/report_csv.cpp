#include "reports/report_csv.h"

#include <algorithm>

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

namespace {

// The code-page text in UTF-8 after `out`: runs of ASCII copied whole.
void AppendAsUtf8(std::string& out, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    std::size_t run = at;
    while (run < text.size() && static_cast<unsigned char>(text[run]) < 0x80) ++run;
    out.append(text.substr(at, run - at));
    if (run == text.size()) break;
    AppendCp437AsUtf8(out, text.substr(run, 1));
    at = run + 1;
  }
}

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A text field of one piece: an ASCII one as it stands, without a copy.
void AppendTextField(std::string& record, std::string_view text, std::string& scratch) {
  if (IsAscii(text)) return AppendCsvText(record, text);
  scratch.clear();
  AppendAsUtf8(scratch, text);
  AppendCsvText(record, scratch);
}

}  // namespace

// A field is a number only when its one item is; a field made of several items is a text,
// its items joined by a space (the paper's padding is not data).
std::string ReportCsv::Record(std::span<const ReportCell> cells) const {
  std::vector<int> fieldOf(cells.size());
  std::vector<int> items(columns_.size(), 0), only(columns_.size(), -1);
  for (std::size_t c = 0; c < cells.size(); ++c) {
    int field = fieldOf[c] = FieldOf(cells[c]);
    if (field >= 0 && items[static_cast<std::size_t>(field)]++ == 0)
      only[static_cast<std::size_t>(field)] = static_cast<int>(c);
  }
  std::string record, scratch;
  for (std::size_t f = 0; f < columns_.size(); ++f) {
    if (f > 0) record += ',';
    if (columns_[f].column == 0) {
      AppendTextField(record, group_, scratch);
    } else if (items[f] == 1) {
      const ReportCell& cell = cells[static_cast<std::size_t>(only[f])];
      if (cell.kind == ReportCell::Kind::Number)
        AppendCsvNumber(record, cell.amount, cell.decimals);
      else
        AppendTextField(record, TrimTextView(cell.value), scratch);
    } else {
      scratch.clear();
      for (std::size_t c = 0; c < cells.size(); ++c) {
        if (fieldOf[c] != static_cast<int>(f)) continue;
        if (!scratch.empty()) scratch += ' ';
        AppendAsUtf8(scratch, TrimTextView(cells[c].value));
      }
      AppendCsvText(record, scratch);
    }
  }
  record += "\r\n";
  return record;
}

}  // namespace cw
