// Start-up in its order, and the working-date screen it shares with Change Date.
#pragma once
#include <string_view>

#include "store/program.h"

namespace cw {

void EnterDate(Program& program, std::string_view heading);
void StartUp(Program& program);  // everything before the main menu
// Start-up, then the main menu until Exit Program, a hang-up or a termination signal.
void RunProgram(Program& program);
// After a hang-up or termination: saves and closes an open data set as Close File does.
void EndProgramNow(Program& program);

}  // namespace cw
