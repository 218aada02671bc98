/*
 * Hands the heap sort each slot's type code in upper case, so letter case cannot affect the order.
 */
#include "budget/budget_sort.h"

#include <span>

#include "console/text_fit.h"
#include "model/heap_sort.h"

namespace cw {

void SortBudgetLines(DataSet& data, int count) {
  HeapSortOrder(std::span<int>(data.BudgetOrder), count,
                [&](int slot) { return UpperText(data.Budget[slot].typeCode); });
}

}  // namespace cw
