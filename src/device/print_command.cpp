#include "device/print_command.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "device/device_guard.h"

extern char** environ;

namespace cw {
namespace {

// sh's status for a command it could not find or run.
constexpr int kShellCannotRun = 126;
constexpr int kShellNotFound = 127;

class Pipe {
 public:
  Pipe() {
    if (::pipe2(fds_, O_CLOEXEC) != 0) throw DeviceError(ErrorCode::PrinterTimeout);
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  int Read() const { return fds_[0]; }
  int Write() const { return fds_[1]; }
  void CloseRead() { Close(fds_[0]); }
  void CloseWrite() { Close(fds_[1]); }

 private:
  static void Close(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  int fds_[2] = {-1, -1};
};

// The child starts with the default signal dispositions (the program ignores SIGINT).
pid_t StartShell(const std::string& command, int input) {
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_init(&attributes);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigfillset(&defaults);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  char shell[] = "/bin/sh", dashC[] = "-c";
  std::string text = command;
  char* argv[] = {shell, dashC, text.data(), nullptr};
  pid_t pid = -1;
  int failed = posix_spawn(&pid, shell, &actions, &attributes, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return failed == 0 ? pid : -1;
}

// Writes the whole job; false when the command stopped reading. SIGPIPE is held back while
// writing and a pending one taken away, so a command that exits early cannot end the program.
bool WriteJob(int fd, std::string_view job) {
  sigset_t pipeSignal, previous;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, &previous);
  bool whole = true;
  while (!job.empty()) {
    ssize_t written = ::write(fd, job.data(), job.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      whole = false;
      break;
    }
    job.remove_prefix(static_cast<std::size_t>(written));
  }
  if (!whole) {
    timespec now{};
    sigtimedwait(&pipeSignal, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return whole;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return status;
}

}  // namespace

void RunPrinterCommand(const std::string& command, std::string_view job) {
  Pipe pipe;
  pid_t pid = StartShell(command, pipe.Read());
  if (pid < 0) throw DeviceError(ErrorCode::PrinterTimeout);
  pipe.CloseRead();
  bool whole = WriteJob(pipe.Write(), job);
  pipe.CloseWrite();
  int status = WaitFor(pid);
  if (status < 0) throw DeviceError(ErrorCode::PrinterFault);
  if (WIFEXITED(status)) {
    int code = WEXITSTATUS(status);
    if (code == kShellCannotRun || code == kShellNotFound)
      throw DeviceError(ErrorCode::PrinterTimeout);
    if (code == 0 && whole) return;
  }
  throw DeviceError(ErrorCode::PrinterFault);
}

}  // namespace cw
