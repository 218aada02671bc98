/*
 * Adds in double precision before narrowing to float, and resets the order tables so that each
 * position holds its own number.
 */
#include "model/data_set.h"

#include <limits>
#include <numeric>

namespace cw {

float AddToSingleSum(float sum, double amount) {
  constexpr double kLargest = std::numeric_limits<float>::max();
  double total = static_cast<double>(sum) + amount;
  // A NaN total fails both tests and is cast unchanged.
  if (total > kLargest) return std::numeric_limits<float>::infinity();
  if (total < -kLargest) return -std::numeric_limits<float>::infinity();
  return static_cast<float>(total);
}

void DataSet::ResetOrders() {
  std::iota(RegularOrder.begin(), RegularOrder.end(), 0);
  std::iota(BudgetOrder.begin(), BudgetOrder.end(), 0);
}


}  // namespace cw
