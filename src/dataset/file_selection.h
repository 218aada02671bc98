// The file prompt, the directory listing under it, and the probes that make a drive answer
// before a file operation.
#pragma once
#include <string>
#include <string_view>

#include "console/console.h"
#include "device/file_probe.h"

namespace cw {

struct Program;

inline constexpr int kNothingFound = 9999;  // SearchDirectory: the directory is not there

// What differs between the prompts for a data set and for another kind of file: the
// files listed, how their names are laid out, and the name field.
struct FilePrompt {
  std::string_view patternTail;                // shown after the path
  bool (*listed)(std::string_view fileName);   // which plain files the listing shows
  int namesPerRow, nameStep;                   // the listing's columns
  std::size_t shownLength;                     // a longer name is cut
  std::string_view nameLabel;
  int nameLabelColumn, nameColumn, nameWidth;  // on the name row
  std::string (*nameOf)(std::string_view typed);  // "" when the typed text names nothing
  // One more key the prompt ends on (0: none), with its status line and its list of keys.
  int otherKey = 0;
  std::string_view otherHint{};
  HelpTable otherHelp{};
};

// The name typed, "" after Esc; or the prompt's other key pressed.
struct FileAnswer {
  std::string name;
  bool otherKey = false;
};

// The data set prompt: ".CW" files, a name of letters and digits only.
extern const FilePrompt kDataSetPrompt;

// The data set name typed at the prompt (letters and digits only), or "" after Esc.
// F2 changes DataPath.
std::string EnterFilename(Program& program);
// The same prompt for another kind of file: the name as `prompt` makes it, or "" after
// Esc; F2 changes `path`, the directory it lists (kept with a trailing "/").
std::string EnterFileName(Program& program, std::string& path, const FilePrompt& prompt);
// The same prompt, ending also on the prompt's other key.
FileAnswer AskFileName(Program& program, std::string& path, const FilePrompt& prompt);
// Lists the ".CW" files and subdirectories of the pattern's directory (pattern: a directory
// prefix and "*.CW"); returns how many names it showed.
int SearchDirectory(Program& program, const std::string& pattern);
// The same for the files `prompt` lists, in `directory` (ending in "/").
int SearchDirectory(Program& program, const std::string& directory, const FilePrompt& prompt);
// Where a file prompt starts: the data sets' folder that COINWICK_DATA names, else the
// process's working directory, without a trailing "/" (except the root itself).
std::string ProbeCurrentDirectory(Program& program);
// The directory an opened or created set keeps for its saves: "" (the working directory
// itself, so the saves follow it if it is renamed) when `directory` is that directory.
std::string OpenSetDirectory(const std::string& directory);

}  // namespace cw
