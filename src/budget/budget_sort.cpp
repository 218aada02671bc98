#include "budget/budget_sort.h"

#include <span>

#include "model/heap_sort.h"

namespace cw {

void SortBudgetLines(DataSet& data, int count) {
  HeapSortOrder(std::span<int>(data.BudgetOrder), count,
                [&](int slot) -> const std::string& { return data.Budget[slot].typeCode; });
}

}  // namespace cw
