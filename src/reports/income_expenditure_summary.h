// The income/expenditure summary: the selected entries' debits and credits totalled per
// transaction type over the date range, for one account or all of them.
#pragma once
#include <array>

#include "model/data_set.h"
#include "reports/report_run.h"

namespace cw {

inline constexpr ReportNeeds kIncomeSummaryNeeds[] = {ReportNeeds::Accounts, ReportNeeds::Types};
inline constexpr std::string_view kIncomeSummaryName = "Income/Expenditure Summary";

// Per type slot: the sum of the debits (zero or below) and of the credits.
struct TypeSums {
  std::array<double, kMaxTypes + 1> debit{};
  std::array<double, kMaxTypes + 1> credit{};
};

// Reports "6": the checks, the form, the totalling, then the destination and the report.
void IncomeExpenditureSummary(Program& program);
// Reads each account of the choice once, under "Calculating Please Wait...".
TypeSums TotalIncomeExpenditure(Program& program, int choice);
// The same reading without a word on the screen.
TypeSums SumIncomeExpenditure(Program& program, int choice);
void WriteIncomeExpenditureSummary(ReportWriter& writer, int choice, const TypeSums& sums);

}  // namespace cw
