/*
 * Chooses how a statement is read from its content, not its name: DetectStatementFormat prepares a
 * StatementHead and offers it to each recogniser in kFormats in turn, and the first to accept
 * decides the format. The same table serves the lookup by format, the shown names and the file
 * extension check. ReadCsv, ReadQif and ReadOfx give the three readers one signature, each
 * dropping the arguments its format has no use for.
 */
#include "statement_readers/statement_formats.h"

#include <array>

#include "statement_readers/statement_reader.h"
#include "text/case_rule.h"
#include "text/charsets.h"

namespace cw {
namespace {

constexpr std::size_t kSniffBytes = 4096;
constexpr int kLayoutSampleRows = 40;

StatementRead ReadCsv(std::string_view bytes, const std::optional<CsvLayout>& layout,
                      const StopCheck&) {
  // The sample serves the detection alone; ReadCsvStatement then reads the bytes again from the
  // start.
  return ReadCsvStatement(
      bytes, layout ? *layout : DetectCsvLayout(ReadCsvTable(bytes, kLayoutSampleRows)));
}

StatementRead ReadQif(std::string_view bytes, const std::optional<CsvLayout>&, const StopCheck&) {
  return ReadQifStatement(bytes);
}

StatementRead ReadOfx(std::string_view bytes, const std::optional<CsvLayout>&,
                      const StopCheck& stop) {
  return ReadOfxStatement(bytes, stop);
}

constexpr std::array<std::string_view, 2> kOfxExtensions = {".ofx", ".qfx"};
constexpr std::array<std::string_view, 1> kQifExtensions = {".qif"};
constexpr std::array<std::string_view, 1> kCsvExtensions = {".csv"};

// CSV, which takes any text with a separated field, last.
constexpr std::array<StatementFormatEntry, 3> kFormats = {{
    {StatementFormat::Ofx, "OFX", kOfxExtensions, IsOfxContent, ReadOfx},
    {StatementFormat::Qif, "QIF", kQifExtensions, IsQifContent, ReadQif},
    {StatementFormat::Csv, "CSV", kCsvExtensions, IsCsvContent, ReadCsv},
}};

bool EndsWithNoCase(std::string_view name, std::string_view tail) {
  // The size test comes first because the subtraction is unsigned and would wrap for a name
  // shorter than the tail.
  return name.size() >= tail.size() &&
         UpperAscii(name.substr(name.size() - tail.size())) == UpperAscii(tail);
}

}  // namespace

std::span<const StatementFormatEntry> StatementFormats() { return kFormats; }

const StatementFormatEntry* FindStatementFormat(StatementFormat format) {
  // The result points into the constant table, so it stays valid for the whole run and is not to
  // be freed.
  for (const StatementFormatEntry& entry : kFormats)
    if (entry.format == format) return &entry;
  return nullptr;
}

bool IsStatementFileName(std::string_view name) {
  for (const StatementFormatEntry& entry : kFormats)
    for (std::string_view tail : entry.extensions)
      if (EndsWithNoCase(name, tail)) return true;
  return false;
}

StatementFormat DetectStatementFormat(std::string_view bytes) {
  StatementHead head;
  head.bytes = WithoutByteOrderMark(bytes);
  head.upper = UpperAscii(head.bytes.substr(0, kSniffBytes));
  head.start = head.upper.find_first_not_of(" \t\r\n");
  // Empty input, or blanks throughout the sniffed part, ends here. Recognisers may therefore use
  // `start` as a position in `upper` without testing it for npos.
  if (head.start == std::string::npos) return StatementFormat::Unknown;
  for (const StatementFormatEntry& entry : kFormats)
    if (entry.recognises(head)) return entry.format;
  return StatementFormat::Unknown;
}

std::string_view FormatName(StatementFormat format) {
  const StatementFormatEntry* entry = FindStatementFormat(format);
  return entry ? entry->name : "Unknown";
}

}  // namespace cw
