// A paper report whose printer is not ready or keeps it waiting: one question per report,
// Esc or a signal abandoning it, and what a failed printer command said.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "device/print_command.h"
#include "harness/printer_pipe.h"
#include "harness/session.h"
#include "reports/type_list_report.h"

namespace cw::test {
namespace {

namespace fs = std::filesystem;

const std::string kQuestion = "Printer Not Ready... Retry Or Ignore (R/I)?";
const std::string kAbandoned = "Printing Abandoned... Press Space To Continue";

// Twenty types, a list of some thirty pieces, under the reports' handler.
void TwentyTypes(Session& s) {
  s.program.ActiveHandler = ErrorHandler::Reports;
  s.program.WorkingDate = "050489";
  s.program.data.TypeCount = 20;
  for (int t = 1; t <= 20; ++t) s.program.data.Types[t] = {"T" + std::to_string(t), "Type"};
}

// The list of types sent to the printer: "P", Space at Ready Printer, then the answers
// ('E' for Esc); true when the report returned having read every key.
bool PrintTypes(Session& s, std::string_view answers) {
  s.Type("P").Press(K::Space);
  for (char key : answers) s.Press(Ch(key == 'E' ? KeyCode::Esc : key));
  return s.Run(ListTransactionTypes) && s.KeysLeft() == 0;
}

bool Shown(const Session& s, const std::string& status) {
  const auto& shown = s.ShownStatuses();
  return std::find(shown.begin(), shown.end(), status) != shown.end();
}

void CommandFails(Session& s, const std::string& command,
                  int seconds = kDefaultPrinterTimeoutSeconds) {
  s.program.services.printJob = [command, seconds](std::string_view job) {
    RunPrinterCommand({command, seconds}, job);
  };
}

// A printer that cannot take the report costs one answer per report, whatever its length;
// the next report asks again.
TEST(ReportPrinting, ANotReadyPrinterIsAskedAboutOncePerReport) {
  struct Case {
    const char* printer;
    std::function<void(const fs::path&)> make;
  } printers[] = {
      {"a folder", [](const fs::path& prn) { fs::create_directory(prn); }},
      {"a pipe nobody reads", [](const fs::path& prn) { ASSERT_EQ(mkfifo(prn.c_str(), 0600), 0); }},
      {"a full disk", [](const fs::path& prn) { fs::create_symlink("/dev/full", prn); }},
  };
  struct Answers {
    const char* keys;
    int questions;
  } answers[] = {{"I", 1}, {"RRI", 3}};
  for (const auto& printer : printers) {
    for (const auto& answer : answers) {
      Session s;
      TwentyTypes(s);
      printer.make(s.dir() / "PRN");
      for (int report = 1; report <= 2; ++report)
        EXPECT_TRUE(PrintTypes(s, answer.keys)) << printer.printer << " " << answer.keys;
      EXPECT_EQ(s.Beeps(), 2 * answer.questions) << printer.printer << " " << answer.keys;
    }
  }
}

TEST(ReportPrinting, EscAtTheQuestionAbandonsTheReport) {
  for (bool command : {false, true}) {
    Session s;
    TwentyTypes(s);
    fs::create_directory(s.dir() / "PRN");
    if (command) CommandFails(s, "exit 1");
    EXPECT_TRUE(PrintTypes(s, "E ")) << command;
    EXPECT_TRUE(Shown(s, kQuestion)) << command;
    EXPECT_TRUE(Shown(s, kAbandoned)) << command;
  }
}

// PRN a pipe whose reader never reads: Esc typed while it waits, or a hang-up, ends the job.
TEST(ReportPrinting, APrinterThatKeepsTheReportWaitingIsLeftOnEscOrAHangUp) {
  Session s;
  TwentyTypes(s);
  PrinterPipe pipe(s.dir() / "PRN", PrinterPipe::Reader::NeverReads);
  EXPECT_TRUE(PrintTypes(s, "E "));
  EXPECT_TRUE(Shown(s, kAbandoned));
  EXPECT_FALSE(Shown(s, kQuestion));

  s.Type("P").Press(K::Space).HangUp();
  EXPECT_THROW(s.Run(ListTransactionTypes), ProgramEnding);
  EXPECT_EQ(s.ShownStatuses().back(), kAbandoned);
}

// The first line a failed printer command wrote on standard error, cut to fit, waits for
// Space before the question; so does the time limit's line for a command stopped at it,
// after the command's own line.
TEST(ReportPrinting, WhatAFailedCommandSaidIsShownBeforeTheQuestion) {
  const std::string longLine = "lp: " + std::string(60, 'w');
  const std::string space = "... Press Space To Continue";
  struct Case {
    std::string command;
    int seconds;
    std::string keys;
    std::vector<std::string> shown;
  } cases[] = {
      {"echo 'lp: The printer or class does not exist.' >&2; echo more >&2; exit 1", 30, " I",
       {"lp: The printer or class does not exist." + space}},
      {"echo '" + longLine + "' >&2; exit 1", 30, " I", {longLine.substr(0, 51) + space}},
      {"exit 1", 30, "I", {}},
      {"sleep 3600", 1, " I", {"Printer Did Not Answer In 1 Second" + space}},
      {"echo 'lp: waiting' >&2; sleep 3600", 1, "  I",
       {"lp: waiting" + space, "Printer Did Not Answer In 1 Second" + space}},
  };
  for (const auto& c : cases) {
    Session s;
    TwentyTypes(s);
    CommandFails(s, c.command, c.seconds);
    EXPECT_TRUE(PrintTypes(s, c.keys)) << c.command;
    std::vector<std::string> expected = c.shown;
    if (expected.empty()) expected.push_back("Printing... Please Wait");
    expected.push_back(kQuestion);
    const auto& shown = s.ShownStatuses();
    auto question = std::find(shown.begin(), shown.end(), kQuestion);
    ASSERT_NE(question, shown.end()) << c.command;
    ASSERT_GE(question - shown.begin() + 1, static_cast<long>(expected.size())) << c.command;
    EXPECT_EQ(std::vector<std::string>(question + 1 - static_cast<long>(expected.size()),
                                       question + 1),
              expected)
        << c.command;
  }
}

}  // namespace
}  // namespace cw::test
