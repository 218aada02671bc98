/*
 * Recognises a statement's format from its content and prepares descriptions and codes for the
 * ledger's code page. Detection tries the formats with clear markers first and falls back to CSV,
 * the loosest test.
 */
#include "statements/statement.h"

#include <algorithm>
#include <string>

#include "model/ledger_entry.h"
#include "statements/content_key.h"
#include "text/case_rule.h"
#include "text/charsets.h"

namespace cw {
namespace {

constexpr std::size_t kSniffBytes = 4096;

std::string UpperStart(std::string_view bytes) { return UpperAscii(bytes.substr(0, kSniffBytes)); }

}  // namespace

StatementFormat DetectStatementFormat(std::string_view bytes) {
  bytes = WithoutByteOrderMark(bytes);
  // Upper-cased so that the markers match in either case; they are sought only in these first 4096
  // bytes.
  std::string head = UpperStart(bytes);
  std::size_t start = head.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return StatementFormat::Unknown;
  if (head.find("<OFX>") != std::string::npos || head.find("OFXHEADER") != std::string::npos)
    return StatementFormat::Ofx;
  if (head.compare(start, 6, "!TYPE:") == 0 || head.compare(start, 8, "!OPTION:") == 0 ||
      head.compare(start, 8, "!ACCOUNT") == 0)
    return StatementFormat::Qif;
  // Text with a separated field on its first line is taken for CSV; the reader decides.
  if (bytes.find('\0') != std::string_view::npos) return StatementFormat::Unknown;
  std::string_view first = std::string_view(head).substr(start);
  first = first.substr(0, first.find('\n'));
  if (std::any_of(first.begin(), first.end(), [](char c) { return c == ',' || c == ';' || c == '\t'; }))
    return StatementFormat::Csv;
  return StatementFormat::Unknown;
}

// Set the line's date and amount first, since the key is built from them. It also takes the full
// UTF-8 text, not the converted description.
void SetLineDescription(StatementLine& line, std::string_view utf8) {
  line.description = StatementTextToCodePage(utf8, kDescriptionWidth);
  line.contentKey = ContentKey(line.date, line.amount, utf8);
}

// Text that Utf8ToCp437 cannot convert is treated as empty.
std::string StatementCode(std::string_view utf8) {
  return UpperCodePage(Utf8ToCp437(utf8).value_or(""));
}

std::string_view FormatName(StatementFormat format) {
  switch (format) {
    case StatementFormat::Csv: return "CSV";
    case StatementFormat::Qif: return "QIF";
    case StatementFormat::Ofx: return "OFX";
    case StatementFormat::Unknown: break;
  }
  return "Unknown";
}

}  // namespace cw
