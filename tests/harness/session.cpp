/*
 * Drives the program from a queue of scripted keys and checks against a virtual screen, in a
 * temporary working directory. A test first queues keys and checks, then Run calls the operation,
 * whose key waits take entries from the front of that queue. A check runs inside such a wait, so
 * it sees the screen as the program left it just before the next key. Clock, stop and printer
 * services are lambdas reading the session's own fields, and the screen comparisons build on the
 * row and attribute readers.
 */
#include "harness/session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <memory>
#include <sstream>

#include "device/printer_sink.h"
#include "text/charsets.h"

namespace cw::test {

Key Ch(int code) { return Key{code, false}; }
Key Ext(int code) { return Key{code, true}; }

// Checks at the front run first, even when no key follows them: after Press(Enter).Check(c) the
// wait after Enter runs c and only then throws ScriptEnded.
Key ScriptedKeys::WaitKey() {
  while (!keys_.empty() && keys_.front().check) {
    // Moved out before the pop, which destroys the entry, so the check runs with the queue already
    // past it and may add keys itself.
    auto check = std::move(keys_.front().check);
    keys_.pop_front();
    check();
  }
  if (keys_.empty()) throw ScriptEnded();
  Scripted next = keys_.front();
  keys_.pop_front();
  if (next.ending) throw ProgramEnding{};
  return next.key;
}

// Drops only consecutive repeats: A, A, B, A is kept as A, B, A.
void FakeDisplay::Show(const Screen& screen) {
  ++shows;
  std::string status = screen.RowText(kStatusRow);
  std::size_t first = status.find_first_not_of(' ');
  status = first == std::string::npos ? "" : status.substr(first, status.find_last_not_of(' ') - first + 1);
  if (statuses.empty() || statuses.back() != status) statuses.push_back(status);
}

// Polling never runs a check; one at the front hides a later Esc until a key wait has run it. The
// ending stays queued, so the next WaitKey still throws ProgramEnding, while Esc is used up.
bool ScriptedKeys::StopRequested() {
  if (keys_.empty() || keys_.front().check) return false;
  if (keys_.front().ending) return true;
  if (keys_.front().key.code != KeyCode::Esc || keys_.front().key.extended) return false;
  keys_.pop_front();
  return true;
}

// Stops at the first entry not marked as typed ahead, so checks and endings, which never carry the
// mark, survive along with whatever stands behind them.
void ScriptedKeys::DiscardTypeAhead() {
  while (!keys_.empty() && keys_.front().typedAhead) keys_.pop_front();
}

std::string ToUtf8(std::string_view cp437) {
  std::string text(cp437);
  std::replace(text.begin(), text.end(), '\0', ' ');  // a cell never written shows as a blank
  return Cp437ToUtf8(text);
}

// Members are built in declaration order, so program is handed console_ and services_ before
// either is constructed; its constructor may bind them but not use them.
Session::Session()
    : program(console_, services_), console_(display_, keys_) {
  std::string pattern = (std::filesystem::temp_directory_path() / "coinwick-test-XXXXXX").string();
  // mkdtemp overwrites the X's in place, so pattern holds the real folder name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  previousDir_ = std::filesystem::current_path();
  // The working directory belongs to the whole process, so two sessions alive at once would
  // disturb each other.
  std::filesystem::current_path(dir_);
  // Read at each call through this, so SetToday in the middle of a script takes effect.
  services_.today = [this] { return today_; };
  services_.wallClock = [this] {
    WallTime now = timeOfDay_;
    now.date = today_;
    return now;
  };
  services_.milliseconds = [this] { return clockMs_; };
  services_.runCommandShell = [this] { ++shellRuns; };
  services_.stop = [this] { return keys_.StopRequested(); };
  services_.printer = [this](std::string_view bytes) {
    AppendToPrinterFile(bytes, services_.stop);
  };
  std::signal(SIGPIPE, SIG_IGN);  // as the program does
}

// Leaves the folder before removing it; the error codes keep a failed clean-up from throwing out
// of the destructor.
Session::~Session() {
  std::error_code ignored;
  std::filesystem::current_path(previousDir_, ignored);
  std::filesystem::remove_all(dir_, ignored);
}

Session& Session::Type(std::string_view text) {
  // Where char is signed, byte 0x82 would become -126 without the cast; the key code has to be
  // 130.
  for (char c : text) keys_.Add(Ch(static_cast<std::uint8_t>(c)));
  return *this;
}

Session& Session::TypeAhead(std::string_view text) {
  for (char c : text) keys_.Add(Ch(static_cast<std::uint8_t>(c)), true);
  return *this;
}

Session& Session::Check(std::function<void()> check) {
  keys_.AddCheck(std::move(check));
  return *this;
}

Session& Session::Press(Key key, int times) {
  for (int i = 0; i < times; ++i) keys_.Add(key);
  return *this;
}

Session& Session::Press(std::initializer_list<Key> keys) {
  for (Key key : keys) keys_.Add(key);
  return *this;
}

// Only a dry script is caught here; a ProgramEnding the operation lets out passes on to the
// caller.
bool Session::Run(const std::function<void(Program&)>& operation) {
  try {
    operation(program);
    return true;
  } catch (const ScriptEnded&) {
    return false;
  }
}

std::string Session::Row(int row) const {
  std::string text = console_.screen().RowText(row);
  // On a blank row the search gives npos, and npos + 1 wraps to 0, so the whole row is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return ToUtf8(text);
}

std::string Session::Text(int column, int row, int length) const {
  return console_.screen().RowText(row).substr(column - 1, length);
}

void Session::UseColourMonitor() { UseColourMonitorColours(console_.colours); }

Attr Session::AttrAt(int column, int row) const { return console_.screen().At(column, row).attr; }

bool Session::BlinksHighlighted(int column, int row) const {
  Attr attr = AttrAt(column, row), cursor = console_.AttrOf(ColourRole::Reverse);
  return AttrBlinks(attr) && AttrForeground(attr) == AttrForeground(cursor) &&
         AttrBackground(attr) == AttrBackground(cursor);
}

ColourRole Session::RoleAt(int column, int row) const {
  Attr attr = AttrAt(column, row);
  // The first role in this order wins when several share an attribute.
  for (ColourRole role : {ColourRole::Normal, ColourRole::Reverse, ColourRole::Header,
                          ColourRole::Status, ColourRole::Blink, ColourRole::Warning})
    if (console_.AttrOf(role) == attr) return role;
  ADD_FAILURE() << "cell " << column << "," << row << " has no colour role";
  return ColourRole::Normal;
}

std::string Session::ScreenText() const {
  std::string text;
  for (int row = 1; row <= kScreenRows; ++row) text += Row(row) + "\n";
  return text;
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string Session::ReadFile(const std::string& name) const {
  std::ifstream in(dir_ / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::map<std::string, std::string> Session::DataFiles() const {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir_))
    if (entry.path().extension() != ".LCK")
      files[entry.path().filename().string()] = ReadFile(entry.path().filename());
  return files;
}

namespace {

std::string ColourMap(const Session& session) {
  std::vector<Attr> seen;
  std::string map;
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      Attr attr = session.AttrAt(column, row);
      auto at = std::find(seen.begin(), seen.end(), attr);
      // Inserting may move the vector's storage, so the iterator is taken anew from insert.
      if (at == seen.end()) at = seen.insert(seen.end(), attr);
      map += static_cast<char>('a' + (at - seen.begin()));
    }
    map += "\n";
  }
  for (std::size_t i = 0; i < seen.size(); ++i)
    map += std::string(i == 0 ? "" : " ") + static_cast<char>('a' + i) + "=" +
           std::to_string(AttrForeground(seen[i])) + "/" + std::to_string(AttrBackground(seen[i])) +
           (AttrBlinks(seen[i]) ? "+blink" : "");
  return map + "\n";
}

void CompareWithGolden(const std::string& actual, const std::string& name) {
  std::filesystem::path golden = std::filesystem::path(COINWICK_SCREENS_DIR) / (name + ".screen");
  std::ifstream in(golden, std::ios::binary);
  std::ostringstream expected;
  expected << in.rdbuf();
  // The stream state tells whether the golden file opened; a missing one fails even against empty
  // text.
  if (in && expected.str() == actual) return;
  std::ofstream(golden.string() + ".actual", std::ios::binary) << actual;
  std::istringstream e(expected.str()), a(actual);
  std::string diff, el, al;
  for (int row = 1; std::getline(a, al); ++row) {
    if (!std::getline(e, el)) el.clear();
    if (el != al) diff += "row " + std::to_string(row) + "\n  want: " + el + "\n  got:  " + al + "\n";
  }
  ADD_FAILURE() << "screen differs from " << golden << " (actual written beside it)\n" << diff;
}

}  // namespace

void ExpectScreen(const Session& session, const std::string& name) {
  CompareWithGolden(session.ScreenText(), name);
}

void ExpectColourScreen(const Session& session, const std::string& name) {
  CompareWithGolden(session.ScreenText() + ColourMap(session), name);
}

// Only queues entries, which run after this returns: hence the shared string and the copy of line.
// The session is held by reference and must outlive the script.
void PressHelpAndBack(Session& session, const std::string& line) {
  auto before = std::make_shared<std::string>();
  session.Check([&session, before] { *before = session.ScreenText(); });
  session.Press(K::Help).Check([&session, line] {
    EXPECT_NE(session.ScreenText().find(line), std::string::npos) << session.ScreenText();
    EXPECT_EQ(session.console().ReadStatusLine(), "Press Any Key To Return");
  });
  session.Press(K::Space).Check([&session, before] { EXPECT_EQ(session.ScreenText(), *before); });
}

}  // namespace cw::test
