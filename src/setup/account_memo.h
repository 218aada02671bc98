// The eight memo lines of an account, edited in a box on a copy kept only on confirmation.
#pragma once
#include "program/program.h"

namespace cw {

void AccountMemo(Program& program);

}  // namespace cw
