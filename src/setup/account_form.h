// Adding and amending an account: an eight-field form on a private copy, written to the
// account slot only when the user confirms.
#pragma once
#include "program/program.h"

namespace cw {

inline constexpr int kAddAccount = 0;
inline constexpr int kAmendAccount = 1;

void AccountForm(Program& program, int mode);

}  // namespace cw
