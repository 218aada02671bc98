// Setting, changing or removing the open data set's password, after the present one.
#pragma once
#include "store/program.h"

namespace cw {

void SetFilePassword(Program& program);

}  // namespace cw
