// The real program on a pseudo-terminal at 80x25 with every key typed ahead: opening the
// posting case (the posting run and its ten warnings), closing it and exiting, next to
// starting and exiting at the main menu. Each run is timed from the start of the process
// to its end, with the program's own CPU time from its resource usage.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "posting_case.h"
#include "quiet_console.h"

namespace {

using namespace cw;
namespace fs = std::filesystem;

constexpr int kRuns = 15;
constexpr int kQuietLimitMs = 10000;  // a program that says nothing for this long is stuck

// The colour question, the sign-on box and today's date, then the main menu's choices.
const std::string kStartKeys = "n \r";
const std::string kExitKey = "0";
std::string OpenPostAndCloseKeys() {
  return "1HOME\r" + std::string(bench::kPostingCasePassword) + "\r" +
         std::string(kMaxAccounts, ' ') + "6";
}

struct RunFigures {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  bool ended = false;
};

double Seconds(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }

// Reads what the program writes until it closes the terminal; false if it went quiet.
bool DrainUntilClosed(int master) {
  char buffer[1 << 16];
  for (;;) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, kQuietLimitMs) <= 0) return false;
    if (read(master, buffer, sizeof buffer) <= 0) return true;  // EIO once it has ended
  }
}

RunFigures RunProgram(const fs::path& dir, const std::string& keys) {
  termios mode{};
  cfmakeraw(&mode);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  auto start = std::chrono::steady_clock::now();
  int master = -1;
  pid_t pid = forkpty(&master, nullptr, &mode, &size);
  if (pid < 0) return {};
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    execl(COINWICK_BINARY, COINWICK_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  bool typed = write(master, keys.data(), keys.size()) == static_cast<ssize_t>(keys.size());
  bool closed = DrainUntilClosed(master);
  if (!closed) kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  auto end = std::chrono::steady_clock::now();
  close(master);
  RunFigures figures;
  figures.wallSeconds = std::chrono::duration<double>(end - start).count();
  figures.cpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  figures.ended = typed && closed && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return figures;
}

// A directory holding the posting case as written, and one the program runs in.
class ProgramRuns {
 public:
  ProgramRuns() {
    std::string pattern = (fs::temp_directory_path() / "coinwick-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    root_ = pattern;
    fs::create_directory(root_ / "case");
    fs::create_directory(root_ / "run");
    bench::NoDisplay display;
    bench::NoKeys keys;
    Console console(display, keys);
    Services services;
    Program program(console, services);
    bench::WritePostingCase(program, (root_ / "case" / "HOME").string());
  }
  ~ProgramRuns() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  // The case as written, before every run.
  const fs::path& Restore() {
    if (!bench::RestorePostingCase((root_ / "case" / "HOME").string(),
                                   (root_ / "run" / "HOME").string()))
      throw std::runtime_error("the case could not be put back");
    return run_ = root_ / "run";
  }
  // Every account full: the posting ran and each warning was answered.
  bool Posted() const {
    std::string last = (run_ / "HOME.TRN").string();
    int fd = open(last.c_str(), O_RDONLY);
    char date[6] = {};
    bool read = pread(fd, date, sizeof date, (kLedgerRecords - 1) * kEntryBytes) == 6;
    close(fd);
    return read && std::string(date, 6) != "      ";
  }

 private:
  fs::path root_;
  fs::path run_;
};

ProgramRuns& Runs() {
  static ProgramRuns runs;
  return runs;
}

void MeasureRuns(benchmark::State& state, const std::string& keys, bool posts) {
  for (auto _ : state) {
    RunFigures figures = RunProgram(Runs().Restore(), keys);
    if (!figures.ended || (posts && !Runs().Posted())) {
      state.SkipWithError("the program did not run through to its end");
      break;
    }
    state.SetIterationTime(figures.wallSeconds);
    state.counters["program_cpu_ms"] = figures.cpuSeconds * 1e3;
  }
}

void WholeProcessStartAndExit(benchmark::State& state) {
  MeasureRuns(state, kStartKeys + kExitKey, false);
}
BENCHMARK(WholeProcessStartAndExit)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRuns)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void WholeProcessOpenPostCloseAndExit(benchmark::State& state) {
  MeasureRuns(state, kStartKeys + OpenPostAndCloseKeys() + kExitKey, true);
}
BENCHMARK(WholeProcessOpenPostCloseAndExit)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(kRuns)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
