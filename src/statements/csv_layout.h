// Where a CSV statement keeps each field: which columns, the date order, the decimal mark.
// The delimiter, quoting, line breaks and text encoding are the reader's business.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

enum class DateOrder { DMY, MDY, YMD };

struct CsvLayout {
  // Columns count from 1; 0 is "none".
  int dateColumn = 1;
  DateOrder dateOrder = DateOrder::DMY;
  int yearDigits = 4;         // 2 or 4
  char dateSeparator = '/';   // '/', '.' or '-'
  int descriptionColumn = 2;
  int descriptionColumn2 = 0;  // joined after the first with a blank
  int amountColumn = 3;        // one signed column; 0 when debit and credit are separate
  int debitColumn = 0;
  int creditColumn = 0;
  bool signsReversed = false;  // credit-card files: purchases positive
  char decimalMark = '.';      // '.' or ','
  int skipLines = 0;           // heading lines before the first statement line
  int typeColumn = 0;
  int balanceColumn = 0;       // the balance after each line

  bool operator==(const CsvLayout&) const = default;
};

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

// Empty when the layout can be used on a table of `columns` columns, else why not.
std::string CheckCsvLayout(const CsvLayout& layout, int columns);

// The kept form of a layout (one line of text) and back.
std::string CsvLayoutText(const CsvLayout& layout);
std::optional<CsvLayout> ParseCsvLayout(std::string_view text);

}  // namespace cw
