// The account summary: every account's name, code, number and current balance as CR or DR,
// and the total of them all.
#pragma once
#include "reports/report_run.h"

namespace cw {

inline constexpr ReportNeeds kAccountSummaryNeeds[] = {ReportNeeds::Accounts, ReportNeeds::Types};
inline constexpr std::string_view kAccountSummaryName = "Account Summary";

// Reports "4": the checks, the destination and the report.
void AccountSummary(Program& program);
void WriteAccountSummary(ReportWriter& writer);

}  // namespace cw
