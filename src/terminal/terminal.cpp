#include "terminal/terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <pwd.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <term.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "terminal/end_signal.h"
#include "terminal/key_decoder.h"
#include "text/charsets.h"

namespace cw {
namespace {

constexpr int kEscDelayMs = 25;
constexpr int kCtrlL = 12;  // the usual key for repainting a terminal program's screen
constexpr int kShortestRows = kScreenRows - 1;
// PC colour index -> curses colour.
constexpr short kCursesColour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                    COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
// The bright PC colours 8 to 15 as red-green-blue values, for a terminal whose colour
// numbers beyond the first eight are such values (more than 256 colours): there the
// numbers 8 to 15 would be shades of black.
constexpr int kBrightRgb[8] = {0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                               0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

volatile std::sig_atomic_t g_cursesActive = 0;
volatile std::sig_atomic_t g_resized = 0;
volatile std::sig_atomic_t g_continued = 0;

void RestoreAndReraise(int signal) {
  if (g_cursesActive) endwin();
  g_cursesActive = 0;
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void NoteResize(int) { g_resized = 1; }
void NoteContinue(int) { g_continued = 1; }

void InstallSignalHandlers() {
  for (int signal : {SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGSYS, SIGTRAP})
    std::signal(signal, RestoreAndReraise);
  // Every other signal that would end the program ends it as a termination does: saved,
  // and with the terminal put back; the key wait turns the request into ProgramEnding.
  for (int signal : {SIGTERM, SIGHUP, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU,
                     SIGIO})
    CatchEndSignal(signal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) CatchEndSignal(signal);
  std::signal(SIGXFSZ, SIG_IGN);  // a file grown past its limit is a failed write instead
  CatchSignal(SIGWINCH, NoteResize);
  CatchSignal(SIGCONT, NoteContinue);
  std::signal(SIGINT, SIG_IGN);
}

// The terminal's input bytes, read straight from standard input; a resize, a continue
// after a stop or an end request is handled while waiting.
class TerminalBytes : public ByteReader {
 public:
  TerminalBytes(std::function<void()> onResize, std::function<void()> onContinue)
      : onResize_(std::move(onResize)), onContinue_(std::move(onContinue)) {}

  int ReadByte(int timeoutMs) override {
    for (;;) {
      AttendToSignals();
      pollfd input{STDIN_FILENO, POLLIN, 0};
      int ready = poll(&input, 1, timeoutMs);
      if (ready == 0) return kNoByte;
      unsigned char byte = 0;
      ssize_t got = ready > 0 ? read(STDIN_FILENO, &byte, 1) : -1;
      if (got == 1) return byte;
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      throw ProgramEnding{EndingCause::LostTerminal};  // end of input or a read error
    }
  }

 private:
  void AttendToSignals() {
    if (int signal = EndSignal())
      throw ProgramEnding{signal == SIGHUP ? EndingCause::HangUp : EndingCause::Terminated};
    if (g_continued) {
      g_continued = 0;
      g_resized = 0;  // the continue repaints at the present size anyway
      onContinue_();
    }
    if (g_resized) {
      g_resized = 0;
      onResize_();
    }
  }

  std::function<void()> onResize_;
  std::function<void()> onContinue_;
};

// ACS stand-ins for the box characters when the terminal cannot show Unicode.
chtype AsciiGlyph(std::uint8_t ch) {
  switch (ch) {
    case 0xC9: case 0xDA: return ACS_ULCORNER;
    case 0xBB: case 0xBF: return ACS_URCORNER;
    case 0xC8: case 0xC0: return ACS_LLCORNER;
    case 0xBC: case 0xD9: return ACS_LRCORNER;
    case 0xCD: case 0xC4: return ACS_HLINE;
    case 0xBA: case 0xB3: return ACS_VLINE;
    case 0xCB: return ACS_TTEE;
    case 0xCA: return ACS_BTEE;
    case 0xCE: return ACS_PLUS;
    case 0xCC: return ACS_LTEE;
    case 0xB9: return ACS_RTEE;
    default: return static_cast<unsigned char>(AsciiStandIn(ch));
  }
}

// A shell killed by a signal may leave its own process group in the foreground, and the
// program's next use of the terminal would stop it: take the terminal back.
void TakeBackTerminal(pid_t foreground) {
  if (foreground != getpgrp() || tcgetpgrp(STDIN_FILENO) == foreground) return;
  auto oldTtou = std::signal(SIGTTOU, SIG_IGN);
  tcsetpgrp(STDIN_FILENO, foreground);
  std::signal(SIGTTOU, oldTtou);
}

// The terminal's string for a capability, or nullptr when it has none.
const char* Capability(const char* name) {
  const char* text = tigetstr(const_cast<char*>(name));
  return text == reinterpret_cast<const char*>(-1) ? nullptr : text;
}

// A UTF-8 locale's terminal sends UTF-8 and a single-byte locale's its own bytes; the C
// locale holds no characters beyond ASCII, and its terminal may send either (tmux UTF-8,
// xterm started with LANG=C ISO 8859-1).
KeyCharset KeysCharset(bool unicode) {
  if (unicode) return KeyCharset::Utf8;
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    char ch = static_cast<char>(byte);
    wchar_t wide = 0;
    std::mbtowc(nullptr, nullptr, 0);
    if (std::mbtowc(&wide, &ch, 1) == 1) return KeyCharset::Latin1;
  }
  return KeyCharset::Utf8OrLatin1;
}

}  // namespace

struct Terminal::State {
  bool unicode = false;
  // In a single-byte locale: the code page characters it can show as themselves.
  std::array<bool, 256> localeShows{};
  bool sixteenColours = false;
  attr_t blinkAttr = A_BLINK;
  Screen shown;   // what the terminal shows
  Screen wanted;  // the last model asked for, redrawn after a resize
  bool valid = false;  // `shown` matches the terminal
  bool tooSmall = false;
  bool open = false;
  TerminalBytes bytes{[this] { Resize(); }, [this] { Continue(); }};
  std::unique_ptr<KeyDecoder> keys;

  void Resize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
      resize_term(size.ws_row, size.ws_col);
    // The terminal may bring back cells a narrower window had cut off.
    Repaint();
  }

  void Repaint() {
    clearok(curscr, TRUE);
    valid = false;
    Render(wanted);
  }

  // A stop that curses did not see (SIGSTOP, a stop for using the terminal from the
  // background) lets the shell reset the terminal's modes and write over the screen.
  void Continue() {
    reset_prog_mode();
    Resize();
  }

  void NoteLocaleCharacters() {
    for (int ch = 0x80; ch <= 0xFF; ++ch) {
      char bytes[MB_LEN_MAX];
      std::wctomb(nullptr, 0);
      wchar_t wide = static_cast<wchar_t>(Cp437ToUnicode(static_cast<std::uint8_t>(ch)));
      localeShows[ch] = std::wctomb(bytes, wide) == 1;
    }
  }

  bool TooSmall() const { return LINES < kShortestRows || COLS < kScreenColumns; }
  // One row short, the header's upper frame line (all any screen draws on row 1) is left out.
  int FirstShownRow() const { return LINES >= kScreenRows ? 1 : 2; }

  short PairOf(int fg, int bg) const {
    return sixteenColours ? static_cast<short>(1 + fg + 16 * bg)
                          : static_cast<short>(1 + (fg & 7) + 8 * bg);
  }

  void InitColours() {
    if (!has_colors()) return;
    start_color();
    sixteenColours = COLORS >= 16 && COLOR_PAIRS > 16 * 8;
    for (int bg = 0; bg < 8; ++bg)
      for (int fg = 0; fg < (sixteenColours ? 16 : 8); ++fg)
        init_extended_pair(PairOf(fg, bg), CursesColour(fg), kCursesColour[bg]);
  }

  static int CursesColour(int pc) {
    if (pc < 8) return kCursesColour[pc];
    return COLORS > 256 ? kBrightRgb[pc & 7] : kCursesColour[pc & 7] + 8;
  }

  void DrawCell(int column, int row, const Cell& cell) {
    int line = row - FirstShownRow();
    int fg = AttrForeground(cell.attr), bg = AttrBackground(cell.attr);
    attr_t attrs = A_NORMAL;
    if (!sixteenColours && fg >= 8) attrs |= A_BOLD;
    if (AttrBlinks(cell.attr)) attrs |= blinkAttr;
    short pair = has_colors() ? PairOf(fg, bg) : 0;
    if (!has_colors() && bg > fg) attrs |= A_REVERSE;
    if (unicode || localeShows[cell.ch]) {
      wchar_t text[2] = {static_cast<wchar_t>(Cp437ToUnicode(cell.ch)), 0};
      if (cell.ch == 0) text[0] = L' ';
      cchar_t glyph;
      setcchar(&glyph, text, attrs, pair, nullptr);
      mvadd_wch(line, column - 1, &glyph);
    } else {
      mvaddch(line, column - 1, AsciiGlyph(cell.ch) | attrs | COLOR_PAIR(pair));
    }
  }

  void ShowTooSmall() {
    erase();
    std::string need = "Coinwick needs a terminal of 80 columns by 24 rows.";
    std::string have = "This one is " + std::to_string(COLS) + " by " + std::to_string(LINES) +
                       ": please enlarge the window.";
    mvaddnstr(0, 0, need.c_str(), COLS);
    if (LINES > 1) mvaddnstr(1, 0, have.c_str(), COLS);
    refresh();
  }

  void Render(const Screen& screen) {
    wanted = screen;
    tooSmall = TooSmall();
    if (tooSmall) {
      ShowTooSmall();
      valid = false;
      return;
    }
    if (!valid) {
      erase();
      clearok(curscr, TRUE);
    }
    for (int row = FirstShownRow(); row <= kScreenRows; ++row)
      for (int column = 1; column <= kScreenColumns; ++column)
        if (!valid || !(screen.At(column, row) == shown.At(column, row)))
          DrawCell(column, row, screen.At(column, row));
    shown = screen;
    valid = true;
    move(kScreenRows - FirstShownRow(), 0);
    refresh();
  }
};

std::string Terminal::Unusable() {
  const std::string advice = "; set TERM to the terminal's type, for example TERM=xterm-256color";
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return "coinwick: TERM is not set" + advice;
  std::string named = "coinwick: TERM=";
  for (const char* c = term; *c != '\0' && named.size() < 80; ++c)
    named += (*c >= 32 && *c < 127) ? *c : '?';
  int status = 0;
  if (setupterm(term, STDOUT_FILENO, &status) != OK)
    return named + " is not a terminal type this system knows" + advice;
  bool addressable = Capability("cup") != nullptr && tigetflag(const_cast<char*>("gn")) <= 0 &&
                     tigetflag(const_cast<char*>("hc")) <= 0;
  del_curterm(cur_term);
  cur_term = nullptr;
  return addressable ? "" : named + " cannot place the cursor" + advice;
}

Terminal::Terminal() : state_(std::make_unique<State>()) {
  std::setlocale(LC_CTYPE, "");  // numbers in files must keep the "." point
  state_->unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  if (!state_->unicode) state_->NoteLocaleCharacters();
  state_->keys =
      std::make_unique<KeyDecoder>(state_->bytes, KeysCharset(state_->unicode), kEscDelayMs);
  use_tioctl(TRUE);  // the window's own size, not a stale LINES or COLUMNS in the environment
  initscr();
  g_cursesActive = 1;
  state_->open = true;
  InstallSignalHandlers();
  raw();
  noecho();
  nonl();
  typeahead(-1);  // waiting keys must not hold back the screen
  intrflush(stdscr, FALSE);
  curs_set(0);
  state_->InitColours();
  if (Capability("blink") == nullptr) state_->blinkAttr = A_BOLD | A_UNDERLINE;
}

Terminal::~Terminal() { Close(); }

void Terminal::Close() {
  if (!state_->open) return;
  state_->open = false;
  curs_set(1);
  endwin();
  g_cursesActive = 0;
  // With no alternate screen to leave, the last screen would stay behind in the program's
  // colours: clear it in the terminal's own.
  const char* clear = Capability("clear");
  if (Capability("smcup") == nullptr && clear != nullptr) {
    putp(clear);
    std::fflush(stdout);
  }
}

void Terminal::Show(const Screen& screen) { state_->Render(screen); }

void Terminal::Beep() { beep(); }

void Terminal::DiscardTypeAhead() { state_->keys->DiscardWaiting(); }

Key Terminal::WaitKey() {
  for (;;) {
    Key key = state_->keys->Next();
    if (!key.extended && key.code == kCtrlL) {
      state_->Repaint();  // another program may have written over the screen
      continue;
    }
    if (!state_->tooSmall) return key;
  }
}

bool Terminal::StopRequested() {
  if (EndSignal()) return true;
  try {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    while (poll(&input, 1, 0) > 0) {
      Key key = state_->keys->Next();
      if (!key.extended && key.code == KeyCode::Esc) return true;
    }
  } catch (const ProgramEnding&) {
    return true;  // the next key wait ends the program
  }
  return false;
}

void Terminal::RunCommandShell(const char* firstLine) {
  def_prog_mode();
  endwin();
  if (const char* clear = Capability("clear")) putp(clear);
  std::printf("%s\n", firstLine);
  std::fflush(stdout);

  const passwd* user = getpwuid(getuid());
  std::string shell = (user && user->pw_shell && *user->pw_shell) ? user->pw_shell : "";
  if (shell.empty() || access(shell.c_str(), X_OK) != 0) shell = "/bin/sh";
  pid_t foreground = tcgetpgrp(STDIN_FILENO);
  pid_t child = fork();
  if (child == 0) {
    for (int signal : {SIGINT, SIGQUIT, SIGXFSZ, SIGPIPE}) std::signal(signal, SIG_DFL);
    execl(shell.c_str(), shell.c_str(), static_cast<char*>(nullptr));
    execl("/bin/sh", "sh", static_cast<char*>(nullptr));
    _exit(127);
  }
  if (child > 0) {
    auto oldQuit = std::signal(SIGQUIT, SIG_IGN);
    int status = 0;
    bool forwarded = false;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
      // Ending the program ends the shell it started (an interactive shell ignores SIGTERM).
      if (EndSignal() && !forwarded) forwarded = kill(child, SIGHUP) == 0;
    }
    std::signal(SIGQUIT, oldQuit);
  }
  TakeBackTerminal(foreground);
  reset_prog_mode();
  state_->valid = false;
  refresh();
}

}  // namespace cw
