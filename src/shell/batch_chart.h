// Report mode's charts: one chart of the Charts screen as an SVG image or as the terminal's
// picture in the locale's characters.
#pragma once
#include <string>
#include <string_view>

#include "shell/command_line.h"

namespace cw {

struct Program;
class Screen;

// Writes request.name's chart for the account choice to services.printer, a text picture in
// `charset`; the data set is open and the criteria set. A chart whose needs are not met ends
// at the message.
void WriteBatchChart(Program& program, const ReportRequest& request, int choice, Charset charset);

// The screen's rows from `first` to `last`, trailing blanks left out, each ended by a line
// end, in `charset`, with the ASCII stand-ins where it has no such character.
std::string ScreenRowsIn(const Screen& screen, int first, int last, Charset charset);

}  // namespace cw
