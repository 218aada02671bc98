/*
 * Sorts the budget index on upper-cased type codes, so codes differing only in case sort as
 * equals.
 */
#include "budget/budget_sort.h"

#include <span>

#include "model/heap_sort.h"
#include "text/case_rule.h"

namespace cw {

void SortBudgetLines(DataSet& data, int count) {
  HeapSortOrder(std::span<int>(data.BudgetOrder), count,
                [&](int slot) { return UpperCodePage(data.Budget[slot].typeCode); });
}

}  // namespace cw
