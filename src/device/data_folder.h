// COINWICK_DATA: the folder of the data sets, named once for every folder the program is
// started in.
#pragma once
#include <string>

namespace cw {

inline constexpr const char* kDataFolderVariable = "COINWICK_DATA";

struct DataFolder {
  std::string path;     // absolute, ending in "/"; empty: the folder started in
  std::string problem;  // the one line to say when the variable names no folder
};

// The variable's value (nullptr when it is unset; an empty one counts as unset).
DataFolder DataFolderNamed(const char* value);

}  // namespace cw
