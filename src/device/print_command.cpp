#include "device/print_command.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>

#include "text/charsets.h"

extern char** environ;

namespace cw {
namespace {

// sh's status for a command it could not find or run.
constexpr int kShellCannotRun = 126;
constexpr int kShellNotFound = 127;
// The longest wait before `stop` and the time limit are looked at again.
constexpr int kPollMs = 100;
// Between looks for the command's end once nothing is left to poll.
constexpr int kReapPollMs = 10;
// The standard error kept; only its first line is shown.
constexpr std::size_t kErrorsKept = 4096;

using Clock = std::chrono::steady_clock;

class Pipe {
 public:
  Pipe() {
    if (::pipe2(fds_, O_CLOEXEC) != 0) throw DeviceError(ErrorCode::PrinterTimeout);
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int Read() const { return fds_[0]; }
  int Write() const { return fds_[1]; }
  void CloseRead() { Close(fds_[0]); }
  void CloseWrite() { Close(fds_[1]); }
  // The program's own end waits in poll, never in a read or a write.
  static void NonBlocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

 private:
  static void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int fds_[2] = {-1, -1};
};

// The child starts with the default signal dispositions (the program ignores SIGINT and
// SIGPIPE), in a group of its own so that whatever it starts can be killed with it.
pid_t StartShell(const std::string& command, int input, int errors) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigfillset(&defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  char shell[] = "/bin/sh", dashC[] = "-c";
  std::string text = command;
  char* argv[] = {shell, dashC, text.data(), nullptr};
  pid_t pid = -1;
  int failed = posix_spawn(&pid, shell, &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return failed == 0 ? pid : -1;
}

// One run of the command: the job goes to its input while its standard error is collected,
// every wait bounded by the time limit and broken off by `stop`.
class CommandRun {
 public:
  CommandRun(const PrinterCommand& printer, const StopCheck& stop)
      : stop_(stop),
        seconds_(printer.timeoutSeconds),
        deadline_(Clock::now() + std::chrono::seconds(seconds_)) {
    pid_ = StartShell(printer.command, input_.Read(), errors_.Write());
    if (pid_ < 0) throw DeviceError(ErrorCode::PrinterTimeout);
    input_.CloseRead();
    errors_.CloseWrite();
    Pipe::NonBlocking(input_.Write());
    Pipe::NonBlocking(errors_.Read());
  }
  ~CommandRun() {
    if (pid_ > 0) Kill();
  }
  CommandRun(const CommandRun&) = delete;
  CommandRun& operator=(const CommandRun&) = delete;

  // False when the command stopped reading before the end.
  bool Give(std::string_view job) {
    bool whole = true;
    while (!job.empty() && whole) {
      ssize_t written = ::write(input_.Write(), job.data(), job.size());
      if (written > 0)
        job.remove_prefix(static_cast<std::size_t>(written));
      else if (written < 0 && (errno == EAGAIN || errno == EINTR))
        Pause(true);
      else
        whole = false;
    }
    input_.CloseWrite();
    return whole;
  }

  // The command's wait status, or -1 when it cannot be had.
  int Finish() {
    for (;;) {
      int status = 0;
      pid_t ended = ::waitpid(pid_, &status, WNOHANG);
      if (ended == pid_ || (ended < 0 && errno != EINTR)) {
        pid_ = -1;
        Drain();
        return ended < 0 ? -1 : status;
      }
      Pause(false);
    }
  }

  std::string Reason() const { return PrinterReason(said_); }

 private:
  void Pause(bool writing) {
    pollfd waits[2];
    nfds_t count = 0;
    if (writing) waits[count++] = {input_.Write(), POLLOUT, 0};
    if (errors_.Read() >= 0) waits[count++] = {errors_.Read(), POLLIN, 0};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    int wait = std::clamp<int>(static_cast<int>(left.count()) + 1, 0,
                               count > 0 ? kPollMs : kReapPollMs);
    ::poll(waits, count, wait);
    Drain();
    if (stop_ && stop_()) {
      Kill();
      throw PrintingAbandoned();
    }
    if (Clock::now() >= deadline_) {
      Kill();
      std::string reason = Reason();
      if (!reason.empty()) reason += '\n';
      throw DeviceError(ErrorCode::PrinterTimeout, reason + PrinterTimedOutText(seconds_));
    }
  }

  void Drain() {
    char buffer[1024];
    while (errors_.Read() >= 0) {
      ssize_t got = ::read(errors_.Read(), buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return;  // nothing more yet
      if (got == 0) errors_.CloseRead();
      said_.append(buffer, std::min(static_cast<std::size_t>(got), kErrorsKept - said_.size()));
    }
  }

  void Kill() {
    ::kill(-pid_, SIGKILL);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
  }

  const StopCheck& stop_;
  int seconds_;
  Clock::time_point deadline_;
  Pipe input_, errors_;
  pid_t pid_ = -1;
  std::string said_;  // the command's standard error, its start
};

}  // namespace

int PrinterTimeoutSeconds(const char* text) {
  if (text == nullptr) return kDefaultPrinterTimeoutSeconds;
  std::string_view digits(text);
  int seconds = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
  bool whole = error == std::errc() && end == digits.data() + digits.size();
  return whole && seconds >= 1 ? seconds : kDefaultPrinterTimeoutSeconds;
}

std::string PrinterTimedOutText(int seconds) {
  return "Printer Did Not Answer In " + std::to_string(seconds) +
         (seconds == 1 ? " Second" : " Seconds");
}

std::string PrinterReason(std::string_view errors) {
  std::string_view line = errors.substr(0, errors.find('\n'));
  std::string shown;
  for (std::size_t at = 0; at < line.size();) {
    auto byte = static_cast<unsigned char>(line[at]);
    if (byte < 0x20 || byte == 0x7F) {
      shown += ' ';
      ++at;
    } else {
      shown += OutsideCharacterAt(line, at);
    }
  }
  shown.erase(shown.find_last_not_of(' ') + 1);
  return shown;
}

void RunPrinterCommand(const PrinterCommand& printer, std::string_view job,
                       const StopCheck& stop) {
  CommandRun run(printer, stop);
  bool whole = run.Give(job);
  int status = run.Finish();
  if (status >= 0 && WIFEXITED(status)) {
    int code = WEXITSTATUS(status);
    if (code == kShellCannotRun || code == kShellNotFound)
      throw DeviceError(ErrorCode::PrinterTimeout, run.Reason());
    if (code == 0 && whole) return;
  }
  throw DeviceError(ErrorCode::PrinterFault, run.Reason());
}

}  // namespace cw
