#include "regular/regular_list.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calendar/date_field.h"
#include "console/list_frame.h"
#include "console/list_rows.h"
#include "console/number_mask.h"
#include "console/text_fit.h"
#include "regular/regular_entry.h"
#include "regular/regular_sort.h"
#include "store/program.h"

namespace cw {
namespace {

constexpr int kDateCellWidth = 8;
constexpr int kRegularDividers[] = {12, 21, 26, 28, 30, 35, 38, 58, 69};
constexpr ListColumn kRegularColumns[] = {{2, 11},  {13, 20}, {22, 25}, {27, 27}, {29, 29},
                                          {31, 34}, {36, 37}, {39, 57}, {59, 68}, {70, 79}};
constexpr ListFrameLayout kRegularLayout{
    1,
    80,
    2,
    "Start Date Exp Date Type F * From To Description         Debit      Credit",
    kRegularDividers,
    kRegularColumns};
constexpr std::string_view kInstructions =
    "[PgDn] Move Down Page, [PgUp] Move Up Page, [Esc] To Finish";

// The highest position the cursor may reach: the empty row after the definitions, while
// there is room for one.
int LastPosition(const DataSet& data) { return std::min(data.RegularCount + 1, kMaxRegulars); }

const RegularTransaction& AtPosition(const DataSet& data, int position) {
  return data.Regulars[data.RegularOrder[position]];
}

std::string AmountCell(double amount) {
  return FormatWithMask(amount, kRegularAmountWidth, kRegularAmountDecimals);
}

// The start-date cell of the cursor: the date, or blanks on an empty row.
std::string StartCell(const DataSet& data, int position) {
  const DateKey& start = AtPosition(data, position).startDate;
  return start.empty() ? std::string(kDateCellWidth, ' ') : DateText(start);
}

int MarkCursorAndReadKey(Program& program, const ListCursor& cursor) {
  Console& console = program.console;
  std::string cell = StartCell(program.data, cursor.index);
  console.PrintHighlighted(kRegularStartColumn, cursor.row, cell);
  int key = console.ReadKey();
  console.Select(ColourRole::Normal);
  console.Write(kRegularStartColumn, cursor.row, cell);
  return key;
}

void ShowMove(Program& program, const ListCursor& cursor, ListMove move) {
  switch (move) {
    case ListMove::ScrolledUp:
      ScrollRegularsDown(program, cursor.index);
      break;
    case ListMove::ScrolledDown:
      ScrollRegularsUp(program, cursor.index);
      break;
    case ListMove::Paged:
      ShowRegularRows(program, cursor.Top(), cursor.Top() + kListPageRows - 1);
      break;
    case ListMove::None:
    case ListMove::Moved:
      break;
  }
}

// F1 or a digit on the cursor's row; returns the key the rest of the pass acts on.
int EditAtCursor(Program& program, const ListCursor& cursor, const std::string& hint, int key) {
  DataSet& data = program.data;
  int next = LastPosition(data);
  int result = EditRegularTransaction(program, kRegularStartColumn, cursor.row, cursor.index,
                                      kInstructions, hint, key);
  program.console.ShowStatus(kInstructions);
  if (result == 0) {
    BlankRegularRow(program.console, cursor.row);
    ShowRegularRow(program, cursor.row, cursor.index);
  } else if (data.RegularCount < kMaxRegulars && next == cursor.index) {
    ++data.RegularCount;
  }
  return key == KeyCode::F1 ? key : KeyCode::Down;
}

// The definition leaves the table; the free index goes after the last definition.
void RemoveRegular(DataSet& data, int position, int next) {
  int index = data.RegularOrder[position];
  data.Regulars[index] = {};
  if (position < next) {
    for (int p = position + 1; p <= next; ++p) data.RegularOrder[p - 1] = data.RegularOrder[p];
    data.RegularOrder[next] = index;
  }
  --data.RegularCount;
}

void DeleteAtCursor(Program& program, ListCursor& cursor) {
  Console& console = program.console;
  Attr blinking = console.AttrOf(ColourRole::Blink);
  ShowRegularRow(program, cursor.row, cursor.index, blinking);
  console.ShowStatus("Please Confirm To Delete Entry (Y/N)?");
  if (console.ReadChoiceKey('Y', 'N') == "Y") {
    RemoveRegular(program.data, cursor.index, LastPosition(program.data));
    ShowMove(program, cursor, cursor.AfterDelete(LastPosition(program.data)));
  } else {
    ShowRegularRow(program, cursor.row, cursor.index);
  }
  console.ShowStatus(kInstructions);
}

// Unless the sort is cancelled the list starts again from the top in its new order.
void SortAndShow(Program& program, ListCursor& cursor) {
  int result = SortRegulars(program);
  program.console.ShowStatus(kInstructions);
  if (result == KeyCode::Esc) return;
  cursor = ListCursor{};
  ShowRegularRows(program, 1, kListPageRows);
}

void ActOnKey(Program& program, ListCursor& cursor, int key) {
  const DataSet& data = program.data;
  int last = LastPosition(data);
  switch (key) {
    case KeyCode::Down:
      ShowMove(program, cursor, cursor.Down(last));
      break;
    case KeyCode::Up:
      ShowMove(program, cursor, cursor.Up());
      break;
    case KeyCode::PgUp:
      ShowMove(program, cursor, cursor.PageUp(last));
      break;
    case KeyCode::PgDn:
      ShowMove(program, cursor, cursor.PageDown(last));
      break;
    case KeyCode::Home:
      ShowMove(program, cursor, cursor.Home());
      break;
    case KeyCode::End:
      ShowMove(program, cursor, cursor.End(last));
      break;
    case KeyCode::F10:
      if (last > 1 && !AtPosition(data, cursor.index).startDate.empty())
        DeleteAtCursor(program, cursor);
      break;
    case KeyCode::F9:
      if (data.RegularCount > 1) SortAndShow(program, cursor);
      break;
    default:
      break;
  }
}

bool IsDigitKey(int key) { return key >= '0' && key <= '9'; }

}  // namespace

void ShowRegularRow(Program& program, int screenRow, int position) {
  ShowRegularRow(program, screenRow, position, program.console.AttrOf(ColourRole::Normal));
}

void ShowRegularRow(Program& program, int screenRow, int position, Attr attr) {
  const DataSet& data = program.data;
  if (position > data.RegularCount) return;
  const RegularTransaction& r = AtPosition(data, position);
  Screen& screen = program.console.screen();
  auto cell = [&](int column, std::string_view text, int width) {
    screen.Write(column, screenRow, FitText(text, width), attr);
  };
  cell(kRegularStartColumn, DateText(r.startDate), kDateCellWidth);
  cell(kRegularExpiryColumn, DateText(r.expiryDate), kDateCellWidth);
  cell(kRegularTypeColumn, r.typeCode, kRegularTypeWidth);
  cell(kRegularFrequencyColumn, r.frequency, 1);
  cell(kRegularMarkColumn, r.reconciledMark, 1);
  cell(kRegularFromColumn, r.fromAccount, kRegularCodeWidth);
  cell(kRegularToColumn, r.toAccount, kRegularCodeWidth);
  cell(kRegularDescriptionColumn, r.description, kRegularDescriptionWidth);
  if (r.amount < 0)
    cell(kRegularDebitColumn, AmountCell(std::fabs(r.amount)), kRegularAmountCellWidth);
  else
    cell(kRegularCreditColumn, AmountCell(r.amount), kRegularAmountCellWidth);
}

void ShowRegularRows(Program& program, int from, int to) {
  ClearListBody(program.console, kRegularLayout);
  for (int n = from; n <= to; ++n) ShowRegularRow(program, n - from + kListTopRow, n);
}

void ScrollRegularsUp(Program& program, int cursor) {
  ScrollListDown(program.console, kRegularLayout);
  ShowRegularRow(program, kListTopRow, cursor);
}

void ScrollRegularsDown(Program& program, int cursor) {
  ScrollListUp(program.console, kRegularLayout);
  ShowRegularRow(program, kListBottomRow, cursor);
}

void RegularTransactionsScreen(Program& program) {
  Console& console = program.console;
  DataSet& data = program.data;
  DrawScreenHeader(program, "Add/Amend Regular Transactions");
  if (data.AccountCount == 0) return console.PressSpaceToContinue("No Accounts Set Up");
  if (data.TypeCount == 0)
    return console.PressSpaceToContinue("No Transaction Types Have Been Set Up");
  // The empty row edits a free definition: it must start blank.
  if (data.RegularCount < kMaxRegulars)
    data.Regulars[data.RegularOrder[data.RegularCount + 1]] = {};
  console.ShowStatus(kInstructions);
  DrawListFrame(console, kRegularLayout);
  if (data.RegularCount >= 1)
    ShowRegularRows(program, 1, std::min(data.RegularCount, kListPageRows));
  std::string hint = AccountCodeHint(data);
  ListCursor cursor;
  for (;;) {
    int key = MarkCursorAndReadKey(program, cursor);
    if (key == KeyCode::Esc) return;
    if (key == KeyCode::F1 || IsDigitKey(key)) key = EditAtCursor(program, cursor, hint, key);
    ActOnKey(program, cursor, key);
  }
}

}  // namespace cw
