// The program in real terminals: window sizes, locales and what is left after it ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "calendar/dates.h"
#include "e2e/e2e_steps.h"
#include "e2e/tmux_pane.h"

namespace cw::test {
namespace {

std::vector<std::string> WrittenLines(TmuxPane& pane) {
  std::vector<std::string> written;
  for (std::string line : pane.Lines()) {
    line.erase(line.find_last_not_of(' ') + 1);
    if (!line.empty()) written.push_back(line);
  }
  return written;
}

// The terminal may bring back what a narrower window cut off; the notice must stand alone.
TEST(Terminal, ASmallWindowShowsOnlyItsNoticeWhateverWasThereBefore) {
  TmuxPane pane(120, 40);
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, kWorkingDate));
  pane.Resize(79, 25);
  ASSERT_TRUE(pane.WaitFor("This one is 79 by 25"));
  pane.Resize(80, 23);
  ASSERT_TRUE(pane.WaitFor("This one is 80 by 23"));
  std::vector<std::string> want = {"Coinwick needs a terminal of 80 columns by 24 rows.",
                                   "This one is 80 by 23: please enlarge the window."};
  EXPECT_EQ(WrittenLines(pane), want);
  pane.Resize(80, 25);
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
  EXPECT_NE(pane.Lines()[24].find("Please Select Required Option"), std::string::npos);
}

std::vector<std::string> MainMenuUnder(const std::string& environment) {
  TmuxPane pane(80, 25, environment);
  StartOnDate(pane, kWorkingDate);
  return pane.Lines();
}

// The same screen whatever the terminal type, with line characters from Unicode or from
// the terminal's own line set.
TEST(Terminal, TheMainMenuIsTheSameUnderEachTerminalType) {
  for (const char* locale : {"LANG=C.UTF-8 LC_ALL=C.UTF-8", "LANG=C LC_ALL=C"}) {
    std::vector<std::string> want = MainMenuUnder(std::string(locale) + " TERM=xterm");
    ASSERT_EQ(want.size(), 25u) << locale;
    for (const char* term : {"vt100", "vt220", "linux", "rxvt-unicode", "screen-256color"})
      EXPECT_EQ(MainMenuUnder(std::string(locale) + " TERM=" + term), want) << locale << term;
  }
}

// LINES and COLUMNS left in the environment from another window once made an 80x25 window
// too small, or one row short.
TEST(Terminal, TheWindowsOwnSizeCountsNotLinesAndColumns) {
  for (const char* stale : {"LINES=20 COLUMNS=70", "LINES=24 COLUMNS=80"}) {
    std::vector<std::string> menu = MainMenuUnder(stale);
    ASSERT_EQ(menu.size(), 25u) << stale;
    EXPECT_EQ(menu[0].rfind("┌", 0), 0u) << stale << "\n" << menu[0];
    EXPECT_NE(menu[24].find("Please Select Required Option"), std::string::npos) << stale;
  }
}

// The linux console has no alternate screen: leaving it as the shell's clear does.
TEST(Terminal, WithoutAnAlternateScreenExitLeavesItClearInTheTerminalsColours) {
  TmuxPane pane(80, 25, "TERM=linux", "sh -c '\"$0\"; echo Ended; sleep 30'");
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, kWorkingDate));
  pane.Literal("0");
  ASSERT_TRUE(pane.WaitFor("Ended"));
  EXPECT_EQ(WrittenLines(pane), std::vector<std::string>{"Ended"});
  EXPECT_EQ(pane.Lines()[0], "Ended");
  for (const std::string& line : pane.LinesWithColours())
    EXPECT_EQ(line.find("40m"), std::string::npos) << line;
}

// The program as a job of an interactive shell (bash keeps job control only with its
// standard error on the terminal); once it stops, Enter brings it back with fg.
constexpr const char* kAsAJob =
    R"(bash -c 'exec 2>/dev/tty; exec bash --norc -i -c "\"\$1\"; read; fg; sleep 30" job "$0"')";

bool Shows(TmuxPane& pane, const std::string& text) {
  for (const std::string& line : pane.Lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

// The program gets the terminal back from a command shell that was killed; it used to
// stop at its next key wait until brought back with fg.
TEST(Terminal, AKilledCommandShellGivesTheTerminalBack) {
  TmuxPane pane(80, 25, "", kAsAJob);
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, kWorkingDate));
  pane.Literal("7");
  ASSERT_TRUE(pane.WaitFor("Type Exit To Return To Coinwick"));
  pane.Literal("kill -9 $$");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
  pane.Literal("5");
  EXPECT_TRUE(pane.WaitFor("Coinwick Change Date"));
}

// Stopped by a signal curses does not see and brought back, the program used to leave the
// terminal in the shell's modes (keys echoed, read a line at a time) and its text on screen.
TEST(Terminal, AfterAStopAndContinueTheKeysAndTheScreenComeBack) {
  TmuxPane pane(80, 25, "", kAsAJob);
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, kWorkingDate));
  int pid = pane.ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(std::system(("kill -STOP " + std::to_string(pid)).c_str()), 0);
  ASSERT_TRUE(pane.WaitFor("Stopped"));
  pane.Keys("Enter");
  for (int wait = 0; wait < 100 && Shows(pane, "Stopped"); ++wait)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(Shows(pane, "Stopped"));
  EXPECT_TRUE(Shows(pane, "(1) Open File"));
  pane.Literal("5");
  EXPECT_TRUE(pane.WaitFor("Coinwick Change Date"));
}

// Text another program wrote over the screen stays until Ctrl+L repaints it all.
TEST(Terminal, CtrlLRepaintsTheScreenAndIsNoKey) {
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, kWorkingDate));
  pane.Literal("5");
  ASSERT_TRUE(pane.WaitFor("Enter Date:"));
  std::vector<std::string> before = pane.Lines();
  std::ofstream("/proc/" + std::to_string(pane.ProgramPid()) + "/fd/1") << "\r\nWall message";
  ASSERT_TRUE(pane.WaitFor("Wall message"));
  pane.Keys("C-l");
  pane.Literal("0");  // the date field saw no key before this digit: it becomes the first
  std::vector<std::string> want = before;
  std::size_t day = want[13].find("Enter Date:") + 11;
  ASSERT_LT(day, want[13].size());
  want[13][day] = '0';
  ASSERT_TRUE(pane.WaitFor(want[13].substr(day - 11, 19)));
  EXPECT_EQ(pane.Lines(), want);
}

// A file grown past the size limit is a write error to retry or ignore; the limit's
// signal used to end the program, the terminal left as it was.
TEST(Terminal, AFileSizeLimitIsAFailedWrite) {
  TmuxPane pane(80, 25, "", "sh -c 'ulimit -f 1; exec \"$0\"'");
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, kWorkingDate));
  ASSERT_NO_FATAL_FAILURE(ConfirmNewDataSet(pane, "HOME"));
  EXPECT_TRUE(pane.WaitFor("Disk Full Retry Or Ignore (R/I)?"));
  EXPECT_TRUE(pane.Alive());
}

// A folder of its own under the temporary directory, removed afterwards.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& name)
      : dir_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
    std::error_code failed;
    std::filesystem::create_directories(dir_, failed);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  std::string Quoted(const std::string& file = "") const {
    return "'" + (file.empty() ? dir_ : dir_ / file).string() + "'";
  }
  std::filesystem::path Path(const std::string& file) const { return dir_ / file; }

 private:
  std::filesystem::path dir_;
};

bool Succeeds(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// A direct-colour terminal (colour numbers from 8 up are red-green-blue values), its entry
// compiled with tic into the folder: the environment that names it, or "" without tic.
std::string DirectColourTerminalIn(const ScratchFolder& folder) {
  std::ofstream(folder.Path("direct.src"))
      << "coinwick-direct|direct colour,\n"
         "\tcolors#0x1000000, pairs#0x10000, RGB,\n"
         "\tsetaf=\\E[%?%p1%{8}%<%t3%p1%d%e38\\:2\\:\\:%p1%{65536}%/%d\\:%p1%{256}%/%{255}%&%d"
         "\\:%p1%{255}%&%d%;m,\n"
         "\tsetab=\\E[%?%p1%{8}%<%t4%p1%d%e48\\:2\\:\\:%p1%{65536}%/%d\\:%p1%{256}%/%{255}%&%d"
         "\\:%p1%{255}%&%d%;m,\n"
         "\tuse=xterm-256color,\n";
  bool made = Succeeds("tic -x -o " + folder.Quoted() + " " + folder.Quoted("direct.src"));
  return made ? "TERMINFO=" + folder.Quoted() + " TERM=coinwick-direct" : "";
}

// An ISO 8859-1 locale built into the folder (none need be installed): the environment
// that selects it, or "" without localedef or luit.
std::string Latin1LocaleIn(const ScratchFolder& folder) {
  const std::string name = "en_GB.ISO-8859-1";
  bool made = Succeeds("localedef -i en_GB -f ISO-8859-1 " + folder.Quoted(name)) &&
              Succeeds("command -v luit");
  return made ? "LOCPATH=" + folder.Quoted() + " LANG=" + name + " LC_ALL=" + name : "";
}

// Bright white (colour 15) on such a terminal was the value 15: a blue so dark it is black.
TEST(Terminal, BrightColoursOnADirectColourTerminalAreBright) {
  ScratchFolder folder("coinwick-terminfo");
  std::string terminal = DirectColourTerminalIn(folder);
  if (terminal.empty()) GTEST_SKIP() << "needs tic";
  TmuxPane pane(80, 25, terminal);
  ASSERT_TRUE(pane.WaitFor("Are You Using A Colour Monitor (Y/N)?"));
  pane.Literal("y");
  ASSERT_TRUE(pane.WaitFor("Press The Space Bar To Continue..."));
  std::string status = pane.LinesWithColours()[24];
  EXPECT_NE(status.find("38;2;255;255;255m"), std::string::npos) << status;
  EXPECT_NE(status.find("44m"), std::string::npos) << status;
}

struct LocaleCase {
  std::string environment, launcher;
  std::string shown;  // the description as the terminal shows it
};

// "Müñú £5" typed on a UTF-8 terminal, and on one that luit turns into ISO 8859-1.
void ExpectTypedShownAndSaved(const LocaleCase& c) {
  TmuxPane pane(80, 25, c.environment, c.launcher);
  WriteDataSetFiles(pane.dir(), "HOME", "150689", [](DataSet& data) {
    data.YearStartMonth = 1;
    data.YearStartYear = 89;
    data.Year = DeriveFinancialYear(1, 89);
  });
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, "150689"));
  ASSERT_NO_FATAL_FAILURE(ChooseOpenFile(pane, "HOME"));
  ASSERT_TRUE(pane.WaitFor("Current File=")) << c.environment;
  pane.Literal("3");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  pane.Literal("1");
  ASSERT_TRUE(pane.WaitFor("Coinwick Add/Amend Transaction Types"));
  pane.Literal("FOOD");
  pane.Keys("Enter");
  pane.Literal("Müñú £5");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor(c.shown)) << c.environment << "\n" << pane.Lines()[9];
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  ASSERT_NO_FATAL_FAILURE(CloseFromSubMenu(pane));
  std::string saved = FileBytes(pane.dir() / "HOME.CW");
  EXPECT_NE(saved.find("M\x81\xA4\xA3 \x9C" "5"), std::string::npos) << c.environment;
}

// In the C locale the UTF-8 a terminal sends is read as UTF-8 (its letters once became other
// characters, "ú" a "º"), and what ASCII cannot show is shown as "?" ("#" for "£").
TEST(Terminal, InTheCLocaleLettersTypedInUtf8AreSavedAsTyped) {
  ExpectTypedShownAndSaved({"LANG=C LC_ALL=C", "", "M??? #5"});
}

// An xterm started with LANG=C sends ISO 8859-1 (luit stands in for it); its letters were
// dropped without a word.
TEST(Terminal, InTheCLocaleLettersTypedInIso8859Dash1AreSavedAsTyped) {
  if (!Succeeds("command -v luit")) GTEST_SKIP() << "needs luit";
  ExpectTypedShownAndSaved({"LANG=C LC_ALL=C", "luit -encoding ISO8859-1 --", "M??? #5"});
}

// In a single-byte locale the letters it holds were shown as "?".
TEST(Terminal, InAnIso8859Dash1LocaleAccentedLettersAreTypedShownAndSaved) {
  ScratchFolder folder("coinwick-locale");
  std::string locale = Latin1LocaleIn(folder);
  if (locale.empty()) GTEST_SKIP() << "needs localedef and luit";
  ExpectTypedShownAndSaved(
      {locale, "luit -encoding ISO8859-1 --", "Müñú £5"});
}

}  // namespace
}  // namespace cw::test
