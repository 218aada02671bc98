/*
 * Holds the texts of the four menus in one flat list and works out where each item goes on screen.
 * MenuItemCount cuts the list into menus, each a title followed by its options, so the counts and
 * the order of the texts must change together.
 */
#include "shell/menu_table.h"

#include <algorithm>

#include "console/console.h"

namespace cw {

const std::array<std::string_view, 38> MenuText = {
    "",
    "Main Menu", "Open File", "Set Up", "Transactions", "Reports", "Change Date", "Close File",
    "Enter DOS Commands", "Exit Program",
    "Set Up Menu", "Create New File", "Add Account", "Amend Account", "Delete Account",
    "Set Up/Amend Account Memo", "Set Up/Amend Password", "Back Date Regular Transactions",
    "Import Rules", "Return To Main Menu",
    "Transactions Menu", "Add/Amend Transaction Types", "Add/Amend Regular Transactions",
    "Add/Amend Manual Transactions", "Add/Amend Budget", "Batch Reconcile", "Import Statement",
    "Return To Main Menu",
    "Reports Menu", "List Transaction Types", "List Regular Transactions", "List Budget",
    "Account Summary", "Manual Transactions Report", "Income/Expenditure Summary",
    "Budget Progress Report", "Charts", "Return To Main Menu"};

namespace {

constexpr std::array<std::string_view, 10> kLabels = {"(0) ", "(1) ", "(2) ", "(3) ", "(4) ",
                                                      "(5) ", "(6) ", "(7) ", "(8) ", "(9) "};

// The title sits one past this offset. For menu 3 it is 9 + 10 = 19, and entry 20 is "Transactions
// Menu".
int MenuOffset(int menu) {
  int offset = 0;
  for (int m = 1; m < menu; ++m) offset += MenuItemCount[m];
  return offset;
}

int TextColumn(int menu) {
  int offset = MenuOffset(menu);
  int longest = 0;
  // Starts at 2 to leave the title out of the width.
  for (int e = 2; e <= MenuItemCount[menu]; ++e)
    longest = std::max(longest, static_cast<int>(MenuText[offset + e].size()));
  return CentredColumn(kPrintCentre, longest);
}

}  // namespace

int HighestOption(int menu) { return MenuItemCount[menu] - 1; }

std::string_view MenuTitle(int menu) { return MenuText[MenuOffset(menu) + 1]; }

MenuItemPlace MenuItem(int menu, int option) {
  int n = MenuItemCount[menu];
  int e = option + 1;
  // The last option is shown as (0): in the main menu option 8, "Exit Program", takes label 0 and
  // row 2 * 9 + 13 - 9 = 22.
  bool last = option == HighestOption(menu);
  return {TextColumn(menu), 2 * e + 13 - n, kLabels[last ? 0 : option], MenuText[MenuOffset(menu) + e]};
}

}  // namespace cw
