/*
 * Builds the screen heading from the program title and screen name; the file part stays empty
 * without a current file name.
 */
#include "store/program.h"

namespace cw {

void DrawScreenHeader(Program& program, std::string_view screenName) {
  std::string heading = program.ProgramTitle;
  heading += " " + std::string(screenName);
  std::string file;
  if (!program.CurrentFileName.empty()) file = program.DataPath + program.CurrentFileName;
  program.console.DrawScreenHeader(heading, file, DateText(program.WorkingDate));
}

}  // namespace cw
