/*
 * Adds up debits and credits per transaction type and prints one row for each type that has
 * either. Totalling and printing are separate: SumIncomeExpenditure reads the ledger into a
 * TypeSums, and WriteIncomeExpenditureSummary only formats what it is given. The sums must
 * therefore come from the same choice and criteria that are in force when they are printed.
 * IncomeExpenditureSummary runs the two in that order and stops early when a check, the form or
 * the destination yields nothing.
 */
#include "reports/income_expenditure_summary.h"

#include <cmath>

#include "console/field_editor.h"
#include "model/type_table.h"
#include "program/program.h"
#include "reports/report_selection_form.h"

namespace cw {
namespace {

constexpr ScreenPaging kPaging{10, 14, 10, 0};
constexpr int kLabelRow = 6, kHeadingsRow = 8, kRulerRow = 9;
constexpr int kLeftColumn = 10, kDescriptionColumn = 16, kDebitColumn = 47, kCreditColumn = 59;
// The totals are one character wider than the sums, so they start one column earlier and the
// decimal points line up.
constexpr int kDebitTotalColumn = 46, kCreditTotalColumn = 58;
constexpr int kRulerWidth = 60;
constexpr std::string_view kSumMask = "########.##", kTotalMask = "#########.##";
constexpr std::string_view kHeadings =
    "Type  Description                         Debit       Credit";
constexpr std::string_view kAllAccountsLabel = "All Accounts";

std::string AccountLabel(const Program& program, int choice) {
  if (IsAllAccounts(program, choice)) return std::string(kAllAccountsLabel);
  const Account& account = program.data.Accounts[choice];
  return TrimText(account.name) + " A/No: " + TrimText(account.number);
}

void AddEntry(const DataSet& data, const LedgerEntryView& entry, TypeSums& sums) {
  int slot = FindType(data, entry.type);
  // An entry whose type is not in the table adds to neither side, so it is missing from the
  // printed totals too.
  if (slot >= kTypeNotFound) return;
  // Debits are summed with their minus sign and turned positive only when printed. A zero amount
  // touches neither sum.
  if (entry.amount < 0) sums.debit[slot] += entry.amount;
  if (entry.amount > 0) sums.credit[slot] += entry.amount;
}

}  // namespace

TypeSums TotalIncomeExpenditure(Program& program, int choice) {
  program.console.ClearWindow(1, kReportTopRow, kScreenColumns, kReportBottomRow);
  program.console.ShowWorkStatus("Calculating Please Wait...");
  return SumIncomeExpenditure(program, choice);
}

TypeSums SumIncomeExpenditure(Program& program, int choice) {
  // A reversed range selects nothing; the criteria stay as they are.
  DateSortKey start = SortKeyOf(program.criteria.StartDate);
  DateSortKey end = SortKeyOf(program.criteria.EndDate);
  TypeSums sums;
  AccountRange accounts = AccountsOfChoice(program, choice);
  for (int a = accounts.first; a <= accounts.last; ++a)
    for (int p = 1; p <= program.data.entryCount[a]; ++p) {
      LedgerEntryView entry = ReadReportEntry(program, a, p);
      DateSortKey key = SortKeyOf(entry.date);
      // Both end days count, and an entry must also pass the criteria's type and mark.
      if (key >= start && key <= end && MatchesTypeAndMark(program.criteria, entry))
        AddEntry(program.data, entry, sums);
    }
  return sums;
}

void WriteIncomeExpenditureSummary(ReportWriter& writer, int choice, const TypeSums& sums) {
  Program& program = writer.program();
  const DataSet& data = program.data;
  PrintReportHeading(writer, std::string(kIncomeSummaryName) + " From " +
                                 DateText(program.criteria.StartDate) + " To " +
                                 DateText(program.criteria.EndDate));
  writer.Place(kLabelRow, ReportLine().At(kLeftColumn, AccountLabel(program, choice)));
  writer.Place(kHeadingsRow, ReportLine().At(kLeftColumn, kHeadings));
  writer.Place(kRulerRow, ReportLine::Ruler(kLeftColumn, kRulerWidth));
  writer.Columns({{"Type", kLeftColumn},
                  {"Description", kDescriptionColumn},
                  {"Debit", kDebitColumn, kSumMask},
                  {"Credit", kCreditColumn, kSumMask}});
  double debitTotal = 0, creditTotal = 0;
  for (int t = 1; t <= data.TypeCount; ++t) {
    // Debits and credits are kept apart, so a type with 30.00 of each still gets its row instead
    // of cancelling to nothing; a type with neither is dropped.
    if (sums.debit[t] == 0 && sums.credit[t] == 0) continue;
    debitTotal += std::fabs(sums.debit[t]);
    creditTotal += sums.credit[t];
    const TransactionType& type = data.Types[t];
    if (!writer.Body(ReportLine()
                         .At(kLeftColumn, writer.PoundText(type.code))
                         .At(kDescriptionColumn, writer.PoundText(type.description))
                         .Amount(kDebitColumn, std::fabs(sums.debit[t]), kSumMask)
                         .Amount(kCreditColumn, sums.credit[t], kSumMask)))
      return;
  }
  // When Body returns false the report ends at once, without the totals.
  if (!writer.Body(ReportLine::Ruler(kLeftColumn, kRulerWidth))) return;
  writer.Trailer(ReportLine()
                     .At(kLeftColumn, "Totals")
                     .Amount(kDebitTotalColumn, debitTotal, kTotalMask)
                     .Amount(kCreditTotalColumn, creditTotal, kTotalMask));
  writer.EndPage();
}

void IncomeExpenditureSummary(Program& program) {
  if (!StartReport(program, kIncomeSummaryName, kIncomeSummaryNeeds)) return;
  int choice = ReportSelectionForm(program, false);
  if (choice == kReportCancelled) return;
  // Totalled before the destination is opened, so the writing step needs no further reading of
  // entries.
  TypeSums sums = TotalIncomeExpenditure(program, choice);
  std::optional<ReportWriter> writer = OpenReport(program, kPaging);
  if (!writer) return;
  WriteWholeReport(*writer,
                   [&](ReportWriter& w) { WriteIncomeExpenditureSummary(w, choice, sums); });
}

}  // namespace cw
