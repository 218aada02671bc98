// The list of transaction types: every type's code and description, in table order.
#pragma once
#include "reports/report_run.h"

namespace cw {

inline constexpr ReportNeeds kTypeListNeeds[] = {ReportNeeds::Types};
inline constexpr std::string_view kTypeListName = "List Transaction Types";

// Reports "1": the check, the destination and the report.
void ListTransactionTypes(Program& program);
void WriteTypeList(ReportWriter& writer);

}  // namespace cw
