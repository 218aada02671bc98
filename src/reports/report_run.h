// The steps every report run shares: the header and preconditions, the destination
// question and getting the printer ready.
#pragma once
#include <functional>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "reports/report_writer.h"

namespace cw {

struct Program;

enum class ReportNeeds { Accounts, Types, Regulars, Budget };

// DrawScreenHeader(ProgramTitle + " " + name), then the checks in the order given; false
// after the message of the first that fails.
bool StartReport(Program& program, std::string_view name, std::initializer_list<ReportNeeds> needs);
bool StartReport(Program& program, std::string_view name, std::span<const ReportNeeds> needs);

// "P" or "S"; cannot be cancelled.
std::string AskPrinterOrScreen(Program& program);
// 32 (Space) or 27 (Esc); "Printing... Please Wait" shows after either.
int ReadyPrinter(Program& program);

// AskPrinterOrScreen, and on paper ReadyPrinter: a writer to the screen with this paging,
// or to the printer; nothing when the user pressed Esc at ReadyPrinter.
std::optional<ReportWriter> OpenReport(Program& program, ScreenPaging paging);

// The report's body to the writer, then its end; a paper report abandoned on the way (Esc
// at the printer's question, or a signal or Esc while the printer kept it waiting) shows
// "Printing Abandoned" and waits for Space.
void WriteWholeReport(ReportWriter& writer, const std::function<void(ReportWriter&)>& write);

// A report without a selection form: StartReport, OpenReport, then its body to the writer.
void RunReport(Program& program, std::string_view name, std::span<const ReportNeeds> needs,
               ScreenPaging paging, const std::function<void(ReportWriter&)>& write);

}  // namespace cw
