// Typing or amending one regular transaction in its list row, field by field.
#pragma once
#include <string>
#include <string_view>

#include "model/data_set.h"

namespace cw {

struct Program;

// " (HO), (SV)": every account's code in account order, shown while from and to are typed.
std::string AccountCodeHint(const DataSet& data);

// Edits the definition at display position `position` (a free one past RegularCount) in
// screenRow; the start date begins with startKey (F1 or a digit). 1 when stored, 0 when
// abandoned with Esc, leaving the definition as it was.
int EditRegularTransaction(Program& program, int column, int screenRow, int position,
                           std::string_view statusText, std::string_view accountCodeHint,
                           int startKey);

}  // namespace cw
