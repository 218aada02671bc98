// Processes as /proc shows them, for tests that check a child has ended with its parent.
#pragma once
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace cw::test {

// The state letter and parent of a process; false once it has gone.
inline bool ProcessState(int pid, char& state, int& parent) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) return false;
  std::istringstream after(line.substr(line.rfind(')') + 2));
  return static_cast<bool>(after >> state >> parent);
}

// False once the process has gone or is only waiting to be reaped.
inline bool Running(int pid) {
  char state = 0;
  int parent = 0;
  return ProcessState(pid, state, parent) && state != 'Z';
}

inline bool EndsWithinTenSeconds(int pid) {
  for (int tries = 0; tries < 1000 && Running(pid); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return !Running(pid);
}

// A child of `parent`, waited for up to fifteen seconds (a sanitized program under load is
// slow to reach its fork); 0 when none came.
inline int ChildOf(int parent) {
  for (int tries = 0; tries < 300; ++tries) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      int pid = std::atoi(entry.path().filename().c_str());
      char state = 0;
      int itsParent = 0;
      if (pid > 0 && ProcessState(pid, state, itsParent) && itsParent == parent) return pid;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}

}  // namespace cw::test
