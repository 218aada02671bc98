// The command line: parsed options, and --help, --version and errors through the real binary.
#include "shell/command_line.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "files/accounts_file.h"
#include "files/ledger_store.h"
#include "harness/run_day.h"
#include "harness/session.h"
#include "shell/batch_run.h"

namespace cw::test {
namespace {

// One parse with what it wrote, so a test can check the result and both streams together.
struct Parsed {
  CommandLine line;
  std::string out, err;
};

// Puts the program's name in front, as the parser expects a full argument list, so tests list only
// what a user types after it. The two texts are read from the streams once the parser has
// returned.
Parsed Parse(std::vector<const char*> args) {
  args.insert(args.begin(), "coinwick");
  std::ostringstream out, err;
  Parsed parsed{ParseCommandLine(static_cast<int>(args.size()), args.data(), out, err), "", ""};
  parsed.out = out.str();
  parsed.err = err.str();
  return parsed;
}

// An empty command line must not print anything, as the interactive program is to start next.
TEST(CommandLine, NoArgumentsIsTheInteractiveProgram) {
  Parsed parsed = Parse({});
  EXPECT_EQ(parsed.line.action, CommandLine::Action::Interactive);
  EXPECT_EQ(parsed.out + parsed.err, "");
}

// Dates lose their slashes, so 01/04/26 becomes 010426. The data set, type, reconciled letter and
// account are put in capitals, while the search text and the password file's name stay as typed,
// because letter case can matter in a file name.
TEST(CommandLine, AReportTakesItsCriteriaInTheFormsShapes) {
  Parsed parsed =
      Parse({"report", "income", "home", "--from", "01/04/26", "--to", "31/03/27", "--type", "food",
             "--reconciled", "u", "--all-reconciled", "--search", "gas bill", "--account", "ho",
             "--printer-codes", "--password-file", "pw.txt"});
  ASSERT_EQ(parsed.line.action, CommandLine::Action::Report) << parsed.err;
  const ReportRequest& r = parsed.line.report;
  EXPECT_EQ(r.name, "income");
  EXPECT_EQ(r.dataSet, "HOME");
  EXPECT_EQ(r.from, "010426");
  EXPECT_EQ(r.to, "310327");
  EXPECT_EQ(r.type, "FOOD");
  EXPECT_EQ(r.reconciled, "U");
  EXPECT_TRUE(r.allReconciled);
  EXPECT_EQ(r.search, "gas bill");
  EXPECT_EQ(r.account, "HO");
  EXPECT_TRUE(r.printerCodes);
  EXPECT_EQ(r.passwordFile, "pw.txt");
}

TEST(CommandLine, AReportWithoutCriteriaLeavesThemToTheDefaults) {
  Parsed parsed = Parse({"report", "summary", "HOME"});
  ASSERT_EQ(parsed.line.action, CommandLine::Action::Report);
  const ReportRequest& r = parsed.line.report;
  // Joining the texts checks them all at once: the result is empty only if each of them is.
  EXPECT_EQ(r.from + r.to + r.type + r.reconciled + r.search + r.account + r.passwordFile, "");
  EXPECT_FALSE(r.allReconciled);
  EXPECT_FALSE(r.printerCodes);
}

// The expected request lists format, data set, account and password file in that order. Names and
// codes are given in small letters in places to show that they are stored in capitals.
TEST(CommandLine, AnExportTakesItsFormatDataSetAndAccount) {
  struct Case {
    std::vector<const char*> args;
    ExportRequest request;
  } cases[] = {
      {{"export", "journal", "home"}, {"journal", "HOME", "", ""}},
      {{"export", "csv", "HOME", "--account", "ho", "--password-file", "pw"},
       {"csv", "HOME", "HO", "pw"}},
      {{"export", "journal", "HOME", "--account", "a"}, {"journal", "HOME", "A", ""}},
  };
  for (const Case& c : cases) {
    Parsed parsed = Parse(c.args);
    ASSERT_EQ(parsed.line.action, CommandLine::Action::Export) << parsed.err;
    const ExportRequest& r = parsed.line.exportRequest;
    // The bars keep the fields apart, so a value that landed in the neighbouring field would not
    // give the same text.
    EXPECT_EQ(r.format + "|" + r.dataSet + "|" + r.account + "|" + r.passwordFile,
              c.request.format + "|" + c.request.dataSet + "|" + c.request.account + "|" +
                  c.request.passwordFile);
  }
  Parsed csv = Parse({"report", "types", "HOME", "--format", "csv"});
  EXPECT_TRUE(csv.line.report.csv);
  // Naming the text format is allowed and means the same as leaving the option out.
  EXPECT_FALSE(Parse({"report", "types", "HOME", "--format", "text"}).line.report.csv);
}

TEST(CommandLine, EveryReportNameIsAccepted) {
  for (std::string_view name : kBatchReportNames) {
    // A string_view need not end in a zero byte, while the parser takes C strings, so each name is
    // copied first.
    std::string text(name);
    EXPECT_EQ(Parse({"report", text.c_str(), "HOME"}).line.action, CommandLine::Action::Report)
        << name;
  }
}

TEST(CommandLine, TextOptionsAreTakenIntoTheDataSetsCodePage) {
  // The search text may have 27 characters, and this one has exactly that many but 54 bytes in
  // UTF-8. It passes only if the length is measured after conversion, when each letter is one
  // byte.
  std::string accented27;
  for (int i = 0; i < 27; ++i) accented27 += "\xC3\xA9";
  // Bytes that are not valid UTF-8 are read as ISO 8859-1, so a lone A3 and the pair C2 A3 both
  // become the pound sign 9C. Types and accounts are also put in capitals, turning é (82) into É
  // (90), but a search keeps its small letter.
  struct Case {
    const char* option;
    std::string typed, stored;
  } cases[] = {
      {"--type", "\xC2\xA3x", "\x9C" "X"},       // UTF-8 pound sign
      {"--type", "\xA3X", "\x9C" "X"},            // the same in ISO 8859-1
      {"--type", "caf\xC3\xA9", "CAF\x90"},       // café upper-cased to CAFÉ
      {"--type", "CAF\xC3\x89", "CAF\x90"},
      {"--type", "caf\xE9", "CAF\x90"},
      {"--search", "caf\xC3\xA9", "caf\x82"},
      {"--search", "caf\xE9", "caf\x82"},
      {"--search", accented27, std::string(27, '\x82')},
      {"--account", "\xC3\x87", "\x80"},
      {"--account", "\xC3\xA7", "\x80"},
  };
  for (const Case& c : cases) {
    Parsed parsed = Parse({"report", "income", "HOME", c.option, c.typed.c_str()});
    ASSERT_EQ(parsed.line.action, CommandLine::Action::Report) << c.typed << parsed.err;
    const ReportRequest& r = parsed.line.report;
    // Only one of the three is given in each row and the others are empty, so the joined text is
    // that option's value.
    EXPECT_EQ(r.type + r.search + r.account, c.stored) << c.typed;
  }
}

// Without the option the charset stays unset, which is different from any named one and leaves the
// choice to a later step. The names are matched without regard to case, as cp437 and CP437 show.
TEST(CommandLine, TheEncodingIsTheLocalesUnlessNamed) {
  struct Case {
    std::vector<const char*> options;
    std::optional<Charset> charset;
  } cases[] = {
      {{}, std::nullopt},
      {{"--encoding", "cp437"}, Charset::Cp437},
      {{"--encoding", "UTF-8"}, Charset::Utf8},
      {{"--encoding", "iso-8859-1"}, Charset::Latin1},
      {{"--encoding", "ascii"}, Charset::Ascii},
      {{"--printer-codes", "--encoding", "CP437"}, Charset::Cp437},
  };
  for (const Case& c : cases) {
    std::vector<const char*> args = {"report", "types", "HOME"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    Parsed parsed = Parse(args);
    ASSERT_EQ(parsed.line.action, CommandLine::Action::Report) << parsed.err;
    EXPECT_EQ(parsed.line.report.charset, c.charset) << args.size();
  }
}

TEST(CommandLine, MistakesAreOneLineAndStatusTwo) {
  // The text in each row only has to occur in the message, usually the word or option at fault, so
  // the wording round it may change. Among the refusals, 31/02/26 is no real day, 1/4/26 lacks its
  // leading zeros, ABC is longer than an account code, and the euro sign has no place in code page
  // 437.
  struct Case {
    std::vector<const char*> args;
    std::string said;
  } cases[] = {
      {{"--frobnicate"}, "--frobnicate"},
      {{"extra"}, "extra"},
      {{"report", "ledger", "HOME"}, "ledger"},
      {{"report", "types"}, "DATASET"},
      {{"report", "types", "../HOME"}, "letters or digits"},
      {{"report", "types", "NINECHARS"}, "letters or digits"},
      {{"report", "income", "HOME", "--from", "31/02/26"}, "31/02/26"},
      {{"report", "income", "HOME", "--to", "1/4/26"}, "1/4/26"},
      {{"report", "income", "HOME", "--reconciled", "x"}, "--reconciled"},
      {{"report", "income", "HOME", "--type", "TOOLONG"}, "--type"},
      {{"report", "income", "HOME", "--account", "ABC"}, "--account"},
      {{"report", "income", "HOME", "--search", "a text longer than twenty-seven"}, "--search"},
      {{"report", "income", "HOME", "--from"}, "--from"},
      {{"report", "income", "HOME", "--type", "\xE2\x82\xAC"}, "--type"},  // the euro sign
      {{"report", "income", "HOME", "--search", "\xE2\x82\xAC"}, "--search"},
      {{"report", "income", "HOME", "--search", "bread,milk"}, "--search"},  // never typable
      {{"report", "income", "HOME", "--search", "tab\there"}, "--search"},
      {{"report", "income", "HOME", "--search", "\"quoted\""}, "--search"},
      {{"report", "income", "HOME", "--encoding", "koi8-r"}, "--encoding"},
      {{"report", "income", "HOME", "--printer-codes", "--encoding", "utf-8"}, "--encoding"},
      {{"report", "income", "HOME", "--format", "pdf"}, "--format"},
      {{"export", "ledger", "HOME"}, "ledger"},
      {{"export", "journal"}, "DATASET"},
      {{"export", "csv", "HOME", "--account", "ABC"}, "--account"},
      {{"export", "csv", "HOME", "--from", "01/04/26"}, "--from"},
  };
  for (const Case& c : cases) {
    Parsed parsed = Parse(c.args);
    EXPECT_EQ(parsed.line.action, CommandLine::Action::Exit) << c.said;
    EXPECT_EQ(parsed.line.exitStatus, kExitUsage) << c.said;
    EXPECT_EQ(parsed.out, "") << c.said;
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the message begins with the program's name.
    EXPECT_EQ(parsed.err.rfind("coinwick: ", 0), 0u) << parsed.err;
    // The first newline has to be the last character, which makes the message exactly one line. An
    // empty text would pass this comparison as well, both sides being the largest size value, but
    // the check before it rules that out.
    EXPECT_EQ(parsed.err.find('\n'), parsed.err.size() - 1) << parsed.err;
    EXPECT_NE(parsed.err.find(c.said), std::string::npos) << parsed.err;
  }
}

// ---- the real binary ----

struct Ran {
  // The exit status of the binary, or -1 if it did not end by itself, for instance when a signal
  // stopped it.
  int status;
  std::string out, err;
};

// Reads in binary mode so that CRLF line ends and control codes arrive unchanged. A file that
// cannot be opened gives an empty text, the same as an empty file.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// `redirections` come after the usual ones and so replace them.
Ran RunBinaryIn(const std::filesystem::path& dir, const std::string& args,
                const std::string& redirections = "") {
  // Input comes from /dev/null, so the binary has no terminal to read from. The shell applies
  // redirections from left to right, which lets a later one take over standard output; the file
  // out is still created, but stays empty.
  std::string command = "cd '" + dir.string() + "' && '" + COINWICK_BINARY + "' " + args +
                        " </dev/null >out 2>err " + redirections;
  // Made before the binary starts. Pinned is then applied to the output so that a report's date
  // can be compared with the fixed kRunDay whatever the day of the test.
  RunDay day;
  int status = std::system(command.c_str());
  // The value from system packs the exit code together with how the process ended, so it has to be
  // taken apart before it can be compared with a status.
  Ran ran{WIFEXITED(status) ? WEXITSTATUS(status) : -1, day.Pinned(Slurp(dir / "out")),
          Slurp(dir / "err")};
  // The folder may belong to a session whose files the test goes on using, so the captured output
  // is taken away as soon as it has been read.
  std::filesystem::remove(dir / "out");
  std::filesystem::remove(dir / "err");
  return ran;
}

// For commands that need no data set. The process id in the folder's name keeps test processes
// running at the same time apart, and the folder goes away with all its contents afterwards.
Ran RunBinary(const std::string& args, const std::string& redirections = "") {
  auto dir = std::filesystem::temp_directory_path() / ("coinwick-cli-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  Ran ran = RunBinaryIn(dir, args, redirections);
  std::filesystem::remove_all(dir);
  return ran;
}

// Each batch command's shortest line; a new command needs its line here.
const std::map<std::string_view, std::vector<const char*>> kShortestLines = {
    {"report", {"report", "types", "HOME"}},
    {"chart", {"chart", "money", "HOME", "--format", "svg"}},
    {"import", {"import", "HOME", "CU", "december.csv"}},
    {"export", {"export", "csv", "HOME"}},
};

TEST(BatchCommands, EachEntryIsParsedAndListedInTheHelp) {
  std::string help = Parse({"--help"}).out;
  // With an empty table the loop below would check nothing and the test would still pass.
  ASSERT_FALSE(BatchCommands().empty());
  for (const BatchCommand& command : BatchCommands()) {
    auto line = kShortestLines.find(command.name);
    // This has to stop the test, since the next line reads through the iterator.
    ASSERT_NE(line, kShortestLines.end()) << command.name;
    Parsed parsed = Parse(line->second);
    EXPECT_EQ(parsed.line.action, command.action) << command.name << ": " << parsed.err;
    // Pointers are compared, so the lookup must return the very entry of the table and not an
    // equal copy, and the table must stay in the same place between calls.
    EXPECT_EQ(BatchCommandOf(command.action), &command);
    EXPECT_NE(help.find(std::string(command.name)), std::string::npos) << command.name;
    EXPECT_NE(help.find(std::string(command.summary)), std::string::npos) << command.name;
    EXPECT_NE(help.find(std::string(command.usage)), std::string::npos) << command.name;
    // Each command's own help ends with every command's line too.
    std::string own = Parse({command.name.data(), "--help"}).out;
    for (const BatchCommand& other : BatchCommands())
      EXPECT_NE(own.find(std::string(other.usage)), std::string::npos) << command.name;
  }
  // Actions that are not batch commands have no entry, and callers get a null pointer for them.
  EXPECT_EQ(BatchCommandOf(CommandLine::Action::Interactive), nullptr);
  EXPECT_EQ(BatchCommandOf(CommandLine::Action::Exit), nullptr);
}

// Near misses are refused too: a plural, a capital letter and a longer name beginning with a real
// command. Names have to match in full and in the same case.
TEST(BatchCommands, AnUnknownCommandIsRefused) {
  for (const char* unknown : {"reports", "Report", "print", "chart-money"}) {
    Parsed parsed = Parse({unknown, "HOME"});
    EXPECT_EQ(parsed.line.action, CommandLine::Action::Exit) << unknown;
    EXPECT_EQ(parsed.line.exitStatus, kExitUsage) << unknown;
    EXPECT_TRUE(parsed.err.starts_with("coinwick: ")) << parsed.err;
  }
}

// The frame round every command: a data set that is not there is one line naming it on
// standard error, status 1, and nothing on standard output.
TEST(BatchCommands, EachRunsInTheFrameAndSaysItsRefusal) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                 ("coinwick-commands-" + std::to_string(getpid()));
  // The folder is new and stays empty, so HOME cannot be found in it whichever command asks.
  std::filesystem::create_directories(folder);
  for (const BatchCommand& command : BatchCommands()) {
    CommandLine line = Parse(kShortestLines.at(command.name)).line;
    std::ostringstream out, err;
    // The folder is passed with its closing slash. The day is fixed, so the commands do not depend
    // on the clock.
    int status = RunBatchCommand(line, folder.string() + "/", [] { return CalendarDate{1, 12, 2026}; }, out, err);
    EXPECT_EQ(status, kExitCannotReport) << command.name;
    // The same line is expected of each command. The import names a statement file as well, yet
    // the message is about HOME, so the data set is refused first.
    EXPECT_EQ(err.str(), "coinwick: HOME: File Does Not Exist\n") << command.name;
    EXPECT_EQ(out.str(), "") << command.name;
  }
  std::filesystem::remove_all(folder);
}

TEST(CommandLineBinary, HelpListsTheReportModeAndNeedsNoTerminal) {
  Ran ran = RunBinary("--help");
  EXPECT_EQ(ran.status, 0);
  EXPECT_NE(ran.out.find("Usage: coinwick"), std::string::npos);
  EXPECT_NE(ran.out.find("coinwick report NAME DATASET"), std::string::npos);
  EXPECT_EQ(ran.err, "");
  Ran report = RunBinary("report --help");
  EXPECT_EQ(report.status, 0);
  // The options are looked for in the help of the report command itself; the general help only has
  // to show the usage line.
  for (const char* option : {"--from", "--to", "--type", "--reconciled", "--all-reconciled",
                             "--search", "--account", "--printer-codes", "--encoding",
                             "--password-file", "--format"})
    EXPECT_NE(report.out.find(option), std::string::npos) << option;
  EXPECT_NE(ran.out.find("coinwick export journal|csv DATASET"), std::string::npos);
  Ran exports = RunBinary("export --help");
  EXPECT_EQ(exports.status, 0);
  for (const char* option : {"journal", "csv", "--account", "--password-file"})
    EXPECT_NE(exports.out.find(option), std::string::npos) << option;
}

TEST(CommandLineBinary, VersionNamesTheProgram) {
  Ran ran = RunBinary("--version");
  EXPECT_EQ(ran.status, 0);
  EXPECT_EQ(ran.out, "coinwick " + std::string(ProgramVersion()) + "\n");
}

// Help or a version that is lost (a full disk, a closed standard output) is a failure.
TEST(CommandLineBinary, HelpAndVersionThatCannotBeWrittenFail) {
  // Writes to /dev/full fail as on a full disk, and the other redirection closes standard output
  // before the binary starts. Either way the message must still get out on standard error, and the
  // status must not be 0, or a script would take the lost text for a success.
  for (const char* args : {"--help", "--version", "report --help"})
    for (const char* output : {">/dev/full", ">&-"}) {
      Ran ran = RunBinary(args, output);
      EXPECT_EQ(ran.status, 1) << args << " " << output;
      EXPECT_EQ(ran.err, "coinwick: cannot write to standard output\n") << args << " " << output;
    }
}

TEST(CommandLineBinary, AnUnknownOptionIsOneLineAndStatusTwo) {
  Ran ran = RunBinary("--colour");
  EXPECT_EQ(ran.status, 2);
  EXPECT_EQ(ran.out, "");
  // One newline, at the end: the message is a single line. The search for the option after it also
  // makes sure that there is a message at all.
  EXPECT_EQ(ran.err.find('\n'), ran.err.size() - 1) << ran.err;
  EXPECT_NE(ran.err.find("--colour"), std::string::npos) << ran.err;
}

TEST(CommandLineBinary, AMissingDataSetIsOneLineAndStatusOne) {
  // The command runs in an empty folder of its own, so the data set cannot be there by chance.
  Ran ran = RunBinary("report summary NOSUCH");
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.out, "");
  EXPECT_EQ(ran.err, "coinwick: NOSUCH: File Does Not Exist\n");
}

TEST(CommandLineBinary, AReportGoesToStandardOutputAndChangesNoFile) {
  // The data set is built with the program's own writing code inside the session's folder, and the
  // real binary is then started in that folder to read it.
  Session session;
  Program& program = session.program;
  DataSet& data = program.data;
  data.YearStartMonth = 4;
  data.YearStartYear = 26;
  data.Year = DeriveFinancialYear(4, 26);
  data.LastUpdateDate = "010426";
  data.AccountCount = 2;
  data.Accounts[1] = {"11-22-33", "Household", "HO", 0, 0, 100, 100, 0, 0};
  data.Accounts[2] = {"44-55-66", "Savings", "SV", 0, 0, 0, -0.5, 0, 0};
  data.TypeCount = 1;
  data.Types[1] = {"FOOD", "Food"};
  ASSERT_TRUE(CreateLedgerFiles(program, "HOME"));
  ASSERT_TRUE(WriteAccountsFile(program, "HOME.CW", data.LastUpdateDate));
  // The ledger files are closed before the binary opens them, so that it finds them complete and
  // no longer held by the test.
  CloseLedgerFiles(program);
  // Compared after the report and again after the exports, so a change made by one of these runs
  // would show.
  std::string before = session.ReadFile("HOME.CW");

  // The name is typed in small letters but the files are called HOME, so the run finds them only
  // if the name is put in capitals.
  Ran ran = RunBinaryIn(session.dir(), "report summary home");
  EXPECT_EQ(ran.status, 0) << ran.err;
  EXPECT_EQ(ran.err, "");
  // Balances are shown without a sign and marked CR or DR: -0.50 is printed as 0.50DR. The total
  // takes the sign into account, 100.00 less 0.50 giving 99.50CR.
  EXPECT_EQ(
      ran.out,
      std::string(21, ' ') + "Account Summary Produced On " + kRunDay + "\r\n\r\n" +
          std::string(11, ' ') + "Account Name         Code Account Number           Balance\r\n" +
          std::string(11, ' ') + std::string(58, '-') + "\r\n" + std::string(11, ' ') +
          "Household             HO  11-22-33                100.00CR\r\n" + std::string(11, ' ') +
          "Savings               SV  44-55-66                  0.50DR\r\n" + std::string(11, ' ') +
          std::string(58, '-') + "\r\n" + std::string(11, ' ') + "Total" + std::string(41, ' ') +
          "     99.50CR\r\n");
  EXPECT_EQ(session.ReadFile("HOME.CW"), before);

  // A report that cannot be written must fail in the same way as help and version do, with status
  // 1 and one line, which is left in the file err in the session's folder.
  std::string toFullDisk = "cd '" + session.dir().string() + "' && '" + COINWICK_BINARY +
                          "' report summary HOME >/dev/full 2>err";
  int status = std::system(toFullDisk.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_EQ(session.ReadFile("err"), "coinwick: cannot write to standard output\n");

  // With the option the output is the plain report from above with the page codes before it and a
  // form feed after it. The first literals are split because C is a hex digit and would be read as
  // part of the escape in front of it.
  Ran coded = RunBinaryIn(session.dir(), "report summary HOME --printer-codes");
  EXPECT_EQ(coded.out, std::string("\x1B"
                                   "C"
                                   "\x42"
                                   "\x1B"
                                   "N"
                                   "\x05") +
                           ran.out + "\x0C");

  // The ledger has no entries, so only the heading line is written, and that is still a success.
  Ran exported = RunBinaryIn(session.dir(), "export csv HOME");
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_EQ(exported.out, "Account Code,Account Name,Date,Type,Reconciled,Description,Amount,"
                          "Balance\r\n");
  // The opening balance is dated 31 March 2026, the day before the year starts. It is 0.00
  // although the summary shows Savings at 0.50DR, because the opening balance and the current one
  // are separate values in the account's record.
  Ran journal = RunBinaryIn(session.dir(), "export journal HOME --account SV");
  EXPECT_EQ(journal.status, 0) << journal.err;
  EXPECT_EQ(journal.out,
            "account Assets:SV Savings\naccount Equity:Opening balances\n\n"
            "2026-03-31 * Opening balance\n    Assets:SV Savings  0.00\n"
            "    Equity:Opening balances  0.00\n");
  EXPECT_EQ(RunBinaryIn(session.dir(), "export csv HOME --account XY").err,
            "coinwick: HOME: no account XY\n");
  EXPECT_EQ(session.ReadFile("HOME.CW"), before);
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

// The data set, the account and the default type are put in capitals, but the statement's file
// name is kept exactly, blank included. Giving a debit column leaves the single amount column
// unset.
TEST(CommandLine, AnImportTakesItsDataSetAccountFileAndLayout) {
  Parsed parsed = Parse({"import", "home", "ho", "Bank Statement.csv", "--dry-run", "--default-type",
                         "food", "--date-order", "MDY", "--debit-column", "4", "--reversed-signs"});
  ASSERT_EQ(parsed.line.action, CommandLine::Action::Import) << parsed.err;
  const ImportRequest& r = parsed.line.import;
  EXPECT_EQ(r.dataSet, "HOME");
  EXPECT_EQ(r.account, "HO");
  EXPECT_EQ(r.file, "Bank Statement.csv");
  EXPECT_TRUE(r.dryRun);
  EXPECT_EQ(r.defaultType, "FOOD");
  EXPECT_EQ(r.dateOrder, "MDY");
  EXPECT_EQ(r.debitColumn, 4);
  EXPECT_TRUE(r.signsReversed);
  EXPECT_FALSE(r.amountColumn);
}

TEST(CommandLine, AnImportsMistakesAreStatusTwo) {
  // The first list names its type so that the compiler can deduce the type of the others. The
  // first five rows lack the file, or give an unknown date order, a wrong number of year digits,
  // an account code that is too long and a column out of range. The undo rows put the flag before
  // and after the other option, so the order makes no difference.
  for (std::vector<const char*> args :
       {std::vector<const char*>{"import", "HOME", "HO"},
        {"import", "HOME", "HO", "f.csv", "--date-order", "DDD"},
        {"import", "HOME", "HO", "f.csv", "--year-digits", "3"},
        {"import", "HOME", "HOME", "f.csv"},
        {"import", "HOME", "HO", "f.csv", "--date-column", "99"},
        // An undo reads no statement: a statement's options are a mistake, not left unused.
        {"import", "HOME", "HO", "--undo", "--default-type", "FOOD"},
        {"import", "HOME", "HO", "--undo", "--date-column", "2"},
        {"import", "HOME", "HO", "--reversed-signs", "--undo"},
        {"import", "HOME", "HO", "--undo", "--detect-layout"}}) {
    Parsed parsed = Parse(args);
    EXPECT_EQ(parsed.line.action, CommandLine::Action::Exit) << args.back();
    EXPECT_EQ(parsed.line.exitStatus, kExitUsage) << args.back();
  }
}

}  // namespace
}  // namespace cw::test
