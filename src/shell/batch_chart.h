// Report mode's charts: one chart of the Charts screen as an SVG image or as the terminal's
// picture in the locale's characters.
#pragma once
#include <string>
#include <string_view>

#include "shell/command_line.h"

namespace cw {

struct Program;
class Screen;

// Writes request.name's chart for the account choice to services.printer; the data set is
// open and the criteria set. A chart whose needs are not met ends at the message.
void WriteBatchChart(Program& program, const ReportRequest& request, int choice);

// The screen's rows from `first` to `last`, trailing blanks left out, each ended by a line end,
// in the locale's character set: UTF-8, or a single-byte set with ASCII stand-ins for what it
// does not hold.
std::string ScreenRowsInLocale(const Screen& screen, int first, int last);

}  // namespace cw
