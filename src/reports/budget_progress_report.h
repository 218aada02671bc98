// The budget progress report: month by month, each budget line's figure against the debits
// actually recorded for its type and account, with the differences and the totals.
#pragma once
#include <functional>
#include <string>

#include "model/data_set.h"
#include "reports/report_run.h"
#include "reports/report_selection_form.h"

namespace cw {

inline constexpr ReportNeeds kBudgetProgressNeeds[] = {ReportNeeds::Accounts, ReportNeeds::Types,
                                                       ReportNeeds::Budget};
inline constexpr std::string_view kBudgetProgressName = "Budget Progress Report";

// Reports "7": the checks, the form, the destination and the report.
void BudgetProgressReport(Program& program);
// Every account of the choice is read once per month of the range.
void WriteBudgetProgressReport(ReportWriter& writer, int choice);

// The figures the report is made of, for whatever else shows them.

// The months of the range: only the month numbers and the start year count.
struct MonthRange {
  int month;
  int year;
  int count;
};
MonthRange ProgressMonths(const ReportCriteria& criteria);
// "**" for all accounts, else the account's code.
std::string ProgressAccountLabel(const Program& program, int choice);
// A line applies to an account when its code is "**" or the account's code cut to its length.
bool LineAppliesTo(const BudgetLine& line, const Account& account);
// The name and budget figure of a line in calendar month `month`: a line for all accounts is
// shared out equally when one account is reported.
struct LineFigures {
  std::string name;
  double budget;
};
LineFigures BudgetLineFigures(const DataSet& data, AccountRange accounts, const BudgetLine& line,
                              int month);
// Whether the report lists the line for the account label and the criteria's type.
bool LineProduced(const ReportCriteria& criteria, const BudgetLine& line, std::string_view label);
// Each debit in the range's months that the criteria's type and mark select, with the month's
// place in the range (from 0); every account of the range is read once.
void ForEachRangeDebit(
    Program& program, const ReportCriteria& criteria, AccountRange accounts, MonthRange range,
    const std::function<void(int month, int account, const LedgerEntryView&)>& debit);

}  // namespace cw
