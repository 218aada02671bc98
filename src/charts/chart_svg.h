// A chart as an SVG image: the bars in proportion to their amounts, the labels and the scale,
// text in UTF-8, for a web page or a mail.
#pragma once
#include <string>

#include "charts/chart_picture.h"

namespace cw {

std::string ChartSvg(const ChartSet& charts, ChartKind kind);

}  // namespace cw
