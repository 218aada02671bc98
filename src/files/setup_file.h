// The set-up file CWSETUP.DAT in the current directory: colours and printer strings,
// read once at start-up and never written.
#pragma once

namespace cw {

struct FileState;

inline constexpr const char* kSetupFileName = "CWSETUP.DAT";

// The file of the folder started in, else that of the data sets' folder; values the file
// lacks or that cannot be read keep what they were.
void ReadSetupFile(FileState& program);

}  // namespace cw
