// The one place that knows ncurses: shows the screen model, reads keys, hands the
// terminal over to a command shell.
#pragma once
#include <memory>
#include <string>

#include "console/keys.h"
#include "console/screen.h"

namespace cw {

class Terminal : public Display, public KeySource {
 public:
  // Why this terminal cannot run the program (no TERM, an unknown one, one that cannot
  // place the cursor), as one line for standard error; "" when it can. Draws nothing.
  static std::string Unusable();

  Terminal();
  ~Terminal() override;
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  void Show(const Screen& screen) override;
  void Beep() override;
  Key WaitKey() override;
  void DiscardTypeAhead() override;

  // Without waiting: true once a hang-up or termination has arrived, the terminal is gone,
  // or Esc is among the keys typed meanwhile (the others are dropped). For waits on the
  // printer.
  bool StopRequested();

  // Leaves curses mode, clears the terminal, prints the line, runs the user's shell, comes back.
  void RunCommandShell(const char* firstLine);
  // Leaves curses mode for good (also done by the destructor).
  void Close();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace cw
