// Reading a statement file into a Statement: CSV with a layout, QIF bank form, OFX and QFX.
// Nothing is half read: a malformed line refuses the whole file, naming its line.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "statements/csv_layout.h"
#include "statements/statement.h"

namespace cw {

inline constexpr std::string_view kStatementUnreadable = "Statement File Cannot Be Read";

struct StatementRead {
  bool ok = false;
  Statement statement;
  std::string message;  // why not, for the user; names the file line when there is one
  int errorLine = 0;
  explicit operator bool() const { return ok; }
};

StatementRead ReadCsvStatement(std::string_view bytes, const CsvLayout& layout);
StatementRead ReadQifStatement(std::string_view bytes);
// OFX is parsed by a library in a child process with a time limit.
StatementRead ReadOfxStatement(std::string_view bytes);
// The OFX bytes as the library is given them: character references resolved, times and
// zones taken off the days.
std::string PrepareOfxForLibrary(std::string_view bytes);

// The file's bytes (up to 16 MiB), never waiting on a pipe or a device; "" with the message
// for the user when it cannot be read.
std::string ReadStatementFileBytes(const std::string& path, std::string& bytes);

// Reads the file at `path` in the format its content shows. A CSV file is read with
// `layout`, or with the layout detected from it when none is given.
StatementRead ReadStatementFile(const std::string& path,
                                const std::optional<CsvLayout>& layout = std::nullopt);
StatementRead ReadStatementBytes(std::string_view bytes,
                                 const std::optional<CsvLayout>& layout = std::nullopt);

}  // namespace cw
