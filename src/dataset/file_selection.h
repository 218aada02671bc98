// The file prompt, the directory listing under it, and the probes that make a drive answer
// before a file operation.
#pragma once
#include <string>

#include "device/file_probe.h"

namespace cw {

struct Program;

inline constexpr int kNothingFound = 9999;  // SearchDirectory: the directory is not there

// The data set name typed at the prompt (letters and digits only), or "" after Esc.
// F2 changes DataPath.
std::string EnterFilename(Program& program);
// Lists the ".CW" files and subdirectories of the pattern's directory (pattern: a directory
// prefix and "*.CW"); returns how many names it showed.
int SearchDirectory(Program& program, const std::string& pattern);
// The process's working directory, without a trailing "/" (except the root itself).
std::string ProbeCurrentDirectory(Program& program);
// The directory an opened or created set keeps for its saves: "" (the working directory
// itself, so the saves follow it if it is renamed) when `directory` is that directory.
std::string OpenSetDirectory(const std::string& directory);

}  // namespace cw
