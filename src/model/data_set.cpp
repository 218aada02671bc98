/*
 * Keeps budget sums within single precision, resets the display orders to slot order and finds
 * accounts by scanning the used slots from 1.
 */
#include "model/data_set.h"

#include <limits>
#include <numeric>

#include "text/case_rule.h"

namespace cw {

float AddToSingleSum(float sum, double amount) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  double total = static_cast<double>(sum) + amount;
  // Compared while still a double, because narrowing an out-of-range value to float is undefined.
  if (total > kLargest) return std::numeric_limits<float>::infinity();
  if (total < -kLargest) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(total);
}

void DataSet::ResetOrders() {
  std::iota(RegularOrder.begin(), RegularOrder.end(), 0);
  std::iota(BudgetOrder.begin(), BudgetOrder.end(), 0);
}

int FindAccount(const DataSet& data, std::string_view code) {
  for (int slot = 1; slot <= data.AccountCount; ++slot)
    if (SameCode(data.Accounts[slot].code, code)) return slot;
  return 0;
}

int LastAccountStartingWith(const DataSet& data, std::string_view prefix) {
  // The scan does not stop at a match: hits in slots 1 and 3 give 3.
  int found = 0;
  for (int slot = 1; slot <= data.AccountCount; ++slot)
    if (CodeStartsWith(data.Accounts[slot].code, prefix)) found = slot;
  return found;
}

}  // namespace cw
