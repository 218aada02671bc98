#include "budget/add_amend_budget.h"

#include <algorithm>
#include <string>

#include "budget/budget_line_entry.h"
#include "budget/budget_rows.h"
#include "budget/budget_sort.h"
#include "budget/budget_totals.h"
#include "console/field_editor.h"
#include "console/help_window.h"
#include "console/list_screen.h"
#include "dataset/open_close.h"
#include "dataset/screen_header.h"
#include "program/program.h"

namespace cw {
namespace {

constexpr int kBoxColumn = 2, kBoxWidth = 77;
constexpr int kMonthHeadingLetters = 3;

// "Type Acc", each month's first three letters from the start month over the right of its
// amounts, then "Totals".
std::string BudgetHeadings(int yearStartMonth) {
  std::string headings = "Type Acc ";
  for (int k = 1; k <= kBudgetMonths; ++k) {
    std::string_view name = MonthName(FinancialMonth(yearStartMonth, k));
    headings += " " + std::string(name.substr(0, kMonthHeadingLetters)) + " ";
  }
  return headings + "Totals";
}

// The headings do not take part in clearing or scrolling the body.
constexpr ListFrameLayout kBudgetBody{kBoxColumn, kBoxWidth, "", kBudgetCells};

// The end position: the empty line after the budget, while there is room for one.
int EndPosition(const DataSet& data) { return std::min(data.BudgetCount + 1, kMaxBudgetLines); }

const BudgetLine& AtPosition(const DataSet& data, int position) {
  return data.Budget[data.BudgetOrder[position]];
}

// The line is emptied and its slot goes to the end position, after the lines in use.
void RemoveBudgetLine(DataSet& data, int position) {
  int end = EndPosition(data);
  int slot = data.BudgetOrder[position];
  data.Budget[slot] = {};
  for (int p = position; p < end; ++p) data.BudgetOrder[p] = data.BudgetOrder[p + 1];
  data.BudgetOrder[end] = slot;
  --data.BudgetCount;
}

const HelpLine kBudgetHelp[] = {
    {"a character", "Type A Type Code: A New Line Or Amend"},
    {"F1", "Amend The Line"},
    {"Enter", "Next Field, Or Down One Line"},
    {"Esc", "In A Line: Leave It As It Was"},
    {"Up, Down", "Move One Entry"},
    {"PgUp, PgDn", "Move One Page"},
    {"Home, End", "First Entry, Empty Row After The Last"},
    {"F10", "Delete The Line (Y/N)"},
    {"Esc", "Finish, Then The Totals"},
    kHelpKeyLine,
};

class BudgetList : public ListScreen {
 public:
  BudgetList(Program& program, const ListFrameLayout& layout)
      : ListScreen(program.console, layout),
        program_(program),
        data_(program.data),
        accountHint_(BudgetAccountHint(program.data)) {}

  int Last() const override { return EndPosition(data_); }
  void DrawRow(int index, int row, Attr attr) override {
    DrawBudgetRow(program_, index, row, attr);
  }
  std::string CursorText() const override { return AtPosition(data_, cursor.index).typeCode; }

  HelpTable HelpKeys() const override { return kBudgetHelp; }
  bool StartsEdit(int key) const override {
    return key == KeyCode::F1 || key == 127 || IsTextCharacter(key);
  }
  int EditAtCursor(int key) override;

  bool InUseAtCursor() const override { return !AtPosition(data_, cursor.index).typeCode.empty(); }
  void RemoveAtCursor() override {
    RemoveBudgetLine(data_, cursor.index);
    SaveOpenDataSet(program_);
  }

  void ShowPage(ListPage, int) override {
    RedrawBudgetPage(program_, cursor.Top(), cursor.Top() + kListPageRows - 1);
  }
  void ShowScroll(ListMove move) override {
    if (move == ListMove::ScrolledUp)
      ScrollBudgetUp(program_, cursor.index);
    else
      ScrollBudgetDown(program_, cursor.index);
  }

 private:
  Program& program_;
  DataSet& data_;
  std::string accountHint_;
};

// A new line is counted once stored, and a stored line saved before the next key; a
// character that started the edit then moves the cursor on, as Down does.
int BudgetList::EditAtCursor(int key) {
  int slot = data_.BudgetOrder[cursor.index];
  int result = BudgetLineEntry(program_, slot, cursor.row, key, kListHint, accountHint_);
  if (result == 0) {
    DrawNormalRow(cursor.index, cursor.row);
  } else {
    if (cursor.index == data_.BudgetCount + 1) ++data_.BudgetCount;
    SaveOpenDataSet(program_);
  }
  return key == KeyCode::F1 ? key : KeyCode::Down;
}

}  // namespace

void RedrawBudgetPage(Program& program, int first, int last) {
  ClearListBody(program.console, kBudgetBody);
  last = std::min(last, program.data.BudgetCount);
  for (int p = first; p <= last; ++p) DrawBudgetRow(program, p, p - first + kListTopRow);
}

void ScrollBudgetUp(Program& program, int position) {
  ScrollListUp(program.console, kBudgetBody);
  DrawBudgetRow(program, position, kListBottomRow);
}

void ScrollBudgetDown(Program& program, int position) {
  ScrollListDown(program.console, kBudgetBody);
  DrawBudgetRow(program, position, kListTopRow);
}

void AddAmendBudget(Program& program) {
  Console& console = program.console;
  DataSet& data = program.data;
  DrawScreenHeader(program, "Add/Amend Budget");
  if (!AccountsAndTypesSetUp(program)) return;
  // The empty line edits a free slot: it must start blank.
  if (data.BudgetCount < kMaxBudgetLines) data.Budget[data.BudgetOrder[data.BudgetCount + 1]] = {};
  std::string headings = BudgetHeadings(data.YearStartMonth);
  BudgetList list(program, {kBoxColumn, kBoxWidth, headings, kBudgetCells});
  RunListScreen(list);
  if (data.BudgetCount > 1) {
    console.ShowWorkStatus("Sorting... Please Wait");
    SortBudgetLines(data, data.BudgetCount);
  }
  ShowBudgetTotals(program);
}

}  // namespace cw
