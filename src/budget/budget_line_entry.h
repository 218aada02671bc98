// Typing or amending one budget line in its list row: type, account, twelve amounts.
#pragma once
#include <string>
#include <string_view>

#include "model/data_set.h"

namespace cw {

struct Program;

// "(**), (BK), (CA)": the codes a budget line may name, shown while its account is typed.
std::string BudgetAccountHint(const DataSet& data);

// Edits the line in `slot` on screen row `row`, the type code starting with firstKey (F1
// or a character). 1 when the line was stored, 0 when Esc abandoned it unchanged.
int BudgetLineEntry(Program& program, int slot, int row, int firstKey, std::string_view hint,
                    std::string_view accountHint);

}  // namespace cw
