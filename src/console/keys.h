// Key codes, and the sources keys and output come from: the terminal or a test script.
#pragma once

namespace cw {

class Screen;

// The numbers ReadKey returns; one-character keys return their character code (0-255).
// The extended keys a character could be mistaken for lie above 255.
namespace KeyCode {
inline constexpr int kAboveCharacters = 256;
inline constexpr int Left = 1;
inline constexpr int OtherExtended = 4;
inline constexpr int Right = 6;
inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Enter = 13;
inline constexpr int F1 = 23;
inline constexpr int Esc = 27;
inline constexpr int Down = 30;
inline constexpr int Up = 31;
inline constexpr int Space = 32;
inline constexpr int F2 = kAboveCharacters + 130;
inline constexpr int F10 = kAboveCharacters + 131;
inline constexpr int F9 = kAboveCharacters + 133;
inline constexpr int Home = kAboveCharacters + 142;
inline constexpr int End = kAboveCharacters + 143;
inline constexpr int Del = kAboveCharacters + 144;
inline constexpr int Ins = kAboveCharacters + 145;
inline constexpr int PgUp = kAboveCharacters + 146;
inline constexpr int PgDn = kAboveCharacters + 147;
inline constexpr int F3 = kAboveCharacters + 150, F4 = kAboveCharacters + 151,
                     F5 = kAboveCharacters + 152, F6 = kAboveCharacters + 153,
                     F7 = kAboveCharacters + 154, F8 = kAboveCharacters + 155,
                     F11 = kAboveCharacters + 156, F12 = kAboveCharacters + 157;
// Shows the screen's help window: a key no screen uses for anything else.
inline constexpr int Help = F12;
}  // namespace KeyCode

inline constexpr int kCtrlG = 7;
inline constexpr int kPoundSign = 156;

// One key as the keyboard delivers it: a CP437 character, or an extended key
// already translated to its KeyCode.
struct Key {
  int code = 0;
  bool extended = false;
};

// Why the program ends without the user choosing to.
enum class EndingCause { HangUp, Terminated, LostTerminal, WrongPasswords };

// The program must end now: thrown by a key wait once a hang-up or termination signal
// has arrived or the terminal is gone, and after the third wrong password. RunProgram
// catches it.
struct ProgramEnding {
  EndingCause cause = EndingCause::Terminated;
};

class KeySource {
 public:
  virtual ~KeySource() = default;
  virtual Key WaitKey() = 0;         // blocks until a key is there
  virtual void DiscardTypeAhead() = 0;
};

// Where the screen model is shown and the speaker sounds.
class Display {
 public:
  virtual ~Display() = default;
  virtual void Show(const Screen& screen) = 0;
  virtual void Beep() = 0;
};

}  // namespace cw
