// The main menu's Open File: the data set opened by dataset/, then its due regular
// transactions posted.
#pragma once

namespace cw {

struct Program;

void OpenDataSet(Program& program);

}  // namespace cw
