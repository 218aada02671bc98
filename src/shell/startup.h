// Start-up in its order, and the working-date screen it shares with Change Date.
#pragma once
#include <string>
#include <string_view>

#include "program/program.h"

namespace cw {

void EnterDate(Program& program, std::string_view heading);
void StartUp(Program& program);  // everything before the main menu

// How the program ended: by Exit Program, or forced, with what became of the open data set.
struct ProgramEnd {
  bool forced = false;
  EndingCause cause = EndingCause::Terminated;  // when forced
  std::string dataSet;                           // open when it was forced; "" for none
  bool saved = false;
};

// Start-up, then the main menu until Exit Program, a hang-up, a termination signal, a lost
// terminal or three wrong passwords.
ProgramEnd RunProgram(Program& program);
// After a forced end: saves and closes an open data set as Close File does; false when
// the save could not be finished.
bool EndProgramNow(Program& program);
// Exit statuses of a forced end; a hang-up and a termination as a shell reports the signal.
inline constexpr int kExitWrongPasswords = 3;
inline constexpr int kExitHangUp = 128 + 1;
inline constexpr int kExitTerminated = 128 + 15;

// The line for standard error after a forced end, and the exit status of any end.
std::string EndingLine(const ProgramEnd& end);
int ExitStatus(const ProgramEnd& end);

}  // namespace cw
