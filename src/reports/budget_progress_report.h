// The budget progress report: month by month, each budget line's figure against the debits
// actually recorded for its type and account, with the differences and the totals.
#pragma once
#include "reports/report_run.h"

namespace cw {

inline constexpr ReportNeeds kBudgetProgressNeeds[] = {ReportNeeds::Accounts, ReportNeeds::Types,
                                                       ReportNeeds::Budget};
inline constexpr std::string_view kBudgetProgressName = "Budget Progress Report";

// Reports "7": the checks, the form, the destination and the report.
void BudgetProgressReport(Program& program);
// Every account of the choice is read once per month of the range.
void WriteBudgetProgressReport(ReportWriter& writer, int choice);

}  // namespace cw
