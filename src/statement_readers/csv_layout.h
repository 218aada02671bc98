// A CSV statement's rows and the layout they suggest.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/csv_layout.h"

namespace cw {

// The CSV rows of a file: fields already decoded to UTF-8, with each row's first file line.
struct CsvRow {
  std::vector<std::string> fields;
  int sourceLine = 0;
};
struct CsvTable {
  char delimiter = ',';
  std::vector<CsvRow> rows;
  std::string error;  // empty when the whole file was read
  int errorLine = 0;
};

// Splits the bytes (a byte-order mark dropped, Windows-1252 turned to UTF-8 when the bytes
// are not UTF-8) with the delimiter that fits them best; at most `maxRows` rows when given.
CsvTable ReadCsvTable(std::string_view bytes, std::optional<int> maxRows = std::nullopt);

// The layout that the first rows suggest; the user confirms it.
CsvLayout DetectCsvLayout(const CsvTable& table);

// The columns of a layout kept from earlier files that this file no longer fits, each named
// with its number ("Amount Column 3"): one past the widest row, or one that at least half
// of the statement rows cannot be read in (a date, an amount where one is needed). A single
// bad row misfits nothing: that is the file's fault, not the layout's.
std::vector<std::string> MisfitCsvColumns(const CsvLayout& layout, const CsvTable& table);
// The names joined with ", ".
std::string JoinedNames(const std::vector<std::string>& names);

}  // namespace cw
