// The probes that make a drive answer before a file operation, and the question whether a
// file is there.
#pragma once
#include <string>

namespace cw {

struct DeviceState;

// Opens a probe file in DataPath under the tolerant handler; leaves the general one active.
void ProbeDisk(DeviceState& program);
// True when path is a file that can be opened for reading.
bool FileExists(DeviceState& program, const std::string& path);

}  // namespace cw
