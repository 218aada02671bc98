#include "e2e/tmux_pane.h"

#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace cw::test {
namespace {

constexpr int kPollMs = 50;
// 100 polls 50 ms apart: about five seconds, plus the time the tmux commands take.
constexpr int kPolls = 100;

std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    // A quote cannot stand inside single quotes, so it closes them, adds an escaped quote and
    // opens them again: it's becomes 'it'\''s'.
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

std::string RunCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  // A command that cannot be started looks like one that printed nothing; the exit status is
  // dropped too, so callers judge by the output alone.
  if (!pipe) return output;
  std::array<char, 4096> buffer;
  while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  pclose(pipe);
  return output;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void Pause() { std::this_thread::sleep_for(std::chrono::milliseconds(kPollMs)); }

}  // namespace

// Beside the data files, hidden so that no file listing of the program sees them.
constexpr const char* kStderrFile = ".stderr";
constexpr const char* kStatusFile = ".status";

TmuxPane::TmuxPane(int columns, int rows, const std::string& environment,
                   const std::string& launcher) {
  static int counter = 0;
  socket_ = "coinwick-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
  std::string pattern = (std::filesystem::temp_directory_path() / "coinwick-e2e-XXXXXX").string();
  // mkdtemp writes the folder's final name over the X's in the pattern itself.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  // env takes assignments from left to right, so one in environment overrides the UTF-8 defaults.
  // The relative names of the two files resolve in dir_, where -c starts the pane's shell.
  std::string program = "env LANG=C.UTF-8 LC_ALL=C.UTF-8 " + environment + " " + launcher +
                        " " + Quote(COINWICK_BINARY) + " 2>" + kStderrFile + "; echo $? >" + kStatusFile;
  Tmux("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) +
       " -c " + Quote(dir_.string()) + " " + Quote(program));
  // The session ends with its command, and the server with its last session; Alive relies on this.
  Tmux("set-option -g remain-on-exit off");
}

TmuxPane::~TmuxPane() {
  // A program still running is ended by SIGTERM while its terminal exists: the hang-up of a
  // killed server races with its exit (a sanitizer's leak check can then wait for ever).
  if (int pid = Alive() ? RunningProgram() : 0; pid > 0 && ::kill(pid, SIGTERM) == 0)
    WaitUntilEnded();
  Tmux("kill-server");
  std::error_code ignored;
  std::filesystem::remove_all(dir_, ignored);
}

std::string TmuxPane::Tmux(const std::string& arguments) {
  return RunCommand("tmux -u -L " + socket_ + " " + arguments + " 2>/dev/null");
}

void TmuxPane::Keys(const std::string& tmuxKeyNames) {
  Tmux("send-keys -t 0 " + tmuxKeyNames);
  Pause();
}

void TmuxPane::Literal(const std::string& text) {
  Tmux("send-keys -t 0 -l " + Quote(text));
  Pause();
}

std::vector<std::string> TmuxPane::Lines() { return SplitLines(Tmux("capture-pane -p -t 0")); }

std::vector<std::string> TmuxPane::LinesWithColours() {
  return SplitLines(Tmux("capture-pane -p -e -t 0"));
}

bool TmuxPane::WaitFor(const std::string& text) {
  for (int i = 0; i < kPolls; ++i) {
    if (Tmux("capture-pane -p -t 0").find(text) != std::string::npos) return true;
    Pause();
  }
  return false;
}

bool TmuxPane::Alive() { return !Tmux("list-sessions").empty(); }

int TmuxPane::RunningProgram() {
  int pane = std::atoi(Tmux("display -p -t 0 '#{pane_pid}'").c_str());
  if (pane <= 0) return 0;
  // The pane's child, or deeper under a launcher: the pane's process leads the session. The
  // oldest, as a statement reader's child bears the same name and, once process ids wrap
  // around, may have the lower id.
  return std::atoi(RunCommand("pgrep -o -s " + std::to_string(pane) + " -x coinwick").c_str());
}

int TmuxPane::ProgramPid() {
  if (int program = RunningProgram(); program > 0) return program;
  return std::atoi(Tmux("display -p -t 0 '#{pane_pid}'").c_str());
}

bool TmuxPane::WaitUntilEnded() {
  for (int i = 0; i < kPolls; ++i) {
    if (!Alive()) return true;
    Pause();
  }
  return false;
}

void TmuxPane::CloseTerminal() { Tmux("kill-server"); }

void TmuxPane::Resize(int columns, int rows) {
  Tmux("resize-window -t 0 -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  Pause();
}

std::string TmuxPane::Stderr() const {
  std::ifstream in(dir_ / kStderrFile, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int TmuxPane::ExitStatus() const {
  std::ifstream in(dir_ / kStatusFile);
  // -1 stays when the file is not there yet.
  int status = -1;
  in >> status;
  return status;
}

}  // namespace cw::test
