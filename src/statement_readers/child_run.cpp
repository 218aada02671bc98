/*
 * Runs a function in a forked child and brings back what it writes to a pipe. RunInChild makes the
 * folder and the pipe, forks, reads until the child closes its end and then collects its exit
 * status; one ChildProcess serves both waits. The answer is handed over only when it was read to
 * its end and the child exited with 0, so a crash halfway cannot pass for a short answer.
 */
#include "statement_readers/child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "device/child_process.h"
#include "statement_readers/child_folder.h"

namespace cw {
namespace {

constexpr int kAnswerFd = 3;
constexpr int kExitPollMs = 5;

[[noreturn]] void RunAsChild(const std::function<void(int)>& work, int answer, int seconds,
                             const std::string& folder) {
  // A fork inherits the parent's signal handling; with the defaults back, the alarm and the CPU
  // limit below end the child.
  for (int sig : {SIGALRM, SIGTERM, SIGHUP, SIGPIPE, SIGXCPU, SIGINT}) signal(sig, SIG_DFL);
  // /dev/null may open on kAnswerFd itself, so the answer is kept clear of it first.
  int null = open("/dev/null", O_RDWR);
  int kept = fcntl(answer, F_DUPFD, kAnswerFd + 1);
  if (null < 0 || kept < 0) _exit(1);
  for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
  if (dup2(kept, kAnswerFd) < 0) _exit(1);
  close_range(kAnswerFd + 1, ~0U, 0);
  setenv("TMPDIR", folder.c_str(), 1);
  // With 10 seconds, SIGXCPU comes at 10 of CPU time and the hard limit at 11. A sleeping child
  // uses no CPU time, so the alarm bounds the elapsed time as well.
  rlimit cpu{static_cast<rlim_t>(seconds), static_cast<rlim_t>(seconds) + 1};
  setrlimit(RLIMIT_CPU, &cpu);
  rlimit core{0, 0};
  setrlimit(RLIMIT_CORE, &core);
  alarm(static_cast<unsigned>(seconds));
  work(kAnswerFd);
  // _exit runs no destructors or exit handlers, so the child does not remove the ChildFolder it
  // shares with the parent.
  _exit(0);
}

using Waited = ChildProcess::Waited;

// Reads until the child closes its end; false when the wait ends first or it says too much.
bool ReadAnswer(int from, ChildProcess& child, std::size_t largest, std::string& answer) {
  char buffer[65536];
  pollfd readable{from, POLLIN, 0};
  for (;;) {
    Waited waited = child.Wait({&readable, 1}, kStopPollMs);
    if (waited == Waited::Again) continue;
    if (waited != Waited::Ready) return false;
    ssize_t got = read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // Zero is the end of the pipe, the only good finish.
    if (got <= 0) return got == 0;
    answer.append(buffer, static_cast<std::size_t>(got));
    if (answer.size() > largest) return false;
  }
}

// Its exit status, once it has ended within the wait; it is killed otherwise.
std::optional<int> Reap(ChildProcess& child, bool killNow) {
  while (!killNow) {
    if (std::optional<int> status = child.Ended()) return *status >= 0 ? status : std::nullopt;
    // There is no descriptor to watch here, so the wait is kept short and the exit status asked
    // for again after it.
    Waited waited = child.Wait({}, kExitPollMs);
    killNow = waited == Waited::Over || waited == Waited::Stopped;
  }
  child.Kill();
  return std::nullopt;
}

}  // namespace

bool WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    // write may take only part of the bytes; the loop goes on with the rest.
    ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

ChildRun RunInChild(const std::function<void(int answer)>& work, int seconds,
                    std::size_t largestAnswer, const StopCheck& stop) {
  ChildFolder folder;
  int pipeFds[2];
  if (folder.path().empty() || pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  ChildProcess child(seconds, stop);
  bool started = child.Fork([&] {
    close(pipeFds[0]);
    RunAsChild(work, pipeFds[1], seconds, folder.path());
  });
  // While the parent held its own copy of the write end, reading would never come to the end of
  // the pipe.
  close(pipeFds[1]);
  if (!started) {
    close(pipeFds[0]);
    return {};
  }
  std::string answer;
  bool whole = ReadAnswer(pipeFds[0], child, largestAnswer, answer);
  close(pipeFds[0]);
  std::optional<int> status = Reap(child, !whole);
  ChildRun run;
  run.stopped = child.stopped();
  if (whole && status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
    run.answer = std::move(answer);
  return run;
}

}  // namespace cw
