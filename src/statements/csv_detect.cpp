// The layout a CSV file's first rows suggest.
#include <algorithm>
#include <array>
#include <string>

#include "statements/csv_layout.h"
#include "statements/statement_fields.h"
#include "text/case_rule.h"

namespace cw {
namespace {

constexpr int kMaxHeadingRows = 5;
constexpr std::array<DateOrder, 3> kOrders = {DateOrder::DMY, DateOrder::MDY, DateOrder::YMD};

// Matches parts of a heading, so "PAID OUT (GBP)" answers to "PAID OUT". The words must be upper
// case, as the headings are.
bool Names(std::string_view heading, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view w) { return heading.find(w) != std::string_view::npos; });
}

std::string_view Field(const CsvRow& row, int column) {
  return column >= 1 && column <= static_cast<int>(row.fields.size()) ? row.fields[column - 1]
                                                                      : std::string_view{};
}

bool RowHasDate(const CsvRow& row) {
  for (const std::string& field : row.fields)
    for (DateOrder order : kOrders)
      if (ParseStatementDate(field, order)) return true;
  return false;
}

// What one column's rows read as. A field can count in several places at once: 03/04 fits both day
// first and month first, while 25/04 fits day first alone, and such rows settle the order.
struct ColumnFacts {
  int dates[3] = {0, 0, 0};  // rows read as a date in each order
  int amounts = 0, amountsComma = 0, filled = 0;
  std::size_t textLength = 0;
  std::string heading;  // the row above the first date, a-z upper-cased
};

ColumnFacts Examine(const std::vector<CsvRow>& rows, int first, int column, std::string heading) {
  ColumnFacts facts;
  facts.heading = std::move(heading);
  for (std::size_t r = first; r < rows.size(); ++r) {
    std::string_view field = TrimBlanks(Field(rows[r], column));
    // Empty fields count nowhere, so `filled` is the total that the other counts are measured
    // against.
    if (field.empty()) continue;
    ++facts.filled;
    for (int o = 0; o < 3; ++o) facts.dates[o] += ParseStatementDate(field, kOrders[o]).has_value();
    facts.amounts += ParseStatementAmount(field, '.').has_value();
    facts.amountsComma += ParseStatementAmount(field, ',').has_value();
    facts.textLength += field.size();
  }
  return facts;
}

int MostDates(const ColumnFacts& f) { return std::max({f.dates[0], f.dates[1], f.dates[2]}); }

// Each filled field must read as an amount, and at least one must fail as a date in the best
// order. With 10 filled, 10 amounts and 10 dates the column is taken for dates; with 2 dates it is
// numeric.
bool IsNumeric(const ColumnFacts& f, char mark) {
  int read = mark == ',' ? f.amountsComma : f.amounts;
  return f.filled > 0 && read == f.filled && MostDates(f) < f.filled;
}

void PlaceDate(CsvLayout& layout, const std::vector<CsvRow>& rows, int first,
               const std::vector<ColumnFacts>& columns) {
  // 0 means none found yet. The comparison is strict, so the leftmost column wins a tie.
  int best = 0;
  for (int c = 1; c <= static_cast<int>(columns.size()); ++c)
    if (MostDates(columns[c - 1]) > (best ? MostDates(columns[best - 1]) : 0)) best = c;
  if (best == 0) return;
  layout.dateColumn = best;
  const ColumnFacts& f = columns[best - 1];
  // Where day and month could be either way round, the day comes first.
  int order = f.dates[2] > f.dates[0] && f.dates[2] >= f.dates[1] ? 2
              : f.dates[1] > f.dates[0]                           ? 1
                                                                  : 0;
  // `order` indexes kOrders just as `dates` does. Counts of 6, 10 and 0 give month first; 10, 10
  // and 0 stay day first.
  layout.dateOrder = kOrders[order];
  // The separator and year length come from this one row. It exists, since DetectCsvLayout returns
  // before this step when the table is empty.
  std::string_view sample = TrimBlanks(Field(rows[first], best));
  if (std::size_t at = sample.find_first_of("/.-"); at != std::string_view::npos)
    layout.dateSeparator = sample[at];
  std::size_t end = sample.find_first_of(" T");
  std::string_view date = sample.substr(0, end);
  // The year is what stands before the first separator or after the last. For "31/01/24 10:15" the
  // time is cut off, leaving 8 characters with the last separator at 5, and 8 - 5 - 1 = 2 digits.
  std::size_t yearLength = layout.dateOrder == DateOrder::YMD
                               ? date.find(layout.dateSeparator)
                               : date.size() - date.rfind(layout.dateSeparator) - 1;
  layout.yearDigits = yearLength == 2 ? 2 : 4;
}

// At least half of the filled rows read as amounts: a bad row among good ones.
bool IsMostlyNumeric(const ColumnFacts& f, char mark) {
  int read = mark == ',' ? f.amountsComma : f.amounts;
  // Of 7 filled rows, 4 amounts are enough and 3 are not. A column that reads as dates as often as
  // amounts is left out.
  return read > 0 && read * 2 >= f.filled && MostDates(f) < read;
}

// `tolerant`: a mostly numeric column counts as numeric.
void PlaceAmounts(CsvLayout& layout, const std::vector<ColumnFacts>& columns, bool tolerant) {
  std::vector<int> numeric;
  // Cleared because DetectCsvLayout may call this a second time, and a column from the strict pass
  // must not linger.
  layout.amountColumn = layout.debitColumn = layout.creditColumn = layout.balanceColumn = 0;
  auto numericColumn = [&](const ColumnFacts& f) {
    return tolerant ? IsMostlyNumeric(f, layout.decimalMark) : IsNumeric(f, layout.decimalMark);
  };
  for (int c = 1; c <= static_cast<int>(columns.size()); ++c) {
    if (c == layout.dateColumn || !numericColumn(columns[c - 1])) continue;
    const std::string& h = columns[c - 1].heading;
    if (Names(h, {"BALANCE"}))
      layout.balanceColumn = c;
    else if (Names(h, {"DEBIT", "PAID OUT", "MONEY OUT", "WITHDRAWAL"}))
      layout.debitColumn = c;
    else if (Names(h, {"CREDIT", "PAID IN", "MONEY IN", "DEPOSIT"}))
      layout.creditColumn = c;
    else
      numeric.push_back(c);
  }
  // Headings that name both sides settle the matter, and no single amount column is set.
  if (layout.debitColumn && layout.creditColumn) return;
  // Debit and credit are kept as a pair or not at all.
  layout.debitColumn = layout.creditColumn = 0;
  std::vector<int> sparse, full;
  int rows = 0;
  for (const ColumnFacts& f : columns) rows = std::max(rows, f.filled);
  // The fullest column stands for the number of rows. With 10 dates, 7 amounts in one column and 3
  // in another, both amount columns are sparse, which suggests money out and money in, taken in
  // that order from the left.
  for (int c : numeric) (columns[c - 1].filled < rows ? sparse : full).push_back(c);
  if (full.empty() && sparse.size() >= 2) {
    layout.debitColumn = sparse[0];
    layout.creditColumn = sparse[1];
    return;
  }
  // A column filled on every row is preferred for the amount; a second such column becomes the
  // balance unless a heading has already named one.
  if (!full.empty())
    layout.amountColumn = full[0];
  else if (!sparse.empty())
    layout.amountColumn = sparse[0];
  if (!layout.balanceColumn && full.size() >= 2) layout.balanceColumn = full[1];
}

bool NoAmountOnEveryRow(const CsvLayout& layout, const std::vector<ColumnFacts>& columns) {
  // A debit and credit pair is expected to have gaps, so it does not call for the tolerant pass.
  if (layout.debitColumn != 0) return false;
  int rows = 0;
  for (const ColumnFacts& f : columns) rows = std::max(rows, f.filled);
  return layout.amountColumn == 0 || columns[layout.amountColumn - 1].filled < rows;
}

void PlaceTexts(CsvLayout& layout, const std::vector<ColumnFacts>& columns) {
  std::size_t longest = 0;
  layout.descriptionColumn = 0;
  for (int c = 1; c <= static_cast<int>(columns.size()); ++c) {
    const ColumnFacts& f = columns[c - 1];
    bool used = c == layout.dateColumn || c == layout.amountColumn || c == layout.debitColumn ||
                c == layout.creditColumn || c == layout.balanceColumn;
    // The strict test is used here even after a tolerant pass. A fully numeric column that was
    // given no role is not taken for text.
    if (used || IsNumeric(f, layout.decimalMark)) continue;
    if (Names(f.heading, {"TYPE"}) && !Names(f.heading, {"DESCRIPTION"})) {
      layout.typeColumn = c;
      continue;
    }
    // The 1 lets a column with no text at all still beat the starting 0.
    std::size_t length = f.textLength + 1;
    if (Names(f.heading, {"DESCRIPTION", "DETAILS", "NARRATIVE", "PAYEE", "MEMO", "NAME"}))
      length += 1000000;
    if (length > longest) {
      longest = length;
      layout.descriptionColumn = c;
    }
  }
  // No column was left for the description, so one is named anyway: the second when the date comes
  // first, otherwise the first.
  if (layout.descriptionColumn == 0)
    layout.descriptionColumn = layout.dateColumn == 1 && columns.size() > 1 ? 2 : 1;
}

// How many of the statement rows a column reads in, of how many.
struct ColumnFit {
  int read = 0, rows = 0;
  // Exactly half is a misfit: 5 of 10 fails and 6 of 10 passes. With no rows to judge by, nothing
  // misfits.
  bool Misfits() const { return rows > 0 && read * 2 <= rows; }
};

// Counts the rows after the first `skip` that `reads` accepts. Rows blank throughout are left out
// of both counts, so they cannot make a good column look bad.
template <class Reads>
ColumnFit FitOf(const CsvTable& table, int skip, Reads reads) {
  ColumnFit fit;
  for (std::size_t r = skip; r < table.rows.size(); ++r) {
    const CsvRow& row = table.rows[r];
    if (std::all_of(row.fields.begin(), row.fields.end(),
                    [](const std::string& f) { return TrimBlanks(f).empty(); }))
      continue;
    ++fit.rows;
    fit.read += reads(row);
  }
  return fit;
}

}  // namespace

std::vector<std::string> MisfitCsvColumns(const CsvLayout& layout, const CsvTable& table) {
  int widest = 0;
  for (const CsvRow& row : table.rows)
    widest = std::max(widest, static_cast<int>(row.fields.size()));
  std::vector<std::string> misfits;
  auto check = [&](std::string_view name, int column, auto reads) {
    if (column == 0) return;
    // Measured against the widest row of the table, skipped rows included. For the columns checked
    // with `any`, this is the one way to misfit.
    bool gone = column > widest;
    if (gone || FitOf(table, layout.skipLines, [&](const CsvRow& row) {
                  return reads(TrimBlanks(Field(row, column)));
                }).Misfits())
      misfits.push_back(std::string(name) + " Column " + std::to_string(column));
  };
  auto any = [](std::string_view) { return true; };
  auto date = [&](std::string_view f) {
    return ParseStatementDate(f, layout.dateOrder, layout.yearDigits, layout.dateSeparator)
        .has_value();
  };
  auto amount = [&](std::string_view f) {
    return ParseStatementAmount(f, layout.decimalMark).has_value();
  };
  // Debit, credit and balance fields may be empty on a good row, so an empty one counts as read.
  auto amountOrNone = [&](std::string_view f) { return f.empty() || amount(f); };
  check("Date", layout.dateColumn, date);
  check("Description", layout.descriptionColumn, any);
  check("Joined Description", layout.descriptionColumn2, any);
  check("Amount", layout.amountColumn, amount);
  check("Debit", layout.debitColumn, amountOrNone);
  check("Credit", layout.creditColumn, amountOrNone);
  check("Type", layout.typeColumn, any);
  check("Balance", layout.balanceColumn, amountOrNone);
  return misfits;
}

std::string JoinedNames(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

CsvLayout DetectCsvLayout(const CsvTable& table) {
  CsvLayout layout;
  const std::vector<CsvRow>& rows = table.rows;
  int first = 0;
  while (first < static_cast<int>(rows.size()) && first < kMaxHeadingRows &&
         !RowHasDate(rows[first]))
    ++first;
  // No date in the rows tried means no heading can be told from the data, so reading starts at the
  // top with empty headings.
  if (first == static_cast<int>(rows.size()) || first == kMaxHeadingRows) first = 0;
  layout.skipLines = first;
  std::size_t width = 0;
  // The widest row sets the number of columns; shorter rows give empty fields for the rest.
  for (const CsvRow& row : rows) width = std::max(width, row.fields.size());
  std::vector<ColumnFacts> columns;
  for (int c = 1; c <= static_cast<int>(width); ++c)
    columns.push_back(Examine(rows, first, c,
                              first > 0 ? UpperAscii(TrimBlanks(Field(rows[first - 1], c))) : ""));
  if (rows.empty()) return layout;
  PlaceDate(layout, rows, first, columns);
  // Each mark scores the columns that are wholly numeric under it. This needs the date column
  // placed first, to leave it out, and must precede PlaceAmounts, which tests columns with the
  // chosen mark. On a tie, a file split by ";" gets the decimal comma.
  int dotted = 0, commas = 0;
  for (int c = 1; c <= static_cast<int>(width); ++c) {
    if (c == layout.dateColumn) continue;
    dotted += IsNumeric(columns[c - 1], '.');
    commas += IsNumeric(columns[c - 1], ',');
  }
  layout.decimalMark = commas > dotted || (commas == dotted && table.delimiter == ';') ? ',' : '.';
  PlaceAmounts(layout, columns, false);
  // No amount on every row: a bad row may have kept its column from counting, so that the
  // reading would stop at a good row rather than at the bad one.
  if (NoAmountOnEveryRow(layout, columns)) PlaceAmounts(layout, columns, true);
  // Comes after the amounts because it chooses among the columns they left unused.
  PlaceTexts(layout, columns);
  // The layout leaves here with some amount column set, even when no column read as one.
  if (layout.amountColumn == 0 && layout.debitColumn == 0) layout.amountColumn = 1;
  return layout;
}

}  // namespace cw
