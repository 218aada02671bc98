// Ordering the budget lines by type code: only BudgetOrder is permuted, by the one heap
// sort, so lines with equal codes land as they do in every other sorted list.
#pragma once
#include "model/data_set.h"

namespace cw {

// Positions 1 to count of BudgetOrder, ascending by the lines' type codes.
void SortBudgetLines(DataSet& data, int count);

}  // namespace cw
