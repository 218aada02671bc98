// The scripted session: a virtual screen, scripted keys, a fixed clock and a temporary
// working directory, with helpers to drive the program as a user would.
#pragma once
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "console/console.h"
#include "program/program.h"

namespace cw::test {

struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("the key script ran out") {}
};

// A key to put in the script: a character, or an extended key by its KeyCode.
Key Ch(int code);
Key Ext(int code);
namespace K {
inline const Key Left = Key{KeyCode::Left, true}, Right = Key{KeyCode::Right, true},
                 Up = Key{KeyCode::Up, true}, Down = Key{KeyCode::Down, true},
                 F1 = Key{KeyCode::F1, true}, F2 = Key{KeyCode::F2, true},
                 F9 = Key{KeyCode::F9, true}, F10 = Key{KeyCode::F10, true},
                 F3 = Key{KeyCode::F3, true}, F12 = Key{KeyCode::F12, true},
                 Help = Key{KeyCode::Help, true},
                 Home = Key{KeyCode::Home, true}, End = Key{KeyCode::End, true},
                 Del = Key{KeyCode::Del, true}, Ins = Key{KeyCode::Ins, true},
                 PgUp = Key{KeyCode::PgUp, true}, PgDn = Key{KeyCode::PgDn, true},
                 Enter = Key{KeyCode::Enter, false}, Esc = Key{KeyCode::Esc, false},
                 Backspace = Key{KeyCode::Backspace, false}, Space = Key{KeyCode::Space, false},
                 Tab = Key{KeyCode::Tab, false};
}  // namespace K

// é â à Ä Å É æ Æ ô: code-page letters whose bytes once equalled F2, F10, F9, Home, End,
// Del, Ins, PgUp and PgDn.
inline constexpr std::string_view kLettersLikeKeys = "\x82\x83\x85\x8E\x8F\x90\x91\x92\x93";

class ScriptedKeys : public KeySource {
 public:
  Key WaitKey() override;
  void DiscardTypeAhead() override;
  void Add(Key key, bool typedAhead = false) { keys_.push_back({key, typedAhead, false, {}}); }
  // The key wait that follows throws ProgramEnding, as after a hang-up or SIGTERM.
  void AddEnding() { keys_.push_back({Key{}, false, true, {}}); }
  // Runs when the program next waits for a key after the keys added before it.
  void AddCheck(std::function<void()> check) {
    keys_.push_back({Key{}, false, false, std::move(check)});
  }
  std::size_t Left() const { return keys_.size(); }
  // As the terminal's: true when the next scripted key is Esc (taken) or the ending.
  bool StopRequested();

 private:
  struct Scripted {
    Key key;
    bool typedAhead;
    bool ending;
    std::function<void()> check;
  };
  std::deque<Scripted> keys_;
};

class FakeDisplay : public Display {
 public:
  void Show(const Screen& screen) override;
  void Beep() override { ++beeps; }
  int shows = 0;
  int beeps = 0;
  std::vector<std::string> statuses;  // each status line shown, repeats left out
};

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  Program program;
  Console& console() { return console_; }
  const std::filesystem::path& dir() const { return dir_; }

  // Keys: each piece of text is typed character by character.
  Session& Type(std::string_view text);
  Session& Press(Key key, int times = 1);
  Session& Press(std::initializer_list<Key> keys);
  // Keys that are already waiting in the keyboard buffer when the next key is read.
  Session& TypeAhead(std::string_view text);
  std::size_t KeysLeft() const { return keys_.Left(); }
  // The terminal is hung up (or the program terminated) at this point of the script.
  Session& HangUp() {
    keys_.AddEnding();
    return *this;
  }
  // Looks at the program while it waits for the next key, then lets it go on.
  Session& Check(std::function<void()> check);

  // Runs an operation until it returns or the script runs dry; true if it returned.
  bool Run(const std::function<void(Program&)>& operation);

  // The screen: a row as UTF-8 (glyphs shown as the terminal shows them), trailing blanks trimmed.
  std::string Row(int row) const;
  std::string Text(int column, int row, int length) const;  // CP437 bytes
  ColourRole RoleAt(int column, int row) const;
  Attr AttrAt(int column, int row) const;
  // Blinking in the cursor's highlight colours, as the row a question is about is shown.
  bool BlinksHighlighted(int column, int row) const;
  std::string ScreenText() const;  // 25 rows joined by newlines
  int Beeps() const { return display_.beeps; }
  // The status lines the terminal has shown, in order, without their centring blanks.
  const std::vector<std::string>& ShownStatuses() const { return display_.statuses; }

  void SetToday(int day, int month, int year) { today_ = {day, month, year}; }
  // The wall clock's time of day on today's date (backups are named by it).
  void SetTimeOfDay(int hour, int minute, int second) { timeOfDay_ = {{}, hour, minute, second}; }
  // The steady clock stands still unless a test moves it.
  void AdvanceClock(std::int64_t milliseconds) { clockMs_ += milliseconds; }
  // The colours after "Y" to the colour question, so that every role looks different.
  void UseColourMonitor();
  std::string ReadFile(const std::string& name) const;
  // Every file of the working directory by name, but the lock files, which hold no data.
  std::map<std::string, std::string> DataFiles() const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path previousDir_;
  FakeDisplay display_;
  ScriptedKeys keys_;
  Console console_;
  Services services_;
  CalendarDate today_{22, 12, 2026};
  WallTime timeOfDay_{{}, 9, 30, 0};
  std::int64_t clockMs_ = 0;

 public:
  int shellRuns = 0;
};

// At this point of the script: the help key, then Space. Checks that the window holds `line`
// over the screen and that the screen is as it was afterwards.
void PressHelpAndBack(Session& session, const std::string& line);

// Compares the whole screen with tests/screens/NAME.screen; on a mismatch writes
// NAME.screen.actual beside it and fails with a diff.
void ExpectScreen(const Session& session, const std::string& name);
// The same with the colours: after the text, each cell's attribute as a letter (the first
// attribute on the screen is "a", the next new one "b"...), and a line naming each letter's
// foreground and background.
void ExpectColourScreen(const Session& session, const std::string& name);

std::string ToUtf8(std::string_view cp437);

}  // namespace cw::test
