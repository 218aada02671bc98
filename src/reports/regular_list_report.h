// The list of regular transactions in display order, with their debit and credit totals.
#pragma once
#include "reports/report_run.h"

namespace cw {

inline constexpr ReportNeeds kRegularListNeeds[] = {ReportNeeds::Regulars};
inline constexpr std::string_view kRegularListName = "List Regular Transactions";

// Reports "2": the check, the destination and the report.
void ListRegularTransactions(Program& program);
void WriteRegularList(ReportWriter& writer);

}  // namespace cw
