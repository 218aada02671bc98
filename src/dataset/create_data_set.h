// Create New File: a new data set, empty or from a template, with its financial year,
// its accounts file and both ledger files; the new set is open afterwards.
#pragma once

namespace cw {

struct Program;

void CreateDataSet(Program& program);
// 0 when a template's tables were loaded (balances carried forward, no entries), 1 when
// not (Esc, a missing or damaged file).
int LoadTemplate(Program& program);

}  // namespace cw
