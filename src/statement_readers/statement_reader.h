// Reading a statement file into a Statement: CSV with a layout, QIF bank form, OFX and QFX.
// Nothing is half read: a malformed line refuses the whole file, naming its line.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "device/stop_check.h"
#include "statement_readers/csv_layout.h"
#include "statement_readers/statement.h"
#include "statement_readers/statement_formats.h"

namespace cw {

inline constexpr std::string_view kStatementUnreadable = "Statement File Cannot Be Read";
inline constexpr std::string_view kStatementReadingAbandoned = "Statement Reading Abandoned";

struct StatementRead {
  bool ok = false;
  Statement statement;
  std::string message;  // why not, for the user; names the file line when there is one
  int errorLine = 0;
  bool stopped = false;  // the stop check ended the reading (kStatementReadingAbandoned)
  explicit operator bool() const { return ok; }
};

StatementRead ReadCsvStatement(std::string_view bytes, const CsvLayout& layout);
StatementRead ReadQifStatement(std::string_view bytes);
// The DTD the OFX library reads with: the one trimmed to bank and card statements, made
// with the program, falling back to the library's own for a file it finds fault with; the
// trimmed one alone; or the library's own.
enum class OfxDtd { Trimmed, TrimmedAlone, Stock };
// A statement of one transaction list goes to the OFX library in parts of about `lines`
// transactions (0: whole), joined in order; one the parts do not fit, or a part the library
// finds fault with, is read whole, unless `alone` (the parts or nothing, for tests).
struct OfxParts {
  int lines = 500;
  bool alone = false;
};
// OFX is prepared and parsed by a library in a child process with a time limit; `stop` is
// asked while it waits, and a true answer kills the child and abandons the reading.
StatementRead ReadOfxStatement(std::string_view bytes, const StopCheck& stop = {},
                               OfxDtd dtd = OfxDtd::Trimmed, OfxParts parts = {});
// The folder of the trimmed DTD: ofx-dtd/ beside the program (the build tree) or
// share/coinwick/ofx-dtd/ above it (installed); "" when neither holds it.
std::string TrimmedOfxDtdDir();
std::string TrimmedOfxDtdDirBeside(const std::string& program);
// The OFX bytes as the library is given them: character references resolved, times and
// zones taken off the days.
std::string PrepareOfxForLibrary(std::string_view bytes);

// The file's bytes (up to 16 MiB), never waiting on a pipe or a device; "" with the message
// for the user when it cannot be read.
std::string ReadStatementFileBytes(const std::string& path, std::string& bytes);

// Reads the file at `path` in the format its content shows. A CSV file is read with
// `layout`, or with the layout detected from it when none is given; `stop` as for OFX.
StatementRead ReadStatementFile(const std::string& path,
                                const std::optional<CsvLayout>& layout = std::nullopt,
                                const StopCheck& stop = {});
StatementRead ReadStatementBytes(std::string_view bytes,
                                 const std::optional<CsvLayout>& layout = std::nullopt,
                                 const StopCheck& stop = {});

}  // namespace cw
