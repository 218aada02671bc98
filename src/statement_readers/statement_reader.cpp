/*
 * Loads a statement file, finds its format and returns a StatementRead, with the CSV reading
 * itself done here. ReadStatementFile gets the bytes and passes them to ReadStatementBytes, which
 * calls the detected format's reader through the format table. ReadCsvStatement turns each row
 * after the skipped ones into a StatementLine using the layout's columns. A failure at any of
 * these stages comes back as a result whose `ok` is still false, with a message for the user.
 */
#include "statement_readers/statement_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "console/formula_guard.h"
#include "statement_readers/statement_fields.h"

namespace cw {
namespace {

constexpr std::size_t kLargestStatement = 16 * 1024 * 1024;

StatementRead Refused(int line) {
  StatementRead read;
  read.errorLine = line;
  read.message = std::string(kStatementUnreadable);
  if (line > 0) read.message += " (Line " + std::to_string(line) + ")";
  return read;
}

// Columns count from 1. Column 0 (not set) and a column past the end of a short row both give an
// empty view, so callers need no bounds check. The view points into `row` and must not outlive it.
std::string_view Field(const CsvRow& row, int column) {
  return column >= 1 && column <= static_cast<int>(row.fields.size())
             ? TrimBlanks(row.fields[column - 1])
             : std::string_view{};
}

// A text field without the "'" that a CSV writer puts before a text a spreadsheet would run
// as a formula; a "'" before anything else is the bank's own.
std::string_view TextField(const CsvRow& row, int column) {
  // Field has already trimmed, so a guard behind leading blanks stands first; the outer trim takes
  // off blanks that followed the guard.
  return TrimBlanks(WithoutFormulaGuard(Field(row, column)));
}

bool IsBlankRow(const CsvRow& row) {
  for (const std::string& field : row.fields)
    if (!TrimBlanks(field).empty()) return false;
  return true;
}

// Gives the signed amount from one column or from a debit and credit pair. Nothing means the row
// has no readable amount, for which ReadCsvStatement refuses the file.
std::optional<double> CsvAmount(const CsvRow& row, const CsvLayout& layout) {
  std::optional<double> amount;
  if (layout.amountColumn != 0) {
    amount = ParseStatementAmount(Field(row, layout.amountColumn), layout.decimalMark);
  } else {
    std::string_view debit = Field(row, layout.debitColumn);
    std::string_view credit = Field(row, layout.creditColumn);
    // One empty side counts as 0, but both empty is a missing amount and not a zero one.
    if (debit.empty() && credit.empty()) return std::nullopt;
    auto out = debit.empty() ? std::optional<double>(0) : ParseStatementAmount(debit, layout.decimalMark);
    auto in = credit.empty() ? std::optional<double>(0) : ParseStatementAmount(credit, layout.decimalMark);
    if (!out || !in) return std::nullopt;
    // The column decides the sign, whatever sign the bank wrote: a debit of "12.50" or "-12.50"
    // with no credit gives -12.50 either way.
    amount = std::fabs(*in) - std::fabs(*out);
  }
  if (amount && layout.signsReversed) amount = -*amount;
  return amount;
}

// Statement lines newest first carry the closing balance on their first line.
std::optional<double> ClosingOf(const std::vector<StatementLine>& lines,
                                const std::vector<std::optional<double>>& balances) {
  if (lines.empty()) return std::nullopt;
  // The first and last dates alone decide the order; when they are equal the last line's balance
  // is taken. `balances` must run parallel to `lines`, and the result is empty if the chosen row
  // had no balance.
  bool newestFirst = SortKeyOf(lines.front().date) > SortKeyOf(lines.back().date);
  return newestFirst ? balances.front() : balances.back();
}

}  // namespace

// Text with a separated field on its first line is taken for CSV; the reader decides.
bool IsCsvContent(const StatementHead& head) {
  // A zero byte anywhere in the file, not just in its head, rules out text.
  if (head.bytes.find('\0') != std::string_view::npos) return false;
  std::string_view first = std::string_view(head.upper).substr(head.start);
  first = first.substr(0, first.find('\n'));
  return std::any_of(first.begin(), first.end(),
                     [](char c) { return c == ',' || c == ';' || c == '\t'; });
}

StatementRead ReadCsvStatement(std::string_view bytes, const CsvLayout& layout) {
  CsvTable table = ReadCsvTable(bytes);
  if (!table.error.empty()) return Refused(table.errorLine);
  StatementRead read;
  read.statement.format = StatementFormat::Csv;
  std::vector<std::optional<double>> balances;
  // skipLines counts table rows, before blank ones are passed over. Skipping past the end gives a
  // good read with no lines.
  for (std::size_t r = layout.skipLines; r < table.rows.size(); ++r) {
    const CsvRow& row = table.rows[r];
    if (IsBlankRow(row)) continue;
    auto date = ParseStatementDate(Field(row, layout.dateColumn), layout.dateOrder,
                                   layout.yearDigits, layout.dateSeparator);
    auto amount = CsvAmount(row, layout);
    std::optional<double> balance;
    // An empty balance is accepted, as some rows may carry none; one that is filled but unreadable
    // refuses the file.
    if (layout.balanceColumn != 0 && !Field(row, layout.balanceColumn).empty()) {
      balance = ParseStatementAmount(Field(row, layout.balanceColumn), layout.decimalMark);
      if (!balance) return Refused(row.sourceLine);
    }
    if (!date || !amount) return Refused(row.sourceLine);
    StatementLine line;
    line.date = *date;
    line.amount = *amount;
    std::string description(TextField(row, layout.descriptionColumn));
    if (layout.descriptionColumn2 != 0) {
      std::string_view more = TextField(row, layout.descriptionColumn2);
      if (!more.empty()) description += (description.empty() ? "" : " ") + std::string(more);
    }
    SetLineDescription(line, description);
    line.typeCode = StatementCode(TextField(row, layout.typeColumn));
    line.sourceLine = row.sourceLine;
    read.statement.lines.push_back(std::move(line));
    // Pushed for each line kept, even when empty, so that both vectors share their indexes for
    // ClosingOf.
    balances.push_back(balance);
  }
  if (layout.balanceColumn != 0) read.statement.closingBalance = ClosingOf(read.statement.lines, balances);
  read.ok = true;
  return read;
}

StatementRead ReadStatementBytes(std::string_view bytes, const std::optional<CsvLayout>& layout,
                                 const StopCheck& stop) {
  const StatementFormatEntry* format = FindStatementFormat(DetectStatementFormat(bytes));
  return format ? format->read(bytes, layout, stop) : Refused(0);
}

std::string ReadStatementFileBytes(const std::string& path, std::string& bytes) {
  bytes.clear();
  // A FIFO without a writer would hold the open; a pipe's bytes are then waited for as they
  // come (an end signal interrupts that wait).
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return "Statement File Cannot Be Opened";
  // Left non-blocking, a read from a pipe whose writer has sent nothing yet would fail and be
  // taken for an unreadable file.
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  char buffer[65536];
  ssize_t got = 0;
  // The size is tested before each append, so `bytes` can pass the limit by at most one buffer.
  // That excess is how a file that is too large is told from one of exactly 16 MiB, which is
  // accepted.
  while ((got = read(fd, buffer, sizeof buffer)) > 0 && bytes.size() <= kLargestStatement)
    bytes.append(buffer, static_cast<std::size_t>(got));
  close(fd);
  if (got < 0 || bytes.size() > kLargestStatement) {
    bytes.clear();
    return std::string(kStatementUnreadable);
  }
  return {};
}

StatementRead ReadStatementFile(const std::string& path, const std::optional<CsvLayout>& layout,
                                const StopCheck& stop) {
  std::string bytes;
  if (std::string message = ReadStatementFileBytes(path, bytes); !message.empty()) {
    StatementRead read;
    read.message = message;
    return read;
  }
  return ReadStatementBytes(bytes, layout, stop);
}

}  // namespace cw
