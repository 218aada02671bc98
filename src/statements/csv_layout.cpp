/*
 * Reads CSV bytes into rows and checks, writes and parses the text form of a column layout.
 * ReadCsvTable converts the bytes to UTF-8, splits a sample with each candidate delimiter, scores
 * the results and splits the text again with the winner. Split drives libcsv, whose callbacks
 * gather fields in a Collector and push finished rows into the table. CsvLayoutText and
 * ParseCsvLayout must agree on the keys, and a parsed layout must also pass CheckCsvLayout.
 */
#include "statements/csv_layout.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <map>

#include "statements/statement_fields.h"
#include "text/charsets.h"

namespace cw {
namespace {

// Order matters: on equal scores the earlier delimiter wins, so comma is the fallback.
constexpr std::array<char, 3> kDelimiters = {',', ';', '\t'};
constexpr int kSampleRows = 20;
constexpr int kMaxColumns = 64;

struct Collector {
  CsvTable* table = nullptr;
  std::vector<std::string> fields;
  int rowStart = 0;
  std::optional<int> maxRows;
  bool tooWide = false;
};

// libcsv calls this for each finished field. Field 65 of a row is dropped and only flagged,
// because a callback cannot stop csv_parse; Split looks at the flag after each line it feeds.
void OnField(void* data, std::size_t length, void* context) {
  auto* c = static_cast<Collector*>(context);
  if (c->fields.size() >= kMaxColumns) {
    c->tooWide = true;
    return;
  }
  c->fields.emplace_back(static_cast<const char*>(data), length);
}

void OnRowEnd(int, void* context) {
  auto* c = static_cast<Collector*>(context);
  // A row whose one field is empty or blank is dropped, while "," gives two empty fields and is
  // kept.
  bool blank = c->fields.size() == 1 && c->fields[0].find_first_not_of(" \t") == std::string::npos;
  if (!blank && !c->fields.empty())
    c->table->rows.push_back({std::move(c->fields), c->rowStart});
  // The vector may have been moved from, so it is cleared to a known state before the next row.
  c->fields.clear();
}

// Feeds the parser a file line at a time, so that each row knows the line it starts on.
CsvTable Split(const std::string& text, char delimiter, std::optional<int> maxRows) {
  CsvTable table;
  table.delimiter = delimiter;
  csv_parser parser;
  // Strict mode makes a misplaced quote an error instead of data; CSV_STRICT_FINI does the same
  // for a quoted field still open at the end of the text.
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
    table.error = "Out Of Memory";
    return table;
  }
  csv_set_delim(&parser, static_cast<unsigned char>(delimiter));
  Collector collector{&table, {}, 1, maxRows, false};
  int line = 0;
  for (std::size_t at = 0; at < text.size();) {
    if (maxRows && static_cast<int>(table.rows.size()) >= *maxRows) break;
    std::size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    ++line;
    if (parser.pstate == 0) collector.rowStart = line;
    std::size_t length = end - at;
    if (csv_parse(&parser, text.data() + at, length, OnField, OnRowEnd, &collector) != length ||
        collector.tooWide) {
      table.error = "Malformed CSV";
      table.errorLine = collector.tooWide ? collector.rowStart : line;
      break;
    }
    at = end;
  }
  // csv_fini delivers a last row that has no newline. It is skipped after an error, which must
  // keep its own line number, and once the row limit is reached.
  if (table.error.empty() && !(maxRows && static_cast<int>(table.rows.size()) >= *maxRows) &&
      csv_fini(&parser, OnField, OnRowEnd, &collector) != 0) {
    table.error = "Malformed CSV";
    table.errorLine = collector.rowStart;
  }
  csv_free(&parser);
  // libcsv also ends a row at a lone carriage return, so one chunk up to '\n' can add several rows
  // and overshoot the limit.
  if (maxRows && static_cast<int>(table.rows.size()) > *maxRows) table.rows.resize(*maxRows);
  return table;
}

// How well a delimiter splits the first rows: rows of the most common width, when above 1.
int DelimiterScore(const CsvTable& table) {
  // A sample that failed after some rows is still scored on those rows.
  if (!table.error.empty() && table.rows.empty()) return -1;
  std::map<std::size_t, int> widths;
  for (const CsvRow& row : table.rows) ++widths[row.fields.size()];
  // The row count outweighs the width, which stays below 100 and so only breaks ties: 18 rows of 5
  // fields score 1805, 20 rows of 2 score 2002. Rows of one field leave the score at 0.
  int best = 0;
  for (auto [width, rows] : widths)
    if (width > 1) best = std::max(best, rows * 100 + static_cast<int>(width));
  return best;
}

}  // namespace

CsvTable ReadCsvTable(std::string_view bytes, std::optional<int> maxRows) {
  std::string text = StatementBytesAsUtf8(WithoutByteOrderMark(bytes));
  char best = ',';
  // Below the lowest score, -1, so the first delimiter is taken even when its sample fails.
  int bestScore = -2;
  for (char delimiter : kDelimiters) {
    int score = DelimiterScore(Split(text, delimiter, kSampleRows));
    if (score > bestScore) {
      best = delimiter;
      bestScore = score;
    }
  }
  return Split(text, best, maxRows);
}

// Returns the message for the first rule broken, or an empty string when the layout fits a file of
// `columns` columns.
std::string CheckCsvLayout(const CsvLayout& layout, int columns) {
  // Columns count from 1. An optional column may also be 0, meaning the file has none.
  auto column = [columns](int c, bool needed) {
    return c >= (needed ? 1 : 0) && c <= columns;
  };
  if (!column(layout.dateColumn, true)) return "Date Column Is Not In The File";
  if (!column(layout.descriptionColumn, true) || !column(layout.descriptionColumn2, false))
    return "Description Column Is Not In The File";
  // A nonzero amount column selects the single-column form, and debit and credit are then not
  // checked. With 0, both are required and must differ: debit 3 with credit 4 passes, 3 with 3
  // does not.
  bool single = layout.amountColumn != 0;
  if (single ? !column(layout.amountColumn, true)
             : !column(layout.debitColumn, true) || !column(layout.creditColumn, true) ||
                   layout.debitColumn == layout.creditColumn)
    return "Amount Columns Are Not In The File";
  if (!column(layout.typeColumn, false) || !column(layout.balanceColumn, false))
    return "Column Is Not In The File";
  if (layout.yearDigits != 2 && layout.yearDigits != 4) return "Year Digits Must Be 2 Or 4";
  if (std::string_view("/.-").find(layout.dateSeparator) == std::string_view::npos)
    return "Date Separator Must Be / . Or -";
  if (layout.decimalMark != '.' && layout.decimalMark != ',') return "Decimal Mark Must Be . Or ,";
  if (layout.skipLines < 0 || layout.skipLines > 99) return "Heading Lines Must Be 0 To 99";
  return {};
}

std::string CsvLayoutText(const CsvLayout& l) {
  // Indexed by the numeric value of DateOrder, so the two must stay in the same order.
  constexpr std::array<std::string_view, 3> kOrders = {"DMY", "MDY", "YMD"};
  auto n = [](int v) { return std::to_string(v); };
  return "date=" + n(l.dateColumn) + ",order=" + std::string(kOrders[static_cast<int>(l.dateOrder)]) +
         ",year=" + n(l.yearDigits) + ",sep=" + l.dateSeparator +
         ",desc=" + n(l.descriptionColumn) + ",desc2=" + n(l.descriptionColumn2) +
         ",amount=" + n(l.amountColumn) + ",debit=" + n(l.debitColumn) +
         ",credit=" + n(l.creditColumn) + ",reversed=" + n(l.signsReversed) +
         ",decimal=" + l.decimalMark + ",skip=" + n(l.skipLines) + ",type=" + n(l.typeColumn) +
         ",balance=" + n(l.balanceColumn);
}

// Strict inverse of CsvLayoutText: a missing, repeated or unknown key, or a value out of range,
// gives nullopt.
std::optional<CsvLayout> ParseCsvLayout(std::string_view text) {
  std::map<std::string, std::string, std::less<>> values;
  while (!text.empty()) {
    std::size_t comma = text.find(',');
    std::string_view part = text.substr(0, comma);
    // A separator or decimal mark may itself be a comma: "sep=," then ",".
    std::size_t equals = part.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    std::string key(part.substr(0, equals));
    std::string value(part.substr(equals + 1));
    // In "decimal=,,skip=1" the first comma leaves the value empty, so it is taken as the value
    // and the second comma becomes the separator.
    if (value.empty() && comma != std::string_view::npos &&
        (key == "sep" || key == "decimal")) {
      value = ",";
      comma = text.find(',', comma + 1);
    }
    if (!values.emplace(key, value).second) return std::nullopt;
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);
  }
  // The whole value must be digits from 0 to 999, so "", "3x" and "-1" all fail.
  auto number = [&](std::string_view key, int& out) {
    auto it = values.find(key);
    if (it == values.end()) return false;
    const std::string& v = it->second;
    auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), out);
    return error == std::errc{} && end == v.data() + v.size() && out >= 0 && out <= 999;
  };
  auto single = [&](std::string_view key, char& out) {
    auto it = values.find(key);
    if (it == values.end() || it->second.size() != 1) return false;
    out = it->second[0];
    return true;
  };
  CsvLayout layout;
  int reversed = 0;
  // The contains test keeps operator[] from inserting a key, which would upset the count below.
  std::string order = values.contains("order") ? values["order"] : "";
  if (order == "DMY") layout.dateOrder = DateOrder::DMY;
  else if (order == "MDY") layout.dateOrder = DateOrder::MDY;
  else if (order == "YMD") layout.dateOrder = DateOrder::YMD;
  else return std::nullopt;
  // All 14 keys are looked up by name, so a count of exactly 14 also rules out unknown ones.
  if (values.size() != 14 || !number("date", layout.dateColumn) ||
      !number("year", layout.yearDigits) || !single("sep", layout.dateSeparator) ||
      !number("desc", layout.descriptionColumn) || !number("desc2", layout.descriptionColumn2) ||
      !number("amount", layout.amountColumn) || !number("debit", layout.debitColumn) ||
      !number("credit", layout.creditColumn) || !number("reversed", reversed) || reversed > 1 ||
      !single("decimal", layout.decimalMark) || !number("skip", layout.skipLines) ||
      !number("type", layout.typeColumn) || !number("balance", layout.balanceColumn))
    return std::nullopt;
  layout.signsReversed = reversed == 1;
  // The file's own width is not known here, so columns are only held to 64; a narrower file needs
  // its own check.
  if (!CheckCsvLayout(layout, kMaxColumns).empty()) return std::nullopt;
  return layout;
}

}  // namespace cw
