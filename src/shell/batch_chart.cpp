/*
 * Writes one named chart to the printer service, either as SVG or as text. The text form is drawn
 * on the program's console first, and ScreenRowsIn then reads the picture back from the screen's
 * rows.
 */
#include "shell/batch_chart.h"

#include "charts/chart_picture.h"
#include "charts/chart_screen.h"
#include "charts/chart_svg.h"
#include "program/program.h"
#include "shell/batch_session.h"
#include "text/charsets.h"

namespace cw {
namespace {

constexpr int kPictureTop = 6;

}  // namespace

std::string ScreenRowsIn(const Screen& screen, int first, int last, Charset charset) {
  std::string text;
  for (int row = first; row <= last; ++row) {
    std::string cells = screen.RowText(row);
    // On a blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole row is erased.
    cells.erase(cells.find_last_not_of(' ') + 1);
    for (char ch : cells) {
      std::string shown = Cp437ToCharset(std::string_view(&ch, 1), charset);
      // A "?" from the conversion marks a character the charset lacks, unless the cell really held
      // a question mark.
      text += shown == "?" && ch != '?'
                  ? std::string(1, AsciiStandIn(static_cast<std::uint8_t>(ch)))
                  : shown;
    }
    text += '\n';
  }
  return text;
}

void WriteBatchChart(Program& program, const ReportRequest& request, int choice, Charset charset) {
  if (!StartReport(program, kChartsName, kChartsNeeds)) return;
  const ChartEntry* chart = ChartNamed(request.name);
  if (chart == nullptr) throw BatchFailure{kExitUsage, "no chart " + request.name};
  // The type is the budget chart's own there; for the others it selects as in the form.
  std::string type = program.criteria.TypeCode;
  // Cleared before ReadCharts, after the copy above has saved the type to pass on.
  if (chart->picksType) program.criteria.TypeCode.clear();
  ChartSet charts = ReadCharts(program, choice, chart->picksType ? type : "");
  if (request.format == "svg") {
    program.services.printer(ChartSvg(charts, chart->kind));
    return;
  }
  DrawChart(program.console, charts, chart->kind, false);
  program.services.printer(
      ScreenRowsIn(program.console.screen(), kPictureTop, kScreenRows, charset));
}

}  // namespace cw
