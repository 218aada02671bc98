#include "budget/add_amend_budget.h"

#include <algorithm>
#include <array>
#include <string>

#include "budget/budget_line_entry.h"
#include "budget/budget_rows.h"
#include "budget/budget_sort.h"
#include "budget/budget_totals.h"
#include "console/field_editor.h"
#include "console/list_frame.h"
#include "store/program.h"

namespace cw {
namespace {

constexpr std::string_view kHint = "[PgDn] Move Down Page, [PgUp] Move Up Page, [Esc] To Finish";
constexpr int kBoxColumn = 2, kBoxWidth = 77;
constexpr int kMonthHeadingLetters = 3;

constexpr std::array<int, kBudgetMonths + 2> BudgetDividers() {
  std::array<int, kBudgetMonths + 2> dividers{7, 11};
  for (int month = 1; month <= kBudgetMonths; ++month)
    dividers[month + 1] = BudgetMonthColumn(month) + kBudgetAmountWidth;
  return dividers;
}

constexpr std::array<ListColumn, kBudgetMonths + 3> BudgetColumns() {
  std::array<ListColumn, kBudgetMonths + 3> columns{};
  columns[0] = {kBudgetTypeColumn, kBudgetTypeColumn + kBudgetTypeWidth - 1};
  columns[1] = {kBudgetAccountColumn, kBudgetAccountColumn + kBudgetAccountWidth};
  for (int month = 1; month <= kBudgetMonths; ++month)
    columns[month + 1] = {BudgetMonthColumn(month),
                          BudgetMonthColumn(month) + kBudgetAmountWidth - 1};
  columns[kBudgetMonths + 2] = {kBudgetTotalColumn, kBudgetTotalColumn + kBudgetTotalWidth - 1};
  return columns;
}

constexpr auto kBudgetDividers = BudgetDividers();
constexpr auto kBudgetColumns = BudgetColumns();

// "Type Acc", then each month's first three letters from the start month over the right of
// its amounts, then "Totals".
std::string BudgetHeadings(int yearStartMonth) {
  std::string headings = "Type Acc ";
  for (int k = 1; k <= kBudgetMonths; ++k) {
    std::string_view name = MonthName(FinancialMonth(yearStartMonth, k));
    headings += " " + std::string(name.substr(0, kMonthHeadingLetters)) + " ";
  }
  return headings + "Totals";
}

ListFrameLayout BudgetLayout(std::string_view headings) {
  return {kBoxColumn, kBoxWidth, kBudgetTypeColumn, headings, kBudgetDividers, kBudgetColumns};
}

// The end position: the empty line after the budget, while there is room for one.
int EndPosition(const DataSet& data) { return std::min(data.BudgetCount + 1, kMaxBudgetLines); }

struct BudgetScreen {
  Program& program;
  DataSet& data;
  std::string accountHint;
  ListCursor cursor;
};

void ShowMove(BudgetScreen& s, ListMove move) {
  const ListCursor& c = s.cursor;
  switch (move) {
    case ListMove::ScrolledUp:
      ScrollBudgetUp(s.program, c.index);
      break;
    case ListMove::ScrolledDown:
      ScrollBudgetDown(s.program, c.index);
      break;
    case ListMove::Paged:
      RedrawBudgetPage(s.program, c.Top(), c.Top() + kListPageRows - 1);
      break;
    case ListMove::None:
    case ListMove::Moved:
      break;
  }
}

// F1 or a character on the cursor's line; returns the key the rest of the pass acts on.
int EditAtCursor(BudgetScreen& s, int key) {
  int slot = s.data.BudgetOrder[s.cursor.index];
  int result = BudgetLineEntry(s.program, slot, s.cursor.row, key, kHint, s.accountHint);
  s.program.console.ShowStatus(kHint);
  if (result == 0)
    DrawBudgetRow(s.program, s.cursor.index, s.cursor.row);
  else if (s.cursor.index == s.data.BudgetCount + 1)
    ++s.data.BudgetCount;
  return key == KeyCode::F1 ? key : KeyCode::Down;
}

// The line is emptied and its slot goes after the lines in use.
void RemoveBudgetLine(DataSet& data, int position, int end) {
  int slot = data.BudgetOrder[position];
  data.Budget[slot] = {};
  for (int p = position; p < end; ++p) data.BudgetOrder[p] = data.BudgetOrder[p + 1];
  data.BudgetOrder[end] = slot;
  --data.BudgetCount;
}

void DeleteAtCursor(BudgetScreen& s) {
  Console& console = s.program.console;
  Attr blinking =
      MakeAttr({console.colours.NormalForeground + 16, console.colours.NormalBackground});
  DrawBudgetRow(s.program, s.cursor.index, s.cursor.row, blinking);
  console.ShowStatus("Please Confirm To Delete Entry (Y/N)?");
  if (console.ReadChoiceKey('Y', 'N') == "Y") {
    RemoveBudgetLine(s.data, s.cursor.index, EndPosition(s.data));
    ShowMove(s, s.cursor.AfterDelete(EndPosition(s.data)));
  } else {
    DrawBudgetRow(s.program, s.cursor.index, s.cursor.row);
  }
  console.ShowStatus(kHint);
}

void ActOnKey(BudgetScreen& s, int key) {
  ListCursor& cursor = s.cursor;
  int end = EndPosition(s.data);
  switch (key) {
    case KeyCode::Down:
      ShowMove(s, cursor.Down(end));
      break;
    case KeyCode::Up:
      ShowMove(s, cursor.Up());
      break;
    case KeyCode::PgUp:
      ShowMove(s, cursor.PageUp(end));
      break;
    case KeyCode::PgDn:
      ShowMove(s, cursor.PageDown(end));
      break;
    case KeyCode::Home:
      ShowMove(s, cursor.Home());
      break;
    case KeyCode::End:
      ShowMove(s, cursor.End(end));
      break;
    case KeyCode::F10:
      if (end > 1 && !s.data.Budget[s.data.BudgetOrder[cursor.index]].typeCode.empty())
        DeleteAtCursor(s);
      break;
    default:
      break;
  }
}

bool StartsBudgetEdit(int key) { return key == KeyCode::F1 || (key >= 32 && key <= 127); }

void LeaveBudget(Program& program) {
  if (program.data.BudgetCount > 1) {
    program.console.ShowStatus("Sorting... Please Wait");
    SortBudgetLines(program.data, program.data.BudgetCount);
  }
  ShowBudgetTotals(program);
}

}  // namespace

void RedrawBudgetPage(Program& program, int first, int last) {
  ClearListBody(program.console, BudgetLayout(""));
  last = std::min(last, program.data.BudgetCount);
  for (int p = first; p <= last; ++p) DrawBudgetRow(program, p, p - first + kListTopRow);
}

void ScrollBudgetUp(Program& program, int position) {
  ScrollListUp(program.console, BudgetLayout(""));
  DrawBudgetRow(program, position, kListBottomRow);
}

void ScrollBudgetDown(Program& program, int position) {
  ScrollListDown(program.console, BudgetLayout(""));
  DrawBudgetRow(program, position, kListTopRow);
}

void AddAmendBudget(Program& program) {
  Console& console = program.console;
  DataSet& data = program.data;
  DrawScreenHeader(program, "Add/Amend Budget");
  if (data.AccountCount == 0) return console.PressSpaceToContinue("No Accounts Set Up");
  if (data.TypeCount == 0)
    return console.PressSpaceToContinue("No Transaction Types Have Been Set Up");
  // The empty line edits a free slot: it must start blank.
  if (data.BudgetCount < kMaxBudgetLines) data.Budget[data.BudgetOrder[data.BudgetCount + 1]] = {};
  console.ShowStatus(kHint);
  BudgetScreen s{program, data, BudgetAccountHint(data), {}};
  DrawListFrame(console, BudgetLayout(BudgetHeadings(data.YearStartMonth)));
  RedrawBudgetPage(program, 1, kListPageRows);
  for (;;) {
    const BudgetLine& line = data.Budget[data.BudgetOrder[s.cursor.index]];
    int key = ShowFieldAndReadKey(console, kBudgetTypeColumn, s.cursor.row, kBudgetTypeWidth,
                                  line.typeCode);
    if (key == KeyCode::Esc) return LeaveBudget(program);
    if (StartsBudgetEdit(key)) key = EditAtCursor(s, key);
    ActOnKey(s, key);
  }
}

}  // namespace cw
