// The four option menus: drawing, choosing, and the loops that dispatch their operations.
#pragma once
#include <string>

#include "program/program.h"

namespace cw {

enum Menu { kMainMenu = 1, kSetUpMenu = 2, kTransactionsMenu = 3, kReportsMenu = 4 };

void ShowOptionMenu(Program& program, int menu);
std::string ReadOptionChoice(Program& program, int menu, char lowest, char highest);
void HighlightMenuItem(Program& program, int menu, int option, bool on);

void MainMenu(Program& program);
void SetUpMenu(Program& program);
void TransactionsMenu(Program& program);
void ReportsMenu(Program& program);

}  // namespace cw
