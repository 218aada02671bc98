/*
 * Numbers both order lists 0, 1, 2 and so on.
 */
#include "store/data_set.h"

#include <numeric>

namespace cw {

void DataSet::ResetOrders() {
  std::iota(RegularOrder.begin(), RegularOrder.end(), 0);
  std::iota(BudgetOrder.begin(), BudgetOrder.end(), 0);
}

}  // namespace cw
