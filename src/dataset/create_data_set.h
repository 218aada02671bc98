// Create New File: a new data set, empty or from a template, with its financial year,
// its accounts file and both ledger files; the new set is open afterwards.
#pragma once

namespace cw {

struct Program;

struct TemplateCarry;

// None: abandoned, nothing open. FromTemplate: its regular transactions are still to be
// posted from the year's first day (the date line is the day before it).
enum class Creation { None, Empty, FromTemplate };
Creation CreateDataSet(Program& program);
// 0 when a template's tables were loaded (balances carried forward, no entries), with its
// unreconciled entries when the user asks for them and its kept imports in `carry`; 1 when
// not (Esc, a missing, damaged, busy or interrupted file).
int LoadTemplate(Program& program, TemplateCarry& carry);

}  // namespace cw
