// The statement formats: each one's name, file extensions, how its content is recognised
// and its reader. A new format is an entry here and a reader of its own.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "device/stop_check.h"
#include "model/csv_layout.h"
#include "statement_readers/statement.h"

namespace cw {

struct StatementRead;

// The start of a file as the recognisers see it.
struct StatementHead {
  std::string_view bytes;  // the whole file, a byte-order mark dropped
  std::string upper;       // its first 4 KB upper-cased (a-z)
  std::size_t start = 0;   // the first byte of `upper` that is not a blank
};

// `layout` is the CSV layout to read with (detected when none); `stop` is asked while a
// reading waits.
using StatementReader = StatementRead (*)(std::string_view bytes,
                                          const std::optional<CsvLayout>& layout,
                                          const StopCheck& stop);

struct StatementFormatEntry {
  StatementFormat format;
  std::string_view name;
  std::span<const std::string_view> extensions;  // lower case, with the dot
  bool (*recognises)(const StatementHead& head);
  StatementReader read;
};

// In the order the content is tried.
std::span<const StatementFormatEntry> StatementFormats();
// Null for StatementFormat::Unknown.
const StatementFormatEntry* FindStatementFormat(StatementFormat format);

// A file name with one of the formats' extensions, in any case.
bool IsStatementFileName(std::string_view name);

// Each format's recogniser, beside its reader.
bool IsCsvContent(const StatementHead& head);
bool IsQifContent(const StatementHead& head);
bool IsOfxContent(const StatementHead& head);

}  // namespace cw
