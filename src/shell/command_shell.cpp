/*
 * Clears the screen, writes the reminder of how to return, and refreshes before the shell service
 * takes over, if one is set.
 */
#include "shell/command_shell.h"

namespace cw {

void EnterCommandShell(Program& program) {
  Console& console = program.console;
  console.Select(ColourRole::Normal);
  console.ClearScreen();
  console.Write(1, 1, "Type Exit To Return To Coinwick");
  console.Refresh();
  if (program.services.runCommandShell) program.services.runCommandShell();
}

}  // namespace cw
