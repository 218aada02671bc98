/*
 * Draws the four option menus, reads a choice from the keyboard and runs the operation behind it.
 * Each menu pairs its choice characters with functions in a table; Dispatch looks a choice up
 * there, checks it against whether a data set is open, runs it and saves afterwards where the row
 * asks. A sub-menu loops in RunSubMenu until its highest choice is taken and then returns to its
 * caller. The main menu makes one pass at a time, and the loop around the passes catches the
 * errors that abandon an operation. All of them share the Program passed in, above all its
 * console, FileOpen and ActiveHandler.
 */
#include "shell/menus.h"

#include <span>

#include "budget/add_amend_budget.h"
#include "charts/chart_screen.h"
#include "console/help_window.h"
#include "dataset/open_close.h"
#include "dataset/screen_header.h"
#include "import_screens/import_statement.h"
#include "ledger/manual_transactions.h"
#include "reconcile/batch_reconcile.h"
#include "regular/back_date.h"
#include "regular/regular_list.h"
#include "reports/account_summary.h"
#include "reports/budget_list_report.h"
#include "reports/budget_progress_report.h"
#include "reports/income_expenditure_summary.h"
#include "reports/manual_transactions_report.h"
#include "reports/regular_list_report.h"
#include "reports/type_list_report.h"
#include "setup/account_form.h"
#include "setup/account_memo.h"
#include "setup/delete_account.h"
#include "setup/file_password.h"
#include "setup/import_rules_editor.h"
#include "setup/types_editor.h"
#include "shell/command_shell.h"
#include "shell/menu_table.h"
#include "shell/open_data_set.h"
#include "shell/startup.h"
#include "text/case_rule.h"

namespace cw {
namespace {

enum class When { Always, FileClosed, FileOpen };

const HelpLine kMenuHelp[] = {
    {"1-9, 0", "Choose That Item; (0) Is Always The Last"},
    {"Up, Down", "Move The Highlight"},
    {"Enter", "Choose The Highlighted Item"},
    kHelpKeyLine,
};

// One row of a menu's table. A row for the menu's highest choice would not be reached, because the
// loops take that choice as the way out before they look in the table.
struct MenuAction {
  char choice;
  void (*run)(Program&);  // nullptr: not part of this build yet
  When when;
  bool savesOnLeaving = false;  // a screen that changes the data set saves it when left
};

bool Allowed(const Program& program, When when) {
  switch (when) {
    case When::FileClosed:
      return program.FileOpen == 0;
    case When::FileOpen:
      return program.FileOpen != 0;
    case When::Always:
      break;
  }
  return true;
}

// These fix the extra argument, so that the operations fit the one-parameter signature of
// MenuAction::run.
void ChangeDate(Program& program) { EnterDate(program, "Change Date"); }
void AddAccount(Program& program) { AccountForm(program, kAddAccount); }
void AmendAccount(Program& program) { AccountForm(program, kAmendAccount); }

// '1' and '6' have opposite conditions, so at most one of them can run at a time. MainMenuPass
// uses the character '6' for its save on leaving: renumbering this table means changing it there
// too.
const MenuAction kMainActions[] = {
    {'1', OpenDataSet, When::FileClosed},    {'2', SetUpMenu, When::Always},
    {'3', TransactionsMenu, When::FileOpen}, {'4', ReportsMenu, When::FileOpen},
    {'5', ChangeDate, When::Always},         {'6', SaveAndCloseDataSet, When::FileOpen},
    {'7', EnterCommandShell, When::Always},
};
// CreateNewDataSet is not marked for saving here: it calls SaveOpenDataSet itself after posting to
// a set made from a template.
const MenuAction kSetUpActions[] = {
    {'1', CreateNewDataSet, When::FileClosed},
    {'2', AddAccount, When::FileOpen, true},
    {'3', AmendAccount, When::FileOpen, true},
    {'4', DeleteAccount, When::FileOpen, true},
    {'5', AccountMemo, When::FileOpen, true},
    {'6', SetFilePassword, When::FileOpen, true},
    {'7', BackDateRegulars, When::FileOpen, true},
    {'8', ImportRulesEditor, When::FileOpen},
};
const MenuAction kTransactionsActions[] = {
    {'1', TypesEditor, When::FileOpen, true},
    {'2', RegularTransactionsScreen, When::FileOpen, true},
    {'3', ManualTransactionsScreen, When::FileOpen, true},
    {'4', AddAmendBudget, When::FileOpen, true},
    {'5', BatchReconcile, When::FileOpen, true},
    {'6', ImportStatement, When::FileOpen, true},
};
const MenuAction kReportsActions[] = {
    {'1', ListTransactionTypes, When::FileOpen},
    {'2', ListRegularTransactions, When::FileOpen},
    {'3', ListBudget, When::FileOpen},
    {'4', AccountSummary, When::FileOpen},
    {'5', ManualTransactionsReport, When::FileOpen},
    {'6', IncomeExpenditureSummary, When::FileOpen},
    {'7', BudgetProgressReport, When::FileOpen},
    {'8', Charts, When::FileOpen},
};

// A choice whose row has no function, or whose condition does not hold, is passed over without a
// message, and the menu is simply drawn again: '4' on the main menu does nothing while no set is
// open. The search goes on after a match, so a character must stand only once in a table, or both
// rows could run.
void Dispatch(Program& program, std::span<const MenuAction> actions, char choice) {
  for (const auto& action : actions) {
    if (action.choice != choice || !action.run || !Allowed(program, action.when)) continue;
    HelpScope ownHelp(program.console, {});  // a screen without a window of its own has none
    action.run(program);
    // FileOpen is read again after the run, so that a set closed in the meantime is not saved.
    if (action.savesOnLeaving && program.FileOpen != 0) SaveOpenDataSet(program);
  }
}

// Gives a digit only up to nine options: 8 gives '8', but 10 would give ':'.
char HighestChoice(int menu) { return static_cast<char>('0' + HighestOption(menu)); }

// The shape shared by the three sub-menus: draw, choose, run, until the last item.
void RunSubMenu(Program& program, int menu, std::span<const MenuAction> actions) {
  HelpScope help(program.console, kMenuHelp);
  char highest = HighestChoice(menu);
  for (;;) {
    // Drawn afresh on each turn, since the operation just run may have used the screen.
    ShowOptionMenu(program, menu);
    char choice = ReadOptionChoice(program, menu, '1', highest)[0];
    if (choice == highest) return;
    Dispatch(program, actions, choice);
  }
}

}  // namespace

void ShowOptionMenu(Program& program, int menu) {
  DrawScreenHeader(program, MenuTitle(menu));
  // Every item is drawn plain; ReadOptionChoice then highlights the lowest, so it has to be called
  // after this.
  for (int option = 1; option <= HighestOption(menu); ++option)
    HighlightMenuItem(program, menu, option, false);
  program.console.ShowStatus(menu == kMainMenu ? "Please Select Required Option   [F12] Help"
                                               : "Please Select Required Option");
}

// Label and text are written as one string at the item's own place, so that switching the
// highlight overwrites the same cells.
void HighlightMenuItem(Program& program, int menu, int option, bool on) {
  MenuItemPlace item = MenuItem(menu, option);
  std::string text = std::string(item.label) + std::string(item.text);
  if (on) {
    program.console.PrintHighlighted(item.column, item.row, text);
  } else {
    program.console.Select(ColourRole::Normal);
    program.console.Write(item.column, item.row, text);
  }
}

// Waits for a choice from lowest to highest and returns it as a one-character string. The
// highlight starts on lowest, stops at either end without wrapping round, and moves to a typed
// choice before that is returned. Both bounds have to be digits, as the option number is found by
// subtracting '0'.
std::string ReadOptionChoice(Program& program, int menu, char lowest, char highest) {
  char selection = lowest;
  HighlightMenuItem(program, menu, selection - '0', true);
  for (;;) {
    int key = program.console.ReadKey();
    // Codes outside a byte pass unchanged; the cast to char would cut them down to some other key.
    if (key >= 0 && key <= 255)
      key = static_cast<unsigned char>(UpperCodePage(static_cast<char>(key)));
    // Exchanges '0' and the highest choice. With '1' to '8', typing 0 chooses '8', while typing 8
    // becomes '0', which lies below lowest and is ignored. With equal bounds there is nothing to
    // exchange.
    if (highest > lowest) {
      if (key == '0')
        key = highest;
      else if (key == highest)
        key = '0';
    }
    // A chosen character ends the wait, a step only moves the highlight; when both stay zero the
    // key is ignored.
    char chosen = 0;
    int step = 0;
    if (key >= lowest && key <= highest)
      chosen = static_cast<char>(key);
    else if (key == KeyCode::Enter)
      chosen = selection;
    else if (key == KeyCode::Up && selection > lowest)
      step = -1;
    else if (key == KeyCode::Down && selection < highest)
      step = 1;
    if (chosen == 0 && step == 0) continue;
    char next = chosen ? chosen : static_cast<char>(selection + step);
    if (next != selection) {
      HighlightMenuItem(program, menu, selection - '0', false);
      HighlightMenuItem(program, menu, next - '0', true);
      selection = next;
    }
    if (chosen) return std::string(1, chosen);
  }
}

namespace {

// One pass of the main menu; true once Exit Program has run.
bool MainMenuPass(Program& program) {
  HelpScope help(program.console, kMenuHelp);
  char highest = HighestChoice(kMainMenu);
  ShowOptionMenu(program, kMainMenu);
  char choice = ReadOptionChoice(program, kMainMenu, '1', highest)[0];
  if (choice != highest) {
    Dispatch(program, kMainActions, choice);
    return false;
  }
  // This goes through the table's own condition, so with no set open it does nothing.
  Dispatch(program, kMainActions, '6');  // Exit saves an open data set as Close File does
  program.console.Select(ColourRole::Normal);
  program.console.ClearScreen();
  program.console.Refresh();
  return true;
}

}  // namespace

// The exceptions are caught outside the pass, so an error deep in a sub-menu unwinds that menu as
// well and the user starts again at the main menu. Exceptions of other types go on to the caller.
void MainMenu(Program& program) {
  for (;;) {
    // Set on every pass because ReportsMenu puts its own handler here and does not restore the old
    // one, whether it returns or is unwound.
    program.ActiveHandler = ErrorHandler::General;
    try {
      if (MainMenuPass(program)) return;
    } catch (const DamageFound& damage) {
      program.console.PressSpaceToContinue(damage.message);
    } catch (const Abandoned&) {
      // An error abandoned the operation: start again at the top of the loop.
    }
  }
}

void SetUpMenu(Program& program) { RunSubMenu(program, kSetUpMenu, kSetUpActions); }
void TransactionsMenu(Program& program) {
  RunSubMenu(program, kTransactionsMenu, kTransactionsActions);
}
void ReportsMenu(Program& program) {
  program.ActiveHandler = ErrorHandler::Reports;
  RunSubMenu(program, kReportsMenu, kReportsActions);
}

}  // namespace cw
