/*
 * Gathers the title, file path and date for the band at the top of a screen, and holds back a
 * screen whose account or type table is still empty.
 */
#include "dataset/screen_header.h"

#include "program/program.h"
#include "text/charsets.h"

namespace cw {

void DrawScreenHeader(Program& program, std::string_view screenName) {
  std::string heading = program.ProgramTitle;
  heading += " " + std::string(screenName);
  std::string file;
  // The path is the file system's bytes; the screen shows code page 437.
  if (!program.CurrentFileName.empty())
    file = ShownAsCp437(program.DataPath + program.CurrentFileName);
  program.console.DrawScreenHeader(heading, file, DateText(program.WorkingDate));
}

bool AccountsAndTypesSetUp(Program& program) {
  std::string_view missing;
  // Accounts are checked first, so with both tables empty the user hears only about the accounts.
  if (program.data.AccountCount == 0)
    missing = "No Accounts Set Up";
  else if (program.data.TypeCount == 0)
    missing = "No Transaction Types Have Been Set Up";
  if (missing.empty()) return true;
  program.console.PressSpaceToContinue(missing);
  return false;
}

}  // namespace cw
