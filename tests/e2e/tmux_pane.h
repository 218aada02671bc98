// The real program in a tmux pane: send keys, read what the terminal shows.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace cw::test {

class TmuxPane {
 public:
  // environment: assignments added to the program's ("TERM=dumb", "LANG=C LC_ALL=C");
  // launcher: a command the program runs under ("luit -encoding ISO8859-1 --").
  explicit TmuxPane(int columns = 80, int rows = 25, const std::string& environment = "",
                    const std::string& launcher = "");
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  void Keys(const std::string& tmuxKeyNames);  // e.g. "Down", "Enter", "F1"
  void Literal(const std::string& text);
  // Waits (polling, a few seconds at most) until the pane shows the text; false if not.
  bool WaitFor(const std::string& text);
  std::vector<std::string> Lines();           // plain text, one per row
  std::vector<std::string> LinesWithColours();  // with the terminal's SGR sequences
  bool Alive();
  // The program's process: the pane's own, or one the pane's command started.
  int ProgramPid();
  bool WaitUntilEnded();
  // The terminal goes away, as when its window is closed: the tmux server is killed.
  void CloseTerminal();
  void Resize(int columns, int rows);
  // Once the program has ended: what it wrote on standard error, and its exit status.
  std::string Stderr() const;
  int ExitStatus() const;
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::string Tmux(const std::string& arguments);
  // The coinwick process in the pane's session, or 0 when there is none.
  int RunningProgram();
  std::string socket_;
  std::filesystem::path dir_;
};

}  // namespace cw::test
