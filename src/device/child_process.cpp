/*
 * Starts a child by fork or through the shell, after which the owner alternates Wait and Ended
 * until the child finishes, or calls Kill. Both ways of starting record the pid and set the
 * deadline through Started. A pid of -1 means there is nothing to reap or signal; Ended and Kill
 * restore it once the child is gone, so the destructor's Kill then does nothing.
 */
#include "device/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

extern char** environ;

namespace cw {

void ChildProcess::Started(pid_t pid, bool group) {
  pid_ = pid;
  group_ = group;
  deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds_);
}

bool ChildProcess::Fork(const std::function<void()>& work) {
  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid == 0) {
    // Ended with the program, also by a kill that leaves it no time to end its child.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before prctl took effect, and then no signal would ever come; a
    // changed parent pid reveals it.
    if (getppid() != parent) _exit(1);
    work();
    // _exit skips the exit handlers and buffered output inherited from the parent, which would
    // otherwise run or be written twice.
    _exit(0);
  }
  if (pid < 0) return false;
  Started(pid, false);
  return true;
}

// The program ignores SIGINT and SIGPIPE; whatever the shell starts is killed with it.
bool ChildProcess::SpawnShell(const std::string& command, int input, int errors) {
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
  // Group 0 makes the child the leader of a group numbered like its pid, which Kill's negative pid
  // relies on.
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
  if (failed != 0) return false;
  Started(pid, true);
  return true;
}

ChildProcess::Waited ChildProcess::Wait(std::span<pollfd> descriptors, int longestMs) {
  if (stop_ && stop_()) {
    stopped_ = true;
    return Waited::Stopped;
  }
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline_ - std::chrono::steady_clock::now());
  if (left.count() <= 0) return Waited::Over;
  // With 300 ms left and longestMs 1000, poll gets 300. An interrupted poll counts as Again, like
  // a timeout.
  int ready = poll(descriptors.data(), descriptors.size(),
                   std::min(static_cast<int>(left.count()), longestMs));
  return ready > 0 ? Waited::Ready : Waited::Again;
}

std::optional<int> ChildProcess::Ended() {
  if (pid_ <= 0) return -1;
  int status = 0;
  pid_t done = waitpid(pid_, &status, WNOHANG);
  // After EINTR the child may still be running, so its pid is kept; another failure gives it up.
  if (done == pid_ || (done < 0 && errno != EINTR)) {
    pid_ = -1;
    return done < 0 ? -1 : status;
  }
  return std::nullopt;
}

void ChildProcess::Kill() {
  if (pid_ <= 0) return;
  kill(group_ ? -pid_ : pid_, SIGKILL);
  while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
}

}  // namespace cw
