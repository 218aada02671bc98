/*
 * Takes a report from its name to its end: header, checks, destination, body and close.
 * StartReport stops at the first need the data set lacks, OpenReport turns the user's answers into
 * a writer for screen or paper, and WriteWholeReport runs the body and finishes the job. Giving up
 * on paper shows in two ways: an empty optional when Esc is pressed before printing starts, and a
 * PrintingAbandoned exception once it is under way.
 */
#include "reports/report_run.h"

#include "dataset/screen_header.h"
#include "device/printer_sink.h"
#include "program/program.h"

namespace cw {
namespace {

// The message when the data set lacks what a report needs, or nothing.
std::string_view MissingMessage(const DataSet& data, ReportNeeds need) {
  switch (need) {
    case ReportNeeds::Accounts:
      return data.AccountCount > 0 ? "" : "No Accounts Set Up";
    case ReportNeeds::Types:
      return data.TypeCount > 0 ? "" : "No Transaction Types Have Been Set Up";
    case ReportNeeds::Regulars:
      return data.RegularCount > 0 ? "" : "No Regular Transactions Have Been Set Up";
    case ReportNeeds::Budget:
      // Budget leaves the switch for the last return, so the function returns a message or "" on
      // every path.
      break;
  }
  return data.BudgetCount > 0 ? "" : "Budget Has Not Been Set Up";
}

}  // namespace

bool StartReport(Program& program, std::string_view name,
                 std::initializer_list<ReportNeeds> needs) {
  return StartReport(program, name, std::span<const ReportNeeds>(needs.begin(), needs.size()));
}

bool StartReport(Program& program, std::string_view name, std::span<const ReportNeeds> needs) {
  DrawScreenHeader(program, name);
  for (ReportNeeds need : needs) {
    std::string_view message = MissingMessage(program.data, need);
    if (message.empty()) continue;
    program.console.PressSpaceToContinue(message);
    return false;
  }
  return true;
}

std::string AskPrinterOrScreen(Program& program) {
  program.console.ShowStatus("Send To Printer Or Screen (P/S)?");
  std::string answer = program.console.ReadChoiceKey('P', 'S');
  program.console.ShowStatus("");
  return answer;
}

int ReadyPrinter(Program& program) {
  Console& console = program.console;
  console.ShowStatus("Ready Printer And Press Space To Print Or [Esc] To Cancel");
  int key = ReadSpaceOrEsc(program);
  console.ShowWorkStatus("Printing... Please Wait");
  return key;
}

std::optional<ReportWriter> OpenReport(Program& program, ScreenPaging paging) {
  if (AskPrinterOrScreen(program) == "S") return ReportWriter(program, paging);
  if (ReadyPrinter(program) == KeyCode::Esc) return std::nullopt;
  // The paging is not passed on, as paper output has no pauses.
  return ReportWriter(program, MakePrinterSink(program));
}

void WriteWholeReport(ReportWriter& writer, const std::function<void(ReportWriter&)>& write) {
  try {
    write(writer);
    // Finish belongs inside the try: a spooled report first goes to the printer here, so this is
    // where it can be abandoned.
    writer.Finish();
  } catch (const PrintingAbandoned&) {
    writer.program().console.PressSpaceToContinue("Printing Abandoned");
  }
}

void RunReport(Program& program, std::string_view name, std::span<const ReportNeeds> needs,
               ScreenPaging paging, const std::function<void(ReportWriter&)>& write) {
  if (!StartReport(program, name, needs)) return;
  std::optional<ReportWriter> writer = OpenReport(program, paging);
  // Esc at ReadyPrinter leaves no writer, and the run ends without a message.
  if (writer) WriteWholeReport(*writer, write);
}

}  // namespace cw
