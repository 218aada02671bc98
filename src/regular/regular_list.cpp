/*
 * Shows and edits the table of regular definitions as a list screen, saving the data set after a
 * change. Two numberings meet here: a position counts rows from 1 in display order, and
 * RegularOrder turns it into a slot of Regulars. Positions up to RegularCount hold definitions;
 * the next one, while the table has room, is the empty row where a new one is typed.
 * RegularTransactionsScreen prepares that row and hands a RegularList to RunListScreen, whose
 * overrides draw through the row functions at the end.
 */
#include "regular/regular_list.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "calendar/date_field.h"
#include "console/help_window.h"
#include "console/list_screen.h"
#include "console/number_mask.h"
#include "dataset/open_close.h"
#include "dataset/screen_header.h"
#include "program/program.h"
#include "regular/regular_entry.h"
#include "regular/regular_sort.h"

namespace cw {
namespace {

// The highest position the cursor may reach: the empty row after the definitions, while
// there is room for one.
int LastPosition(const DataSet& data) { return std::min(data.RegularCount + 1, kMaxRegulars); }

const RegularTransaction& AtPosition(const DataSet& data, int position) {
  return data.Regulars[data.RegularOrder[position]];
}

std::string AmountCell(double amount) {
  return FormatWithMask(amount, kRegularAmountWidth, kRegularAmountDecimals);
}

// The definition leaves the table; the free index goes after the last definition.
void RemoveRegular(DataSet& data, int position, int next) {
  // With three definitions in slots a, b, c and the free slot d, deleting position 2 gives the
  // order a, c, d, b: the emptied slot goes last and d becomes the empty row at position 3.
  // RegularOrder thus goes on naming each of these slots once.
  int index = data.RegularOrder[position];
  data.Regulars[index] = {};
  // In a full table the last row equals next, so nothing is shifted: the emptied slot stays there
  // and becomes the empty row once the count drops.
  if (position < next) {
    for (int p = position + 1; p <= next; ++p) data.RegularOrder[p - 1] = data.RegularOrder[p];
    data.RegularOrder[next] = index;
  }
  --data.RegularCount;
}

bool IsDigitKey(int key) { return key >= '0' && key <= '9'; }

const HelpLine kRegularHelp[] = {
    {"a digit", "Type A Start Date: A New Definition Or Amend"},
    {"F1", "Amend The Definition"},
    {"Enter", "Next Field, Or Down One Entry"},
    {"Esc", "In An Entry: Leave It As It Was"},
    {"Up, Down", "Move One Entry"},
    {"PgUp, PgDn", "Move One Page"},
    {"Home, End", "First Entry, Empty Row After The Last"},
    {"F9", "Sort The Definitions"},
    {"F10", "Delete The Definition (Y/N)"},
    {"Esc", "Finish"},
    kHelpKeyLine,
};

class RegularList : public ListScreen {
 public:
  explicit RegularList(Program& program)
      : ListScreen(program.console, kRegularLayout),
        program_(program),
        data_(program.data),
        hint_(AccountCodeHint(program.data)) {}

  int Last() const override { return LastPosition(data_); }
  void DrawRow(int index, int row, Attr attr) override {
    ShowRegularRow(program_, row, index, attr);
  }
  // The start date, or blanks on an empty row.
  std::string CursorText() const override {
    const DateKey& start = AtPosition(data_, cursor.index).startDate;
    return start.empty() ? std::string(kRegularStartCell.width, ' ') : DateText(start);
  }

  HelpTable HelpKeys() const override { return kRegularHelp; }
  bool StartsEdit(int key) const override { return key == KeyCode::F1 || IsDigitKey(key); }
  int EditAtCursor(int key) override;

  bool InUseAtCursor() const override { return !AtPosition(data_, cursor.index).startDate.empty(); }
  void RemoveAtCursor() override {
    RemoveRegular(data_, cursor.index, LastPosition(data_));
    SaveOpenDataSet(program_);
  }

  bool CanSort() const override { return data_.RegularCount > 1; }
  bool Sort() override {
    // Esc returns before the save, so the data set is written only after a sort was chosen.
    if (SortRegulars(program_) == KeyCode::Esc) return false;
    SaveOpenDataSet(program_);
    return true;
  }

  void ShowPage(ListPage, int) override {
    ShowRegularRows(program_, cursor.Top(), cursor.Top() + kListPageRows - 1);
  }
  void ShowScroll(ListMove move) override {
    // ListMove names the way the body moves, the two functions the way the cursor goes, so the
    // names cross: a body that scrolled up needs a new bottom row, which ScrollRegularsDown draws.
    if (move == ListMove::ScrolledUp)
      ScrollRegularsDown(program_, cursor.index);
    else
      ScrollRegularsUp(program_, cursor.index);
  }

 private:
  Program& program_;
  DataSet& data_;
  std::string hint_;
};

// F1 or a digit on the cursor's row; returns the key the rest of the pass acts on. A stored
// definition is saved before the next key.
int RegularList::EditAtCursor(int key) {
  // Taken before RegularCount can grow below, so that it still tells whether the cursor stood on
  // the empty row.
  int next = LastPosition(data_);
  int result = EditRegularTransaction(program_, kRegularStartCell.column, cursor.row, cursor.index,
                                      kListHint, hint_, key);
  console.ShowStatus(kListHint);
  if (result == 0) {
    // ShowRegularRow draws nothing past RegularCount, so the row is blanked first; otherwise text
    // typed on the empty row could stay on the screen.
    BlankRegularRow(console, cursor.row);
    ShowRegularRow(program_, cursor.row, cursor.index);
  } else {
    // The count grows only when the cursor was on the empty row. In a full table next is the last
    // stored definition, and the first test keeps an amendment there from pushing RegularCount
    // past kMaxRegulars.
    if (data_.RegularCount < kMaxRegulars && next == cursor.index) ++data_.RegularCount;
    SaveOpenDataSet(program_);
  }
  // After a digit the caller receives Down, whether the entry was kept or abandoned.
  return key == KeyCode::F1 ? key : KeyCode::Down;
}

}  // namespace

void ShowRegularRow(Program& program, int screenRow, int position) {
  ShowRegularRow(program, screenRow, position, program.console.AttrOf(ColourRole::Normal));
}

void ShowRegularRow(Program& program, int screenRow, int position, Attr attr) {
  const DataSet& data = program.data;
  // Tested before RegularOrder is read, because ShowRegularRows can ask for positions beyond the
  // last definition.
  if (position > data.RegularCount) return;
  const RegularTransaction& r = AtPosition(data, position);
  auto cell = [&](ListCell cell, std::string_view text) {
    WriteListCell(program.console, cell, screenRow, text, attr);
  };
  cell(kRegularStartCell, DateText(r.startDate));
  cell(kRegularExpiryCell, DateText(r.expiryDate));
  cell(kRegularTypeCell, r.typeCode);
  cell(kRegularFrequencyCell, r.frequency);
  cell(kRegularMarkCell, r.reconciledMark);
  cell(kRegularFromCell, r.fromAccount);
  cell(kRegularToCell, r.toAccount);
  cell(kRegularDescriptionCell, r.description);
  // The sign picks the column: -12.5 is written as 12.50 under Debit, while zero counts as a
  // credit.
  if (r.amount < 0)
    cell(kRegularDebitCell, AmountCell(std::fabs(r.amount)));
  else
    cell(kRegularCreditCell, AmountCell(r.amount));
}

void ShowRegularRows(Program& program, int from, int to) {
  ClearListBody(program.console, kRegularLayout);
  for (int n = from; n <= to; ++n) ShowRegularRow(program, n - from + kListTopRow, n);
}

void BlankRegularRow(Console& console, int row) { BlankListRow(console, kRegularLayout, row); }

void ScrollRegularsUp(Program& program, int cursor) {
  ScrollListDown(program.console, kRegularLayout);
  ShowRegularRow(program, kListTopRow, cursor);
}

void ScrollRegularsDown(Program& program, int cursor) {
  ScrollListUp(program.console, kRegularLayout);
  ShowRegularRow(program, kListBottomRow, cursor);
}

void RegularTransactionsScreen(Program& program) {
  DataSet& data = program.data;
  DrawScreenHeader(program, "Add/Amend Regular Transactions");
  if (!AccountsAndTypesSetUp(program)) return;
  // The empty row edits a free definition: it must start blank.
  if (data.RegularCount < kMaxRegulars)
    data.Regulars[data.RegularOrder[data.RegularCount + 1]] = {};
  RegularList list(program);
  RunListScreen(list);
}

}  // namespace cw
