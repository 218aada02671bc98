/*
 * Joins the path and name of the open data set into a file stem, and returns its tables, counts,
 * orders, dates and file password to the empty state along with the stem's two parts.
 */
#include "program/program.h"

namespace cw {

std::string OpenDataSetStem(const Program& program) {
  // Nothing is put between the two, so a separator must already be part of them.
  return program.OpenDataPath + program.CurrentFileName;
}

void ResetDataSet(Program& program) {
  DataSet& data = program.data;
  data.Accounts.fill(Account{});
  data.entryCount.fill(0);
  for (auto& lines : data.memo) lines.fill(std::string());
  data.fullWarningGiven.fill(false);
  data.Types.fill(TransactionType{});
  data.Regulars.fill(RegularTransaction{});
  data.Budget.fill(BudgetLine{});
  data.ResetOrders();
  data.AccountCount = data.TypeCount = data.RegularCount = data.BudgetCount = 0;
  data.YearStartMonth = data.YearStartYear = 0;
  data.Year = FinancialYear{};
  data.LastUpdateDate.clear();
  data.LastPostedDate.clear();
  data.PostingTakenBack = false;
  data.FilePassword.clear();
  program.FileOpen = 0;
  program.CurrentFileName.clear();
  program.OpenDataPath.clear();
}

}  // namespace cw
