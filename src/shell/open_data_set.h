// The main menu's Open File and Set Up's Create New File: the data set opened or created by
// dataset/, then its due regular transactions posted.
#pragma once

namespace cw {

struct Program;

void OpenDataSet(Program& program);
// A set made from a template posts from its year's first day up to the working date, as an
// open would, so that no save before its first open moves the date line past those days.
void CreateNewDataSet(Program& program);

}  // namespace cw
