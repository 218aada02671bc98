// Setting, changing or removing the open data set's password, after the present one.
#pragma once
#include "program/program.h"

namespace cw {

void SetFilePassword(Program& program);

}  // namespace cw
