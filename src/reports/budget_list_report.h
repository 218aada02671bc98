// The list of the budget: each line's twelve monthly amounts and its total, and the
// column and grand totals.
#pragma once
#include "reports/report_run.h"

namespace cw {

inline constexpr ReportNeeds kBudgetListNeeds[] = {ReportNeeds::Accounts, ReportNeeds::Types};
inline constexpr std::string_view kBudgetListName = "List Budget";

// Reports "3": the checks, the destination and the report.
void ListBudget(Program& program);
void WriteBudgetList(ReportWriter& writer);

}  // namespace cw
