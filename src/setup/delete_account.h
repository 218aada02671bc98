// Deleting an account with all its entries: the accounts after it move down one slot, in
// memory and in both ledger files, and the accounts file is saved at once to match.
#pragma once
#include "program/program.h"

namespace cw {

void DeleteAccount(Program& program);

}  // namespace cw
