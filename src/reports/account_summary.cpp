/*
 * Writes a table of accounts, one row for each, closed by a ruler and a total. Rows are placed by
 * number rather than through a flowing body, so the positions of the ruler and the total are
 * worked out from AccountCount. Balances are printed without their sign, and Side supplies CR or
 * DR in its place. AccountSummary passes WriteAccountSummary to RunReport as the step that writes
 * the page.
 */
#include "reports/account_summary.h"

#include <cmath>

#include "model/amount.h"
#include "program/program.h"

namespace cw {
namespace {

constexpr int kNameColumn = 12, kCodeColumn = 34, kNumberColumn = 38, kBalanceColumn = 58;
// Covers columns 12 to 69: the balance fills 58 to 67 and CR or DR the two after it.
constexpr int kRulerWidth = 58;
constexpr int kFirstAccountRow = 8;
constexpr std::string_view kBalanceMask = "#######.##";
constexpr int kSideColumn = kBalanceColumn + static_cast<int>(kBalanceMask.size());
constexpr std::string_view kHeadings = "Account Name         Code Account Number           Balance";

// CR or DR by the sign of the balance as shown: a sum that is a whisker below zero
// (0.30 - 0.10 - 0.20) is 0.00 and so CR.
std::string_view Side(double balance) { return Amount(balance).DebitToThePenny() ? "DR" : "CR"; }

ReportLine AccountLine(const Account& account) {
  return ReportLine()
      .At(kNameColumn, account.name)
      .At(kCodeColumn, account.code)
      .At(kNumberColumn, account.number)
      .Amount(kBalanceColumn, std::fabs(account.balance), kBalanceMask)
      .At(kSideColumn, Side(account.balance));
}

// The stored balances summed as they are and rounded once, by the mask.
ReportLine TotalLine(const DataSet& data) {
  // Accounts are numbered from 1. Balances of -1.50 and 4.00 give 2.50 CR: the sign counts in the
  // sum and is dropped only for printing.
  double total = 0;
  for (int k = 1; k <= data.AccountCount; ++k) total += data.Accounts[k].balance;
  return ReportLine()
      .At(kNameColumn, "Total")
      .Amount(kBalanceColumn, std::fabs(total), kBalanceMask)
      .At(kSideColumn, Side(total))
      .AsRow();
}

}  // namespace

void WriteAccountSummary(ReportWriter& writer) {
  const DataSet& data = writer.program().data;
  PrintReportHeading(writer, kAccountSummaryName);
  writer.Place(6, ReportLine().At(kNameColumn, kHeadings));
  writer.Place(7, ReportLine::Ruler(kNameColumn, kRulerWidth));
  writer.Columns({{"Account Name", kNameColumn},
                  {"Code", kCodeColumn},
                  {"Account Number", kNumberColumn},
                  {"Balance", kBalanceColumn, kBalanceMask},
                  {"CR/DR", kSideColumn}});
  for (int k = 1; k <= data.AccountCount; ++k)
    writer.Place(kFirstAccountRow + k - 1, AccountLine(data.Accounts[k]).AsRow());
  // With five accounts the rows run from 8 to 12, the ruler stands on 13 and the total on 14.
  int rulerRow = kFirstAccountRow + data.AccountCount;
  writer.Place(rulerRow, ReportLine::Ruler(kNameColumn, kRulerWidth));
  writer.Place(rulerRow + 1, TotalLine(data));
  writer.EndPage();
}

void AccountSummary(Program& program) {
  RunReport(program, kAccountSummaryName, kAccountSummaryNeeds, ScreenPaging{},
            WriteAccountSummary);
}

}  // namespace cw
