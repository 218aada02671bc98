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

}  // namespace cw
