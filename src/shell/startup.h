// Start-up in its order, and the working-date screen it shares with Change Date.
#pragma once
#include <string_view>

#include "store/program.h"

namespace cw {

void EnterDate(Program& program, std::string_view heading);
void StartUp(Program& program);  // everything before the main menu
void RunProgram(Program& program);

}  // namespace cw
