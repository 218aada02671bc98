#include "model/data_set.h"

#include <limits>
#include <numeric>

#include "program/program.h"

namespace cw {

float AddToSingleSum(float sum, double amount) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  double total = static_cast<double>(sum) + amount;
  if (total > kLargest) return std::numeric_limits<float>::infinity();
  if (total < -kLargest) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(total);
}

void DataSet::ResetOrders() {
  std::iota(RegularOrder.begin(), RegularOrder.end(), 0);
  std::iota(BudgetOrder.begin(), BudgetOrder.end(), 0);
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
