/*
 * Turns the bytes of a CSV file into rows with libcsv, after finding the delimiter that suits
 * them. ReadCsvTable decodes the text, has Split make a short sample with each candidate, rates
 * the samples with DelimiterScore and splits the text again with the winner. Within Split, the
 * parser's callbacks gather fields in a Collector and move each finished row into the table.
 */
#include "statement_readers/csv_layout.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <map>

#include "statement_readers/statement_fields.h"
#include "text/charsets.h"

namespace cw {
namespace {

constexpr std::array<char, 3> kDelimiters = {',', ';', '\t'};
constexpr int kSampleRows = 20;

// What the callbacks share, reached through the parser's context pointer. They cannot return a
// failure, so tooWide carries it back to Split.
struct Collector {
  CsvTable* table = nullptr;
  std::vector<std::string> fields;
  int rowStart = 0;
  std::optional<int> maxRows;
  bool tooWide = false;
};

void OnField(void* data, std::size_t length, void* context) {
  auto* c = static_cast<Collector*>(context);
  if (c->fields.size() >= kMaxCsvColumns) {
    c->tooWide = true;
    return;
  }
  c->fields.emplace_back(static_cast<const char*>(data), length);
}

void OnRowEnd(int, void* context) {
  auto* c = static_cast<Collector*>(context);
  // An empty line, or one of blanks only, arrives as a single blank field and makes no row.
  bool blank = c->fields.size() == 1 && c->fields[0].find_first_not_of(" \t") == std::string::npos;
  if (!blank && !c->fields.empty())
    c->table->rows.push_back({std::move(c->fields), c->rowStart});
  c->fields.clear();
}

// Feeds the parser a file line at a time, so that each row knows the line it starts on.
CsvTable Split(const std::string& text, char delimiter, std::optional<int> maxRows) {
  CsvTable table;
  table.delimiter = delimiter;
  csv_parser parser;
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
  // csv_fini delivers a last row that has no line end. It is skipped once maxRows is reached,
  // since the parser may then have stopped well before the end of the text.
  if (table.error.empty() && !(maxRows && static_cast<int>(table.rows.size()) >= *maxRows) &&
      csv_fini(&parser, OnField, OnRowEnd, &collector) != 0) {
    table.error = "Malformed CSV";
    table.errorLine = collector.rowStart;
  }
  csv_free(&parser);
  // A piece of text may end several rows at bare carriage returns, so the count can pass the
  // limit.
  if (maxRows && static_cast<int>(table.rows.size()) > *maxRows) table.rows.resize(*maxRows);
  return table;
}

// How well a delimiter splits the first rows: rows of the most common width, when above 1.
int DelimiterScore(const CsvTable& table) {
  // Ranks below the 0 of a sample that has no row wider than one field.
  if (!table.error.empty() && table.rows.empty()) return -1;
  std::map<std::size_t, int> widths;
  for (const CsvRow& row : table.rows) ++widths[row.fields.size()];
  int best = 0;
  // 18 rows of 5 fields score 1805, 20 rows of 2 fields 2002: the number of rows weighs far more
  // than the width.
  for (auto [width, rows] : widths)
    if (width > 1) best = std::max(best, rows * 100 + static_cast<int>(width));
  return best;
}

}  // namespace

CsvTable ReadCsvTable(std::string_view bytes, std::optional<int> maxRows) {
  std::string text = StatementBytesAsUtf8(WithoutByteOrderMark(bytes));
  char best = ',';
  int bestScore = -2;
  for (char delimiter : kDelimiters) {
    int score = DelimiterScore(Split(text, delimiter, kSampleRows));
    // On a tie the earlier delimiter stays, so the comma is preferred.
    if (score > bestScore) {
      best = delimiter;
      bestScore = score;
    }
  }
  return Split(text, best, maxRows);
}

}  // namespace cw
