/*
 * Lets the user pick an account and browse, add, amend, delete and sort its entries. LedgerList
 * supplies the list screen with its ledger behaviour: cursor positions go through SlotOrder to
 * record numbers, and LedgerPage holds the entries now in the window. SlotOrder must therefore be
 * loaded before the list runs, and page rows must be written back before the window or the order
 * changes. Confirmed changes are saved at once, while running balances are recomputed whenever a
 * page is loaded.
 */
#include "ledger/manual_transactions.h"

#include <algorithm>
#include <string>

#include "calendar/dates.h"
#include "console/help_window.h"
#include "console/list_screen.h"
#include "console/number_mask.h"
#include "console/text_fit.h"
#include "dataset/open_close.h"
#include "dataset/pick_lists.h"
#include "dataset/screen_header.h"
#include "files/transfer_note.h"
#include "ledger/ledger_entry_form.h"
#include "ledger/ledger_rows.h"
#include "ledger/ledger_sort.h"
#include "program/program.h"

namespace cw {
namespace {

constexpr int kAccountLineRow = 6, kAccountLineColumn = 2, kAccountTextWidth = 20;
constexpr int kPickWithEsc = 0;

// The list is a window onto the account's SlotOrder through the 13-row LedgerPage: the
// page is saved before the window moves and loaded after, with the running balances carried
// forwards from the opening balance or a row above, or backwards from the current balance.
const HelpLine kLedgerHelp[] = {
    {"a digit", "Type A Date: A New Entry, Or Amend This One"},
    {"F1", "Amend, Or Add With The Working Date"},
    {"/", "In A Date: On To The Month Or Year"},
    {"Enter", "Next Field, Or Down One Entry"},
    {"Esc", "In An Entry: Leave It As It Was"},
    {"Up, Down", "Move One Entry"},
    {"PgUp, PgDn", "Move One Page"},
    {"Home, End", "First Entry, Empty Row After The Last"},
    {"F9", "Sort The Entries"},
    {"F10", "Delete The Entry (Y/N)"},
    {"Esc", "Finish"},
    kHelpKeyLine,
};

class LedgerList : public ListScreen {
 public:
  LedgerList(Program& program, int account)
      : ListScreen(program.console, kLedgerLayout,
                   {.endAlwaysRedraws = true, .deleteStepsBackOnlyWhenShort = true}),
        program_(program),
        account_(account) {}

  // One empty position follows the last entry for adding a new one, except in a full account,
  // where the list ends on the last entry.
  int Last() const override { return std::min(EntryCount() + 1, kEntriesPerAccount); }
  // Page rows follow the window: the row drawn is the one on the screen row.
  void DrawRow(int, int row, Attr attr) override { ShowLedgerRow(program_, row, attr); }
  std::string CursorText() const override {
    const std::string& date = CursorRow().date;
    // An empty row gives blanks of the date cell's width, so the cursor text keeps its size.
    return date.empty() ? std::string(kDateCell.width, ' ') : DateText(date);
  }

  HelpTable HelpKeys() const override { return kLedgerHelp; }
  bool StartsEdit(int key) const override {
    return key == KeyCode::F1 || (key >= '0' && key <= '9');
  }
  int EditAtCursor(int key) override;
  int OwnKey(int key) override { return key == KeyCode::Enter ? KeyCode::Down : key; }

  bool InUseAtCursor() const override { return !CursorRow().date.empty(); }
  // Saved now because ShowPage does not save after a deletion, when page rows no longer match
  // their old positions.
  void BeforeDeleteQuestion() override { SaveLedgerPage(program_, cursor.Top(), account_); }
  void RemoveAtCursor() override;

  bool CanSort() const override { return EntryCount() > 1; }
  bool Sort() override {
    // The sort reads its keys from the ledger file, so edits still held in the page must get there
    // first.
    SaveLedgerPage(program_, cursor.Top(), account_);
    if (SortLedgerEntries(program_, account_) == KeyCode::Esc) return false;
    SaveChange();
    return true;
  }

  void ShowPage(ListPage why, int oldTop) override;
  void ShowScroll(ListMove move) override {
    // The names run opposite ways: when the list scrolls up the window moves down the entries, and
    // the reverse.
    if (move == ListMove::ScrolledUp)
      ScrollLedgerDown(program_, account_, cursor.index);
    else
      ScrollLedgerUp(program_, account_, cursor.index);
  }

 private:
  int EntryCount() const { return program_.data.entryCount[account_]; }
  LedgerRow& Row(int k) { return program_.ledger.LedgerPage.at(k); }
  const LedgerRow& CursorRow() const {
    return program_.ledger.LedgerPage.at(cursor.row - (kListTopRow - 1));
  }
  const Account& Owner() const { return program_.data.Accounts[account_]; }
  // The balance before page row 1.
  double BeforeFirstRow() { return Row(1).RunningBalance - ReconciledAmount(Row(1)); }
  void LoadFirstPage();
  void LoadPageBackwards(double balanceAfter);
  void LoadPageAfterDeletion(int oldTop);
  void LoadPageDown(int oldTop);
  void SaveChange();
  void NoteTransferOf(const LedgerEntry& old, const std::array<int, kMaxAccounts + 1>& counts);

  Program& program_;
  int account_;
  // Lives as long as the list object, so the limit warning appears at most once per visit to the
  // screen.
  int limitWarned_ = 0;
  double beforeDeleted_ = 0;  // the balance before page row 1 when the deletion was confirmed
};

int LedgerList::EditAtCursor(int key) {
  LedgerRow& row = Row(cursor.row - (kListTopRow - 1));
  int screenRow = cursor.row;
  // The old state is captured before the form runs, because the form overwrites the page row and
  // may append an entry to another account.
  bool wasTransfer = row.type == kTransferType;
  std::string oldMark = row.mark;
  double oldAmount = row.amount;
  LedgerEntry old = row;
  auto counts = program_.data.entryCount;
  // False on the empty row after the last entry, where a new entry is being added rather than one
  // amended.
  bool counted = cursor.index <= EntryCount();
  double& balance = program_.data.Accounts[account_].balance;
  // The old contribution comes out before the edit and the current one goes back afterwards. If a
  // reconciled -20 becomes -30 in an account at 100, the balance goes to 120 and then 90. After
  // Esc the row is unchanged, so the same amount returns.
  row.RunningBalance -= ReconciledAmount(row);
  balance -= ReconciledAmount(row);
  int result = EditLedgerEntry(program_, screenRow, screenRow - (kListTopRow - 1), wasTransfer, key,
                               account_, kListHint);
  console.ShowStatus(kListHint);
  row.RunningBalance += ReconciledAmount(row);
  balance += ReconciledAmount(row);
  // Mark and amount are the only fields that affect balances, so other edits leave the rows below
  // alone.
  if (row.mark != oldMark || row.amount != oldAmount) RefreshBalances(program_, screenRow);
  // Below capacity, Last() is the empty position: with 4 entries, saving at position 5 makes the
  // count 5. In a full account Last() is an existing entry, which the capacity test keeps from
  // being counted again.
  if (result == 1 && EntryCount() < kEntriesPerAccount && Last() == cursor.index)
    ++program_.data.entryCount[account_];
  if (result == 0) {
    // The cells may still show abandoned typing, so the row is blanked and redrawn from the
    // unchanged page row.
    BlankLedgerRow(console, screenRow);
    ShowLedgerRow(program_, screenRow);
  } else {
    // Runs before the amended record is written, and passes on the entry as it was.
    if (counted && !wasTransfer) NoteTransferOf(old, counts);
    WriteRowToEntry(program_, RecordNumber(account_, program_.ledger.SlotOrder[cursor.index]),
                    screenRow - (kListTopRow - 1));
    SaveChange();
    WarnBalanceLimits(program_, account_, limitWarned_);
  }
  // F1 is handed back as itself, while a digit becomes Down.
  return key == KeyCode::F1 ? key : KeyCode::Down;
}

// An entry already counted that became a transfer with a receiving half: see transfer_note.h.
void LedgerList::NoteTransferOf(const LedgerEntry& old,
                                const std::array<int, kMaxAccounts + 1>& counts) {
  // A count that differs from the copy taken before the edit reveals the account that received the
  // other half. If it went from 7 to 8, the note is given 7.
  for (int a = 1; a <= program_.data.AccountCount; ++a)
    if (a != account_ && program_.data.entryCount[a] != counts[a])
      NoteAmendedIntoTransfer(program_,
                              RecordNumber(account_, program_.ledger.SlotOrder[cursor.index]), old,
                              a, counts[a]);
}

void LedgerList::RemoveAtCursor() {
  // Taken before the removal, while row 1 and its balance still belong together. It holds even
  // when row 1 is the entry deleted, as it excludes that row.
  beforeDeleted_ = BeforeFirstRow();
  RemoveEntryAt(program_, account_, cursor.index, cursor.row - (kListTopRow - 1));
  SaveChange();
}

// A confirmed change reaches the disk before the next key: its records are written, then
// the slot order, then the accounts file that counts them.
void LedgerList::SaveChange() {
  WriteSlotOrder(program_, account_);
  SaveOpenDataSet(program_);
}

// The first page, its balances worked forwards from the opening balance.
void LedgerList::LoadFirstPage() {
  LoadLedgerPage(program_, 1, account_);
  // ForwardBalances expects a balance that includes row 1, so its amount is added to the opening
  // balance.
  ForwardBalances(program_, Owner().openingBalance + ReconciledAmount(Row(1)));
}

void LedgerList::LoadPageBackwards(double balanceAfter) {
  LoadLedgerPage(program_, cursor.Top(), account_);
  BackwardBalances(program_, balanceAfter);
}

// The window stepped back only when the list no longer fills it.
void LedgerList::LoadPageAfterDeletion(int oldTop) {
  // A window that stepped back ends at the end of the list, where the balance is the account's
  // current one. Otherwise the top has not moved and the balance before it still holds.
  if (cursor.Top() < oldTop) return LoadPageBackwards(Owner().balance);
  LoadLedgerPage(program_, cursor.Top(), account_);
  ForwardBalances(program_, beforeDeleted_ + ReconciledAmount(Row(1)));
}

void LedgerList::LoadPageDown(int oldTop) {
  // The last page ends on the end position: its first row is a row of the page being left.
  bool nearEnd = Last() < oldTop + 2 * kListPageRows - 1;
  // Must be read before the page is replaced. With oldTop 1 and Last() 20, the new page covers 8
  // to 20, so its first row is old row 8, whose balance already includes it. With a full page
  // ahead, old row 13 gives the balance just before the new first row.
  double lastBalance =
      Row(nearEnd ? Last() - oldTop - (kListPageRows - 2) : kPageRows).RunningBalance;
  LoadLedgerPage(program_, cursor.Top(), account_);
  ForwardBalances(program_, nearEnd ? lastBalance : lastBalance + ReconciledAmount(Row(1)));
}

void LedgerList::ShowPage(ListPage why, int oldTop) {
  // On First there is no earlier page to save. After a sort or deletion the page was saved
  // beforehand, and writing it through the changed SlotOrder would put rows into the wrong
  // records.
  if (why != ListPage::First && why != ListPage::Sorted && why != ListPage::Deleted)
    SaveLedgerPage(program_, oldTop, account_);
  switch (why) {
    case ListPage::First:
    case ListPage::Sorted:
    case ListPage::Home:
      LoadFirstPage();
      break;
    case ListPage::End:
      LoadPageBackwards(Owner().balance);
      break;
    case ListPage::PageUp:
      // From oldTop 10 a full step would pass the start, so the first page is loaded. From 20 the
      // new page covers 7 to 19, and the balance before old row 1 is the balance after its last
      // row.
      if (oldTop - kListPageRows < 1)
        LoadFirstPage();
      else
        LoadPageBackwards(BeforeFirstRow());
      break;
    case ListPage::PageDown:
      LoadPageDown(oldTop);
      break;
    case ListPage::Deleted:
      LoadPageAfterDeletion(oldTop);
      break;
  }
  ShowLedgerRows(program_, 1, kPageRows);
}

void DrawAccountLine(Program& program, int account) {
  const Account& a = program.data.Accounts[account];
  program.console.Select(ColourRole::Normal);
  program.console.Write(kAccountLineColumn, kAccountLineRow,
                        "Acc: " + FitText(a.name, kAccountTextWidth) + " A/No. " +
                            FitText(a.number, kAccountTextWidth) + " Opening Bal:-" +
                            FormatWithMask(a.openingBalance, kAmountDigits, kAmountDecimals));
}

}  // namespace

void ManualTransactionsScreen(Program& program) {
  DrawScreenHeader(program, "Add/Amend Manual Transactions");
  if (!AccountsAndTypesSetUp(program)) return;
  int account = ChooseAccount(program, "Account", kPickWithEsc);
  // Leaving the pick list without a valid account ends the screen before anything is loaded.
  if (account < 1 || account > program.data.AccountCount) return;
  DrawAccountLine(program, account);
  LoadSlotOrder(program, account);
  LedgerList list(program, account);
  RunListScreen(list);
  // Rows still held in the page are written while SlotOrder can still map them to their records.
  SaveLedgerPage(program, list.cursor.Top(), account);
  SaveSlotOrder(program, account);
}

void ScrollLedgerDown(Program& program, int account, int cursor) {
  auto& page = program.ledger.LedgerPage;
  ScrollListUp(program.console, kLedgerLayout);
  // The cursor is already on the new bottom position. At 14, page row 1 holds position 1, which is
  // written back before its row is reused.
  WriteRowToEntry(program, RecordNumber(account, program.ledger.SlotOrder[cursor - kPageRows]), 1);
  // Read before the rotation, which moves the departing first row into the last place, where the
  // new entry then overwrites it.
  double lastBalance = page[kPageRows].RunningBalance;
  std::rotate(page.begin() + 1, page.begin() + 2, page.end());
  ReadEntryIntoRow(program, RecordNumber(account, program.ledger.SlotOrder[cursor]), kPageRows);
  page[kPageRows].RunningBalance = lastBalance + ReconciledAmount(page[kPageRows]);
  ShowLedgerRow(program, kListBottomRow);
}

void ScrollLedgerUp(Program& program, int account, int cursor) {
  auto& page = program.ledger.LedgerPage;
  ScrollListDown(program.console, kLedgerLayout);
  // The cursor is already on the new top position. At 5 the page still holds 6 to 18, so the
  // departing last row is position 18.
  WriteRowToEntry(program, RecordNumber(account, program.ledger.SlotOrder[cursor + kPageRows]),
                  kPageRows);
  double firstBalance = page[1].RunningBalance;
  std::rotate(page.begin() + 1, page.end() - 1, page.end());
  ReadEntryIntoRow(program, RecordNumber(account, program.ledger.SlotOrder[cursor]), 1);
  // The old first row is now row 2. Taking its own amount off its balance gives the balance after
  // the new row 1: 90 with a reconciled -10 gives 100.
  page[1].RunningBalance = firstBalance - ReconciledAmount(page[2]);
  ShowLedgerRow(program, kListTopRow);
}

}  // namespace cw
