// The chart screen (Reports 8): the account and the selection form as the reports ask them,
// then three charts of the same entries, Left, Right and Tab to change, Esc to leave.
#pragma once
#include <string_view>

#include "reports/report_run.h"

namespace cw {

inline constexpr ReportNeeds kChartsNeeds[] = {ReportNeeds::Accounts, ReportNeeds::Types};
inline constexpr std::string_view kChartsName = "Charts";

void Charts(Program& program);

}  // namespace cw
