// The command line: --help, --version and the batch commands; with no arguments the
// interactive program runs.
#pragma once
#include <array>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/charsets.h"

namespace CLI {
class App;
}

namespace cw {

inline constexpr std::array<std::string_view, 7> kBatchReportNames = {
    "types", "regulars", "budget", "summary", "transactions", "income", "progress"};
inline constexpr std::array<std::string_view, 2> kChartFormats = {"svg", "text"};

// Exit statuses of the command line and the batch mode.
inline constexpr int kExitCannotReport = 1;
inline constexpr int kExitUsage = 2;

// `coinwick report NAME DATASET [criteria]` and `coinwick chart NAME DATASET [criteria]
// --format F`. Criteria left empty take the defaults of the report selection form.
struct ReportRequest {
  std::string name;        // one of kBatchReportNames, or a chart's name (charts/chart_table)
  std::string format;      // a chart's: one of kChartFormats; empty for a report
  std::string dataSet;     // a data-set name (A-Z, 0-9) in the data sets' folder
  std::string from, to;    // DateKeys
  std::string type;        // a transaction type code, upper case
  std::string reconciled;  // "R", "U" or "B"
  bool allReconciled = false;
  std::string search;
  std::string account;             // an account code, upper case; empty for all accounts
  bool printerCodes = false;       // the printer's own bytes: code page 437 and control strings
  std::optional<Charset> charset;  // --encoding; empty: the locale's
  bool csv = false;                // a report's --format csv: always UTF-8, no control strings
  std::string passwordFile;
};

inline constexpr std::array<std::string_view, 2> kExportFormats = {"journal", "csv"};

// `coinwick export FORMAT DATASET... [--account CODE]`.
struct ExportRequest {
  std::string format;   // one of kExportFormats
  std::string dataSet;  // as for a report
  std::string account;  // an account code, upper case; empty for all accounts
  std::string passwordFile;
  // A journal of several years: the data sets named after the first, in any order.
  std::vector<std::string> laterSets{};
};

// `coinwick import DATASET ACCOUNT FILE`: a statement taken into an account. Layout parts
// left unset come from the account's kept layout, else from the file. With `undo` (and no
// FILE) the account's last import is taken back.
struct ImportRequest {
  std::string dataSet;
  std::string account;  // an account code, upper case
  std::string file;
  bool dryRun = false;
  bool undo = false;
  std::string defaultType;
  std::string passwordFile;
  std::optional<int> dateColumn, yearDigits, descriptionColumn, descriptionColumn2, amountColumn,
      debitColumn, creditColumn, skipLines, typeColumn, balanceColumn;
  std::optional<std::string> dateOrder, dateSeparator, decimalMark;
  bool signsReversed = false;
  bool detectLayout = false;  // the CSV layout detected again, not the account's kept one
};

struct CommandLine {
  enum class Action { Interactive, Exit, Report, Chart, Import, Export };
  Action action = Action::Interactive;
  int exitStatus = 0;  // for Exit
  ReportRequest report;
  ImportRequest import;
  ExportRequest exportRequest;
};

struct Services;

// A batch command: its subcommand, the line --help ends with, its options, a check once the
// line has parsed (the line said after "coinwick: " when refused, else ""; null for none) and
// its run, on services whose printer is standard output (RunBatchCommand, shell/batch_run,
// is the frame round it). A new batch command is an entry in the table and a file of its own.
struct BatchCommand {
  std::string_view name;
  std::string_view summary;
  std::string_view usage;
  CommandLine::Action action;
  void (*options)(CLI::App* command, CommandLine& line);
  std::string (*refused)(CommandLine& line);
  int (*run)(const CommandLine& line, Services& services, std::ostream& out, std::ostream& err);
};

// In the order of the help.
std::span<const BatchCommand> BatchCommands();
// Null for the interactive program and an exit.
const BatchCommand* BatchCommandOf(CommandLine::Action action);

// What a failed write of standard output says: nothing when its reader went away (EPIPE),
// as every tool on a pipe ends, else "cannot write to standard output".
std::string OutputFailureText(int error);

// Help and version go to `out`, a one-line error to `err`.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);

std::string_view ProgramVersion();

}  // namespace cw
