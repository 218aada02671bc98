// The account and month pick lists: small boxes over the current screen, left for the
// caller to redraw. Both return the chosen line from 1, or 99 on Esc.
#pragma once
#include <string_view>

#include "program/program.h"

namespace cw {

// Mode 0: "... Or Esc To Cancel"; mode 1: the status text leaves out Esc (which still
// cancels); mode 2: an "All Accounts" line after the accounts, returning AccountCount + 1.
int ChooseAccount(Program& program, std::string_view prompt, int mode);
int ChooseMonth(Program& program, std::string_view purpose);

}  // namespace cw
