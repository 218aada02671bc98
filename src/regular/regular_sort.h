// Sorting the regular transactions: only RegularOrder is permuted, by the one heap sort,
// so definitions with equal keys always land alike.
#pragma once

namespace cw {

struct Program;

// Returns the key that ended the prompt: Esc, or "1", "2", "3" for start date, type,
// description.
int SortRegulars(Program& program);

}  // namespace cw
