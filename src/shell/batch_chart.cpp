#include "shell/batch_chart.h"

#include <langinfo.h>

#include <array>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "charts/chart_picture.h"
#include "charts/chart_screen.h"
#include "charts/chart_svg.h"
#include "console/cp437.h"
#include "program/program.h"

namespace cw {
namespace {

constexpr int kPictureTop = 6;

ChartKind KindNamed(std::string_view name) {
  if (name == "budget") return ChartKind::Budget;
  if (name == "balance") return ChartKind::Balance;
  return ChartKind::Money;
}

// What the locale writes for a code page character: one byte, or none.
std::string InSingleByteLocale(std::uint8_t ch) {
  if (ch >= 32 && ch < 127) return std::string(1, static_cast<char>(ch));
  char bytes[MB_LEN_MAX];
  std::wctomb(nullptr, 0);
  if (ch >= 128 && std::wctomb(bytes, static_cast<wchar_t>(Cp437ToUnicode(ch))) == 1)
    return std::string(1, bytes[0]);
  return std::string(1, AsciiStandIn(ch));
}

}  // namespace

std::string ScreenRowsInLocale(const Screen& screen, int first, int last) {
  std::setlocale(LC_CTYPE, "");
  bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  std::string text;
  for (int row = first; row <= last; ++row) {
    std::string cells = screen.RowText(row);
    cells.erase(cells.find_last_not_of(' ') + 1);
    if (utf8) {
      text += Cp437ToUtf8(cells);
    } else {
      for (char ch : cells) text += InSingleByteLocale(static_cast<std::uint8_t>(ch));
    }
    text += '\n';
  }
  return text;
}

void WriteBatchChart(Program& program, const ReportRequest& request, int choice) {
  if (!StartReport(program, kChartsName, kChartsNeeds)) return;
  ChartKind kind = KindNamed(request.name);
  // The type is the budget chart's own there; for the others it selects as in the form.
  std::string type = program.criteria.TypeCode;
  if (kind == ChartKind::Budget) program.criteria.TypeCode.clear();
  ChartSet charts = ReadCharts(program, choice, kind == ChartKind::Budget ? type : "");
  if (request.format == "svg") {
    program.services.printer(ChartSvg(charts, kind));
    return;
  }
  DrawChart(program.console, charts, kind, false);
  program.services.printer(ScreenRowsInLocale(program.console.screen(), kPictureTop, kScreenRows));
}

}  // namespace cw
