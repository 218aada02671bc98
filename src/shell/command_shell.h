// Main menu "Enter DOS Commands": the user's own shell, then back to the menu.
#pragma once
#include "program/program.h"

namespace cw {

void EnterCommandShell(Program& program);

}  // namespace cw
