/*
 * Turns the program's arguments into a CommandLine that the caller acts on, and keeps the table
 * that ties each batch command to its options, its check and its run. ParseCommandLine builds a
 * CLI11 parser from that table. The option functions bind the parser to fields of one CommandLine,
 * and validators rewrite typed values into their stored form as they are parsed. Rules that span
 * several options wait for a command's check after the parse. Help, the version and mistakes are
 * printed here and come back as Exit with a status; with no subcommand the action stays
 * Interactive.
 */
#include "shell/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <map>
#include <ostream>

#include "calendar/dates.h"
#include "charts/chart_table.h"
#include "console/field_editor.h"
#include "shell/batch_export.h"
#include "shell/batch_import.h"
#include "shell/batch_report.h"
#include "text/case_rule.h"
#include "text/charsets.h"

namespace cw {
namespace {

// Lengths count bytes after any conversion to code page 437, where a character takes one byte, so
// an accented letter typed as two UTF-8 bytes uses up one place.
constexpr std::size_t kDataSetNameLength = 8;
constexpr std::size_t kTypeCodeLength = 4;
constexpr std::size_t kAccountCodeLength = 2;
constexpr std::size_t kSearchLength = 27;
constexpr const char* kDataSetHelp =
    "the data set's name, in $COINWICK_DATA or the current directory";

// The names --encoding takes, matched in any case. The type name in AddEncodingOption spells the
// same list out by hand for the help, so a new charset has to be added in both places.
const std::map<std::string, Charset> kEncodings = {{"cp437", Charset::Cp437},
                                                   {"utf-8", Charset::Utf8},
                                                   {"iso-8859-1", Charset::Latin1},
                                                   {"ascii", Charset::Ascii}};

// True for empty text as well, so callers must check the length themselves. The cast matters
// because isdigit is undefined for a negative char, which a byte above 127 can be.
bool IsDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); });
}

// "DD/MM/YY" becomes its DateKey; anything else is refused.
std::string DateOption(std::string& value) {
  // The length is tested first, which keeps the indexing and the substr calls that follow within
  // the string.
  bool shaped = value.size() == 8 && value[2] == '/' && value[5] == '/' &&
                IsDigits(value.substr(0, 2)) && IsDigits(value.substr(3, 2)) &&
                IsDigits(value.substr(6, 2));
  std::string key = shaped ? value.substr(0, 2) + value.substr(3, 2) + value.substr(6, 2) : "";
  // The value is replaced only once both tests have passed, so the message still quotes what was
  // typed. 05/04/24 is stored as 050424; 31/02/24 has the right shape but is left to
  // IsValidDateKey to refuse.
  if (!shaped || !IsValidDateKey(key)) return "not a date DD/MM/YY: " + value;
  value = key;
  return "";
}

// The data set's text is code page 437; the command line's is what the terminal typed.
bool ToCodePage(std::string& value) {
  // Converts in place and returns false, with the value untouched, when the text has no code page
  // 437 form.
  std::optional<std::string> text = TextToCp437(value);
  if (text) value = *text;
  return text.has_value();
}

// Makes a validator that also rewrites its value, so it has to be attached with transform():
// CLI11's check() would drop the rewritten text. An empty result means accepted. The text in
// `what` opens both messages, as in "an account code of 1 to 2 characters".
CLI::Validator UpperCaseCode(std::size_t length, std::string what) {
  return CLI::Validator(
      [length, what](std::string& value) -> std::string {
        // Conversion comes before the length test and the upper-casing, since both work on code
        // page bytes, not on what the terminal sent.
        if (!ToCodePage(value)) return what + " of code page 437 characters";
        value = UpperCodePage(value);
        bool plain = !value.empty() && value.size() <= length &&
                     std::none_of(value.begin(), value.end(), [](char ch) {
                       // Without the cast, a code page byte above 127 could be negative where char
                       // is signed and be refused as a control character.
                       return ch == ',' || ch == '"' || static_cast<unsigned char>(ch) < 32;
                     });
        return plain ? "" : what + " of 1 to " + std::to_string(length) + " characters";
      },
      "");
}

// The search field takes what a form's text field takes; a comma or a double quote never
// reaches a field.
std::string SearchOption(std::string& value) {
  // Unlike the codes, the text keeps its case here, and an empty text is accepted.
  if (!ToCodePage(value)) return "a text of code page 437 characters";
  // The number in the message is written out, so it must change together with kSearchLength.
  if (value.size() > kSearchLength) return "at most 27 characters";
  bool typable = std::all_of(value.begin(), value.end(), [](char ch) {
    return ch != ',' && ch != '"' && IsTextCharacter(static_cast<unsigned char>(ch));
  });
  return typable ? "" : "a text without commas, double quotes or control characters";
}

// Used in two ways: as a transform on the first data set's option, and called directly by
// LaterSetsRefused on the further names. In both the name is upper-cased in place, so "home" is
// stored as "HOME".
CLI::Validator DataSetName() {
  return CLI::Validator(
      [](std::string& value) -> std::string {
        value = UpperCodePage(value);
        bool plain = !value.empty() && value.size() <= kDataSetNameLength &&
                     std::all_of(value.begin(), value.end(), [](char ch) {
                       return std::isalnum(static_cast<unsigned char>(ch));
                     });
        return plain ? "" : "a data set name is 1 to 8 letters or digits";
      },
      "");
}

// A name without dashes makes a positional argument, and CLI11 fills positionals in the order they
// were added. A caller that wants something before DATASET must therefore add it before calling
// this.
void AddDataSetOption(CLI::App* command, std::string& dataSet) {
  command->add_option("DATASET", dataSet, kDataSetHelp)
      ->type_name("NAME")
      ->required()
      ->transform(DataSetName());
}

void AddAccountOption(CLI::App* command, std::string& account, const std::string& description) {
  command->add_option("--account", account, description)
      ->type_name("CODE")
      ->transform(UpperCaseCode(kAccountCodeLength, "an account code"));
}

// The data set and the criteria, shared by reports and charts.
void AddCriteriaOptions(CLI::App* report, ReportRequest& request) {
  AddDataSetOption(report, request.dataSet);
  // Only the shape and the calendar are checked at this point. Whether the day suits the financial
  // year depends on the data set, which has not been loaded while the line is parsed.
  report
      ->add_option("--from", request.from,
                   "first day, in the financial year or back to the earliest entry "
                   "(default: its first)")
      ->type_name("DD/MM/YY")
      ->transform(CLI::Validator(DateOption, ""));
  report->add_option("--to", request.to, "last day, inside the financial year (default: its last)")
      ->type_name("DD/MM/YY")
      ->transform(CLI::Validator(DateOption, ""));
  report->add_option("--type", request.type, "only this transaction type")
      ->type_name("CODE")
      ->transform(UpperCaseCode(kTypeCodeLength, "a type code"));
  // As a transform, IsMember stores the listed spelling, so "r" becomes "R" and later code can
  // compare exactly. The empty description keeps the list from appearing in the help a second time
  // beside the type name.
  report
      ->add_option("--reconciled", request.reconciled,
                   "reconciled, unreconciled or both (the default) entries")
      ->type_name("R|U|B")
      ->transform(CLI::IsMember({"R", "U", "B"}, CLI::ignore_case).description(""));
  AddAccountOption(report, request.account, "only this account (default: all accounts)");
}

// The charset is optional and stays unset unless the option is given. PrinterCodesRefused relies
// on that to tell no choice from a choice that conflicts.
void AddEncodingOption(CLI::App* command, ReportRequest& request, const std::string& what) {
  command
      ->add_option("--encoding", request.charset,
                   what +
                       " (default: the locale's UTF-8 or ISO 8859-1, else ASCII with \"?\" "
                       "for what it lacks)")
      ->type_name("cp437|utf-8|iso-8859-1|ascii")
      ->transform(CLI::CheckedTransformer(kEncodings, CLI::ignore_case).description(""));
}

// Only the path is stored; the file is not opened or looked for during the parse.
void AddPasswordOption(CLI::App* command, std::string& passwordFile) {
  command->add_option("--password-file", passwordFile, "read the data set's password from FILE")
      ->type_name("FILE");
}

// NAME is added before the criteria, which bring DATASET, and that gives the order "report NAME
// DATASET".
void ReportOptions(CLI::App* report, CommandLine& line) {
  ReportRequest& request = line.report;
  std::vector<std::string> names(kBatchReportNames.begin(), kBatchReportNames.end());
  report->add_option("NAME", request.name, "the report")->required()->check(CLI::IsMember(names));
  AddCriteriaOptions(report, request);
  report->add_flag("--all-reconciled", request.allReconciled,
                   "every listed entry counts towards the running balance");
  report->add_option("--search", request.search, "only descriptions containing TEXT, in any case")
      ->type_name("TEXT")
      ->transform(CLI::Validator(SearchOption, ""));
  report->add_flag("--printer-codes", request.printerCodes,
                   "the printer's own bytes: code page 437 with the control strings (text only)");
  AddEncodingOption(report, request, "the report's charset (text only)");
  // The callback runs during the parse, after this function has returned. It refers to the report
  // request inside the CommandLine, not to a local, so it stays valid. Without the option csv
  // keeps its default, false.
  report
      ->add_option_function<std::string>(
          "--format", [&request](const std::string& format) { request.csv = format == "csv"; },
          "text (the default): the paper form; csv: the report's rows for a spreadsheet, in "
          "UTF-8")
      ->type_name("text|csv")
      ->transform(CLI::IsMember({"text", "csv"}).description(""));
  AddPasswordOption(report, request.passwordFile);
}

// Fills the same ReportRequest as a report does, so both commands can share RunReportCommand. The
// accepted names and their help come from ChartTable(), so a chart added there is taken here
// without a change.
void ChartOptions(CLI::App* chart, CommandLine& line) {
  ReportRequest& request = line.report;
  std::vector<std::string> names;
  std::string described = "the chart";
  for (const ChartEntry& entry : ChartTable()) {
    names.emplace_back(entry.name);
    // The size is already 1 for the first chart, which gets the colon; later ones get a comma, as
    // in "the chart: first, second".
    described += (names.size() == 1 ? ": " : ", ") + std::string(entry.helpText);
  }
  chart->add_option("NAME", request.name, described)->required()->check(CLI::IsMember(names));
  AddCriteriaOptions(chart, request);
  std::vector<std::string> formats(kChartFormats.begin(), kChartFormats.end());
  chart->add_option("--format", request.format, "an SVG image, or the picture as text")
      ->type_name("svg|text")
      ->required()
      ->check(CLI::IsMember(formats).description(""));
  AddEncodingOption(chart, request, "the text picture's charset");
  AddPasswordOption(chart, request.passwordFile);
}

// FORMAT, DATASET and LATER are positionals in that order. LATER is bound to a vector and so takes
// the names left over after the first two.
void ExportOptions(CLI::App* command, CommandLine& line) {
  ExportRequest& request = line.exportRequest;
  std::vector<std::string> formats(kExportFormats.begin(), kExportFormats.end());
  command
      ->add_option("FORMAT", request.format,
                   "journal: a plain-text accounting journal for ledger or hledger; csv: one "
                   "row per entry")
      ->required()
      ->check(CLI::IsMember(formats));
  AddDataSetOption(command, request.dataSet);
  // Checked once the line has parsed, so that a mistaken option is said as such.
  command
      ->add_option("LATER", request.laterSets,
                   "for a journal of several years: the data sets of the other years, in "
                   "any order")
      ->type_name("NAME");
  AddAccountOption(command, request.account, "only this account's entries (default: all accounts)");
  AddPasswordOption(command, request.passwordFile);
}

// Help or the version that never reached its reader is a failure, as a report's would be.
CommandLine Printed(std::ostream& out, std::ostream& err) {
  // The flush forces buffered text out now, so that a full disk or a closed pipe shows up in the
  // exit status instead of being lost when the program ends.
  if (out.flush()) return {CommandLine::Action::Exit, 0, {}, {}, {}};
  // errno is read straight after the failed flush, before another call can change it. A reader
  // that went away gives an empty text, so nothing is said, but the status is still
  // kExitCannotReport.
  if (std::string failure = OutputFailureText(errno); !failure.empty())
    err << "coinwick: " << failure << "\n";
  return {CommandLine::Action::Exit, kExitCannotReport, {}, {}, {}};
}

// FILE is not marked as required, because --undo takes none. The parser cannot express that link,
// so StatementFileRefused checks it after the parse.
void ImportOptions(CLI::App* import, CommandLine& line) {
  ImportRequest& request = line.import;
  import->add_option("DATASET", request.dataSet, kDataSetHelp)
      ->required()
      ->transform(DataSetName());
  import->add_option("ACCOUNT", request.account, "the account's code")
      ->required()
      ->transform(UpperCaseCode(kAccountCodeLength, "an account code"));
  import->add_option("FILE", request.file, "the statement file (none with --undo)");
  import->add_flag("--dry-run", request.dryRun, "show what would be done and change nothing");
  import->add_flag("--undo", request.undo,
                   "take the account's last import back: its entries removed, its marks cleared");
  import
      ->add_option("--default-type", request.defaultType, "the type of new lines with none guessed")
      ->type_name("CODE")
      ->transform(UpperCaseCode(kTypeCodeLength, "a type code"));
  import
      ->add_option("--password-file", request.passwordFile,
                   "read the data set's password from FILE")
      ->type_name("FILE");
  // Each value is an optional, so a typed 0 stays distinct from an option not given, which leaves
  // the choice to the account's kept layout or the file. The range 0 to 64 also applies to
  // --skip-lines, which shares this helper.
  auto column = [import](const char* name, std::optional<int>& value, const char* what) {
    import->add_option(name, value, what)
        ->type_name("N")
        ->check(CLI::Range(0, 64))
        ->group("CSV layout");
  };
  column("--date-column", request.dateColumn, "CSV: the date's column");
  column("--description-column", request.descriptionColumn, "CSV: the description's column");
  column("--description-column2", request.descriptionColumn2, "CSV: a column joined to it");
  column("--amount-column", request.amountColumn, "CSV: one signed amount column");
  column("--debit-column", request.debitColumn, "CSV: the money out column");
  column("--credit-column", request.creditColumn, "CSV: the money in column");
  column("--type-column", request.typeColumn, "CSV: a column of type codes");
  column("--balance-column", request.balanceColumn, "CSV: the balance after each line");
  column("--skip-lines", request.skipLines, "CSV: heading lines before the first line");
  import->add_option("--year-digits", request.yearDigits, "CSV: 2 or 4")
      ->check(CLI::IsMember({2, 4}))
      ->group("CSV layout");
  import->add_option("--date-order", request.dateOrder, "CSV: DMY, MDY or YMD")
      ->check(CLI::IsMember({"DMY", "MDY", "YMD"}))
      ->group("CSV layout");
  import->add_option("--date-separator", request.dateSeparator, "CSV: / . or -")
      ->check(CLI::IsMember({"/", ".", "-"}))
      ->group("CSV layout");
  import->add_option("--decimal-mark", request.decimalMark, "CSV: . or ,")
      ->check(CLI::IsMember({".", ","}))
      ->group("CSV layout");
  import->add_flag("--reversed-signs", request.signsReversed, "CSV: money out is positive")
      ->group("CSV layout");
  import
      ->add_flag("--detect-layout", request.detectLayout,
                 "CSV: detect the layout again instead of the account's kept one")
      ->group("CSV layout");
}

// The data sets after the first, named as the first is.
std::string LaterSetsRefused(CommandLine& line) {
  // The reference matters: the validator upper-cases each name where it is stored, so the export
  // gets the names in the same form as the first. The loop stops at the first name refused.
  for (std::string& name : line.exportRequest.laterSets)
    if (std::string refused = DataSetName()(name); !refused.empty())
      return "LATER: " + refused + " (see coinwick --help)";
  return "";
}

// What only the reading of a statement uses.
bool StatementOptionsGiven(const ImportRequest& r) {
  return !r.defaultType.empty() || r.dateColumn || r.yearDigits || r.descriptionColumn ||
         r.descriptionColumn2 || r.amountColumn || r.debitColumn || r.creditColumn || r.skipLines ||
         r.typeColumn || r.balanceColumn || r.dateOrder || r.dateSeparator || r.decimalMark ||
         r.signsReversed || r.detectLayout;
}

// A statement to import, or none to undo the last import.
std::string StatementFileRefused(CommandLine& line) {
  // After these three tests a line has either --undo with neither a file nor reading options, or a
  // file without --undo. An empty FILE argument counts as none.
  if (line.import.undo && !line.import.file.empty())
    return "--undo excludes FILE (see coinwick --help)";
  if (line.import.undo && StatementOptionsGiven(line.import))
    return "--undo excludes --default-type and the CSV layout options (see coinwick --help)";
  if (!line.import.undo && line.import.file.empty())
    return "FILE is required (see coinwick --help)";
  return "";
}

std::string PrinterCodesRefused(CommandLine& line) {
  // With no --encoding, value_or supplies code page 437 and the test passes; naming cp437 outright
  // passes too. Only another charset together with --printer-codes is refused.
  if (line.report.printerCodes && line.report.charset.value_or(Charset::Cp437) != Charset::Cp437)
    return "--printer-codes gives code page 437: --encoding cannot change it";
  return "";
}

// The unnamed stream is there because the table's function pointers share one signature. The
// report goes out through the services' printer, which for a batch command is standard output.
int RunReportCommand(const CommandLine& line, Services& services, std::ostream&,
                     std::ostream& err) {
  return RunBatchReport(line.report, services, err);
}

int RunImportCommand(const CommandLine& line, Services& services, std::ostream& out,
                     std::ostream& err) {
  return RunBatchImport(line.import, services, out, err);
}

int RunExportCommand(const CommandLine& line, Services& services, std::ostream&,
                     std::ostream& err) {
  return RunBatchExport(line.exportRequest, services, err);
}

// In the order of the help.
constexpr BatchCommand kBatchCommands[] = {
    {"report", "Write a report's paper form to standard output, asking nothing",
     "Reports: coinwick report NAME DATASET [criteria]; see coinwick report --help.",
     CommandLine::Action::Report, ReportOptions, PrinterCodesRefused, RunReportCommand},
    {"chart", "Write a chart of the Charts screen to standard output as SVG or as text",
     "Charts: coinwick chart NAME DATASET [criteria] --format svg|text; see coinwick chart "
     "--help.",
     CommandLine::Action::Chart, ChartOptions, nullptr, RunReportCommand},
    {"import", "Import a bank statement (OFX, QFX, QIF or CSV) into an account, asking nothing",
     "Statements: coinwick import DATASET ACCOUNT FILE [--dry-run], the last one undone: coinwick "
     "import --undo DATASET ACCOUNT; see coinwick import --help.",
     CommandLine::Action::Import, ImportOptions, StatementFileRefused, RunImportCommand},
    {"export", "Write a data set's entries to standard output for other programs, in UTF-8",
     "Exports: coinwick export journal|csv DATASET [--account CODE], several years: coinwick "
     "export journal DATASET LATER...; see coinwick export --help.",
     CommandLine::Action::Export, ExportOptions, LaterSetsRefused, RunExportCommand},
};

}  // namespace

std::string_view ProgramVersion() { return COINWICK_VERSION; }

// An empty result means stay silent, not success; a caller must still end with a failure status.
std::string OutputFailureText(int error) {
  return error == EPIPE ? "" : "cannot write to standard output";
}

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
  // The parser's options hold references into this object, so it is declared before the parser and
  // must stay in place until the parse is done.
  CommandLine line;
  CLI::App app{
      "Coinwick: household accounts, budgets and reports for an 80x25 terminal.\n"
      "Without arguments it starts the interactive program.",
      "coinwick"};
  app.set_version_flag("--version", "coinwick " + std::string(ProgramVersion()));
  // Allows no subcommand, which leaves the interactive program as the action, and at most one, so
  // the loop after the parse has a single match to find.
  app.require_subcommand(0, 1);
  // Set first: each command's help ends with it too.
  std::string footer;
  for (const BatchCommand& command : kBatchCommands)
    footer += (footer.empty() ? "" : "\n") + std::string(command.usage);
  app.footer(footer);
  for (const BatchCommand& command : kBatchCommands)
    command.options(app.add_subcommand(std::string(command.name), std::string(command.summary)),
                    line);
  // CLI11 derives its help and version exceptions from ParseError, so they must be caught first;
  // otherwise asking for help would be reported as a usage error.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // When a subcommand was named, CLI11 hands this call on to it, so "coinwick report --help"
    // prints the report's own options.
    return Printed(out << app.help(), err);
  } catch (const CLI::CallForAllHelp&) {
    return Printed(out << app.help("", CLI::AppFormatMode::All), err);
  } catch (const CLI::CallForVersion& version) {
    return Printed(out << version.what() << "\n", err);
  } catch (const CLI::ParseError& error) {
    err << "coinwick: " << error.what() << " (see coinwick --help)\n";
    return {CommandLine::Action::Exit, kExitUsage, {}, {}, {}};
  }
  for (const BatchCommand& command : kBatchCommands) {
    if (!app.got_subcommand(std::string(command.name))) continue;
    // The pointer is null for a command with nothing to check, as for chart. The check may also
    // change the line, as export's does, so it has to run before the line is returned.
    if (std::string refused = command.refused ? command.refused(line) : ""; !refused.empty()) {
      err << "coinwick: " << refused << "\n";
      return {CommandLine::Action::Exit, kExitUsage, {}, {}, {}};
    }
    line.action = command.action;
  }
  return line;
}

// The span refers to a constant table that lives as long as the program, so callers may keep it or
// pointers into it.
std::span<const BatchCommand> BatchCommands() { return kBatchCommands; }

// An action without an entry in the table gives null, so a new batch action needs its entry before
// this can find it.
const BatchCommand* BatchCommandOf(CommandLine::Action action) {
  for (const BatchCommand& command : kBatchCommands)
    if (command.action == action) return &command;
  return nullptr;
}

}  // namespace cw
