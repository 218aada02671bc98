// A chart as an SVG image: the bars in proportion to their amounts, the labels and the scale,
// text in UTF-8, for a web page or a mail.
#pragma once
#include <string>

#include "charts/chart_picture.h"

namespace cw {

std::string ChartSvg(const ChartSet& charts, ChartKind kind);

// The image being written; each chart's own part of it below its title and range.
class SvgImage;
void MoneyChartImage(SvgImage& svg, const ChartSet& charts);
void BudgetChartImage(SvgImage& svg, const ChartSet& charts);
void BalanceChartImage(SvgImage& svg, const ChartSet& charts);

}  // namespace cw
