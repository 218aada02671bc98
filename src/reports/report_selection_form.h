// The report selection form: the account (or all accounts) and the criteria that the
// manual transactions, income/expenditure and budget progress reports select entries by.
#pragma once
#include <string_view>

#include "calendar/date_field.h"
#include "calendar/dates.h"
#include "model/ledger_entry.h"

namespace cw {

struct Program;
struct ReportCriteria;

inline constexpr int kReportCancelled = 99;

// full shows all six fields, otherwise the first four. Returns 1..AccountCount, AccountCount
// + 1 for all accounts, or kReportCancelled after Esc on the account list (nothing changed).
int ReportSelectionForm(Program& program, bool full);

// The criteria left empty get the form's defaults: the open data set's financial year, both
// kinds of entries, only reconciled entries in the running balance.
void FillCriteriaDefaults(Program& program);

// What the form's date fields take: dates inside the open data set's financial year.
DateFieldRules CriteriaDateRules(Program& program);

// The accounts a choice stands for.
struct AccountRange {
  int first;
  int last;
};
AccountRange AccountsOfChoice(const Program& program, int choice);
bool IsAllAccounts(const Program& program, int choice);

// TypeCode and ReconciledFilter applied to an entry.
bool MatchesTypeAndMark(const ReportCriteria& criteria, const LedgerEntryView& entry);

}  // namespace cw
