// QIF, bank form: D date, T or U amount, P payee, M memo, N number, ^ ends a record.
#include <algorithm>
#include <variant>
#include <vector>

#include "statement_readers/statement_fields.h"
#include "statement_readers/statement_reader.h"
#include "text/case_rule.h"
#include "text/charsets.h"

namespace cw {
namespace {

// One record's values, copied out of the file text; the date and the amount keep their own line
// numbers so that a refusal can name the very line at fault.
struct QifRecord {
  int line = 0;
  std::string date, amount, payee, memo;
  int dateLine = 0, amountLine = 0;
};

StatementRead Refused(int line) {
  StatementRead read;
  read.errorLine = line;
  read.message = std::string(kStatementUnreadable) + " (Line " + std::to_string(line) + ")";
  return read;
}

// Compared in upper case without spaces, so "!Type: Bank" passes; another type, such as
// "!Type:Invst", does not, and Records refuses the file at that line.
bool IsBankHeader(std::string_view line) {
  std::string upper = UpperAscii(line);
  upper.erase(std::remove(upper.begin(), upper.end(), ' '), upper.end());
  return upper == "!TYPE:BANK" || upper == "!TYPE:CCARD" || upper == "!TYPE:CASH" ||
         upper == "!TYPE:OTHA" || upper == "!TYPE:OTHL";
}

// "1/2'26", " 1/ 2/26", "25.12.2026": the apostrophe marks a year of this century.
std::string PlainDate(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == ' ') continue;
    out += c == '\'' ? '/' : c;
  }
  // A single character after the last separator gets a zero before it, as ParseStatementDate takes
  // no one-digit year: "1/2'6" becomes "1/2/6", then "1/2/06".
  std::size_t last = out.find_last_of("/.-");
  if (last != std::string::npos && out.size() - last == 2) out.insert(last + 1, "0");
  return out;
}

// The order that reads every date; where both would, the day comes first.
std::optional<DateOrder> OrderOf(const std::vector<QifRecord>& records) {
  // One order must serve the whole file: 03/04/26 alone is 3 April, but beside 12/25/26, which has
  // no month 25, DMY fails and it becomes 4 March. With no records DMY is returned.
  for (DateOrder order : {DateOrder::DMY, DateOrder::MDY, DateOrder::YMD}) {
    bool all = std::all_of(records.begin(), records.end(), [order](const QifRecord& r) {
      return ParseStatementDate(PlainDate(r.date), order).has_value();
    });
    if (all) return order;
  }
  return std::nullopt;
}

// The point is tried first as the decimal mark, so "1,234" is 1234.00. "12,50" fails there, since
// a grouping comma needs three characters after it, and is read as 12.50 on the second try.
std::optional<double> QifAmount(std::string_view text) {
  auto amount = ParseStatementAmount(text, '.');
  return amount ? amount : ParseStatementAmount(text, ',');
}

// Records, or the line of the first one that is not whole.
std::variant<std::vector<QifRecord>, int> Records(const std::string& text) {
  std::vector<QifRecord> records;
  QifRecord current;
  // `header` stays set once a bank header is met, `inAccount` skips an account block up to its
  // "^", and `open` lasts from a record's first line to its "^".
  bool header = false, inAccount = false, open = false;
  int number = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string_view line = text;
    line = line.substr(at, end - at);
    at = end + 1;
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines are skipped only after being counted, so reported numbers match the file; past
    // this check line[0] exists.
    if (TrimBlanks(line).empty()) continue;
    if (line[0] == '!') {
      // A "!" line before the record's "^" means the record was never finished.
      if (open) return number;
      if (IsBankHeader(line)) header = true, inAccount = false;
      else if (line.starts_with("!Account") || line.starts_with("!ACCOUNT")) inAccount = true;
      else if (!line.starts_with("!Option") && !line.starts_with("!Clear")) return number;
      continue;
    }
    if (inAccount) {
      if (line[0] == '^') inAccount = false;
      continue;
    }
    if (!header) return number;
    if (!open) {
      current = QifRecord{};
      current.line = number;
    }
    open = true;
    std::string_view value = line.substr(1);
    switch (line[0]) {
      case 'D': current.date = value, current.dateLine = number; break;
      case 'T': case 'U':
        // T wins over U in either order: U fills only an empty amount, while T overwrites what is
        // there.
        if (current.amount.empty() || line[0] == 'T') current.amount = value, current.amountLine = number;
        break;
      case 'P': current.payee = TrimBlanks(value); break;
      case 'M': current.memo = TrimBlanks(value); break;
      case '^':
        // A "^" with no fields before it also ends here, having just opened an empty record.
        if (current.date.empty() || current.amount.empty()) return current.line;
        records.push_back(current);
        open = false;
        break;
      default: break;  // number, cleared mark, category, address, splits
    }
  }
  // The last record needs its "^" too, so a file cut off inside a record is refused rather than
  // read short.
  if (open) return current.line;
  if (!header) return std::max(number, 1);
  return records;
}

}  // namespace

bool IsQifContent(const StatementHead& head) {
  return head.upper.compare(head.start, 6, "!TYPE:") == 0 ||
         head.upper.compare(head.start, 8, "!OPTION:") == 0 ||
         head.upper.compare(head.start, 8, "!ACCOUNT") == 0;
}

StatementRead ReadQifStatement(std::string_view bytes) {
  // The byte order mark has to go first, or the first line would not begin with "!" and would be
  // refused for lack of a header.
  std::string text = StatementBytesAsUtf8(WithoutByteOrderMark(bytes));
  auto parsed = Records(text);
  if (const int* line = std::get_if<int>(&parsed)) return Refused(*line);
  const auto& records = std::get<std::vector<QifRecord>>(parsed);
  std::optional<DateOrder> order = OrderOf(records);
  StatementRead read;
  read.statement.format = StatementFormat::Qif;
  for (const QifRecord& record : records) {
    // Without a common order the first pass of this loop returns. A date that reads neither day
    // first nor month first is named; 25/12/26 beside 12/25/26 has no such date, so the first
    // record's date line is named.
    if (!order) {
      for (const QifRecord& r : records)
        if (!ParseStatementDate(PlainDate(r.date), DateOrder::DMY) &&
            !ParseStatementDate(PlainDate(r.date), DateOrder::MDY))
          return Refused(r.dateLine);
      return Refused(record.dateLine);  // each date reads only one way, but not all the same
    }
    // Needs no check: OrderOf has already parsed this same text in this order.
    auto date = ParseStatementDate(PlainDate(record.date), *order);
    auto amount = QifAmount(record.amount);
    if (!amount) return Refused(record.amountLine);
    StatementLine line;
    line.date = *date;
    line.amount = *amount;
    SetLineDescription(line, record.payee.empty() ? record.memo : record.payee);
    line.sourceLine = record.line;
    read.statement.lines.push_back(std::move(line));
  }
  read.ok = true;
  return read;
}

}  // namespace cw
