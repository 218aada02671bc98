// The manual transactions report: each chosen account's selected entries with the balance
// brought forward, debit and credit columns, a running balance and the totals.
#pragma once
#include "reports/report_run.h"

namespace cw {

inline constexpr std::string_view kManualTransactionsName = "Manual Transactions Report";
inline constexpr ReportNeeds kManualTransactionsNeeds[] = {ReportNeeds::Accounts,
                                                            ReportNeeds::Types};

// Reports "5": the form, the destination and the report.
void ManualTransactionsReport(Program& program);

// The report itself to a writer, for an account choice of ReportSelectionForm and the
// criteria as they stand (a reversed range is put right in them first). newPage: a form feed
// after every account on paper.
void WriteManualTransactionsReport(ReportWriter& writer, int choice, bool newPage);

}  // namespace cw
