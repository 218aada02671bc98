// Where a CSV statement keeps each field: which columns, the date order, the decimal mark.
// The delimiter, quoting, line breaks and text encoding are the reader's business. Each
// account keeps the layout it was last read with.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace cw {

enum class DateOrder { DMY, MDY, YMD };

// The widest CSV row read; a kept layout names no column beyond it.
inline constexpr int kMaxCsvColumns = 64;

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

// Empty when the layout can be used on a table of `columns` columns, else why not.
std::string CheckCsvLayout(const CsvLayout& layout, int columns);

// The kept form of a layout (one line of text) and back.
std::string CsvLayoutText(const CsvLayout& layout);
std::optional<CsvLayout> ParseCsvLayout(std::string_view text);

}  // namespace cw
