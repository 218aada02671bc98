/*
 * Edits one budget line in place on its list row: type, then account, then the twelve amounts,
 * each step working on a draft held in a shared form. The stored line is replaced in one go after
 * the last amount, so Esc in any field leaves the data as it was. The row on screen may by then
 * show draft values, and the caller has to draw it again when 0 comes back.
 */
#include "budget/budget_line_entry.h"

#include <optional>

#include "budget/budget_rows.h"
#include "console/field_editor.h"
#include "console/number_text.h"
#include "console/text_fit.h"
#include "model/type_table.h"
#include "program/program.h"
#include "text/case_rule.h"

namespace cw {
namespace {

struct LineForm {
  Program& program;
  Console& console;
  int row;
  BudgetLine draft;
};

// One field with Esc allowed, upper-cased; nullopt when cancelled.
std::optional<std::string> EditCode(LineForm& f, ListCell cell, int firstKey,
                                    std::string_view value) {
  std::string text = EditField(f.console, cell.column, f.row, cell.width, "ES", firstKey, value, 0);
  // The cancel mark comes in the text itself, so it is tested before the upper-casing.
  if (IsEditCancelled(text)) return std::nullopt;
  std::string code = UpperCodePage(text);
  f.console.Write(cell.column, f.row, FitText(code, cell.width));
  return code;
}

bool EditType(LineForm& f, int firstKey) {
  // A key that cannot start a value (127) would hand back the empty code at once, for ever.
  if (!StartsFieldEdit(firstKey) && f.draft.typeCode.empty()) firstKey = KeyCode::F1;
  for (;;) {
    auto code = EditCode(f, kBudgetTypeCell, firstKey, f.draft.typeCode);
    if (!code) return false;
    if (!code->empty()) {
      f.draft.typeCode = *code;
      break;
    }
    f.console.Beep();
  }
  // An undefined type is a warning only: the code stays in the draft and the edit goes on.
  if (FindType(f.program.data, f.draft.typeCode) >= kTypeNotFound)
    f.console.PressSpaceToContinue("Warning Type Is Undefined");
  return true;
}

bool IsBudgetAccountCode(const DataSet& data, std::string_view code) {
  return code == kAllAccountsCode || FindAccount(data, code) != 0;
}

bool EditAccount(LineForm& f, std::string_view accountHint) {
  for (;;) {
    f.console.ShowStatus(accountHint);
    auto code = EditCode(f, kBudgetAccountCell, KeyCode::F1, f.draft.accountCode);
    if (!code) return false;
    // Kept even when refused, so the field opens again with the code just typed.
    f.draft.accountCode = *code;
    if (IsBudgetAccountCode(f.program.data, *code)) return true;
    f.console.Beep();
  }
}

bool EditAmounts(LineForm& f) {
  for (int month = 1; month <= kBudgetMonths; ++month) {
    double& amount = f.draft.amounts[month];
    // Month 1 starts at column 12 and month 12 at 67, leaving column 71 blank before the total at
    // 72.
    ListCell cell = BudgetMonthCell(month);
    std::string text = EditField(f.console, cell.column, f.row, cell.width, "EN", KeyCode::F1,
                                 ShortestNumberText(amount), 0);
    if (IsEditCancelled(text)) return false;
    amount = ReadNumberPrefix(text);
  }
  return true;
}

}  // namespace

std::string BudgetAccountHint(const DataSet& data) {
  std::string hint = "(" + std::string(kAllAccountsCode) + "),";
  for (int slot = 1; slot <= data.AccountCount; ++slot)
    hint += " (" + data.Accounts[slot].code + "),";
  // Drops the last comma. The all-accounts code comes first, so there is one to drop even with no
  // accounts, which gives (**).
  hint.pop_back();
  return hint;
}

int BudgetLineEntry(Program& program, int slot, int row, int firstKey, std::string_view hint,
                    std::string_view accountHint) {
  BudgetLine& line = program.data.Budget[slot];
  LineForm f{program, program.console, row, line};
  if (!EditType(f, firstKey)) return 0;
  f.console.ShowStatus(hint);
  if (!EditAccount(f, accountHint)) return 0;
  f.console.ShowStatus(hint);
  if (!EditAmounts(f)) return 0;
  f.console.Write(kBudgetTotalCell.column, row, BudgetTotalText(BudgetLineTotal(f.draft)));
  line = f.draft;
  return 1;
}

}  // namespace cw
