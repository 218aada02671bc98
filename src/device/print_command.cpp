#include "device/print_command.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>

#include "device/child_process.h"
#include "text/charsets.h"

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

// One run of the command: the job goes to its input while its standard error is collected,
// every wait bounded by the time limit and broken off by `stop`.
class CommandRun {
 public:
  CommandRun(const PrinterCommand& printer, const StopCheck& stop)
      : child_(printer.timeoutSeconds, stop) {
    if (!child_.SpawnShell(printer.command, input_.Read(), errors_.Write()))
      throw DeviceError(ErrorCode::PrinterTimeout);
    input_.CloseRead();
    errors_.CloseWrite();
    Pipe::NonBlocking(input_.Write());
    Pipe::NonBlocking(errors_.Read());
  }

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
      if (std::optional<int> status = child_.Ended()) {
        Drain();
        return *status;
      }
      Pause(false);
    }
  }

  std::string Reason() const { return PrinterReason(said_); }

 private:
  void Pause(bool writing) {
    pollfd waits[2];
    std::size_t count = 0;
    if (writing) waits[count++] = {input_.Write(), POLLOUT, 0};
    if (errors_.Read() >= 0) waits[count++] = {errors_.Read(), POLLIN, 0};
    ChildProcess::Waited waited = child_.Wait({waits, count}, count > 0 ? kPollMs : kReapPollMs);
    Drain();
    if (waited == ChildProcess::Waited::Stopped) {
      child_.Kill();
      throw PrintingAbandoned();
    }
    if (waited == ChildProcess::Waited::Over) {
      child_.Kill();
      std::string reason = Reason();
      if (!reason.empty()) reason += '\n';
      throw DeviceError(ErrorCode::PrinterTimeout, reason + PrinterTimedOutText(child_.seconds()));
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

  Pipe input_, errors_;
  ChildProcess child_;  // after the pipes: killed before they close
  std::string said_;    // the command's standard error, its start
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
