/*
 * Runs work in a forked child and hands back the bytes it writes to a pipe, so that a crash or
 * hang there costs the caller only the answer. RunInChild makes the pipe and forks; the child
 * stays in RunAsChild until it exits, while the parent drains the pipe and then reaps the child,
 * both against one deadline. The answer counts only when the pipe reached its end and the child
 * exited with 0.
 */
#include "statements/child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

namespace cw {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAnswerFd = 3;
constexpr auto kExitPoll = std::chrono::milliseconds(5);

[[noreturn]] void RunAsChild(const std::function<void(int)>& work, int answer, int seconds) {
  // Ignored signals stay ignored across fork, and the time limits below work only if SIGALRM and
  // SIGXCPU end the process.
  for (int sig : {SIGALRM, SIGTERM, SIGHUP, SIGPIPE, SIGXCPU, SIGINT}) signal(sig, SIG_DFL);
  // /dev/null may open on kAnswerFd itself, so the answer is kept clear of it first.
  int null = open("/dev/null", O_RDWR);
  int kept = fcntl(answer, F_DUPFD, kAnswerFd + 1);
  if (null < 0 || kept < 0) _exit(1);
  for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
  if (dup2(kept, kAnswerFd) < 0) _exit(1);
  close_range(kAnswerFd + 1, ~0U, 0);
  // The soft limit raises SIGXCPU; the hard one, a second later, kills outright. The alarm covers
  // a child that sleeps and uses no processor time.
  rlimit cpu{static_cast<rlim_t>(seconds), static_cast<rlim_t>(seconds) + 1};
  setrlimit(RLIMIT_CPU, &cpu);
  rlimit core{0, 0};
  setrlimit(RLIMIT_CORE, &core);
  alarm(static_cast<unsigned>(seconds));
  work(kAnswerFd);
  // _exit skips the exit handlers and the unflushed stdio buffers copied from the parent, which
  // would otherwise run or be written twice.
  _exit(0);
}

// Reads until the child closes its end, the deadline passes or it says too much.
bool ReadAnswer(int from, Clock::time_point deadline, std::size_t largest, std::string& answer) {
  char buffer[65536];
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pollfd wait{from, POLLIN, 0};
    int ready = poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    ssize_t got = read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // A read of 0 is the end of the pipe, the one way to a whole answer.
    if (got <= 0) return got == 0;
    answer.append(buffer, static_cast<std::size_t>(got));
    if (answer.size() > largest) return false;
  }
}

// Its exit status, once it has ended by the deadline; it is killed otherwise.
std::optional<int> Reap(pid_t child, Clock::time_point deadline) {
  int status = 0;
  for (;;) {
    pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return status;
    if (done < 0 && errno != EINTR) return std::nullopt;
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(kExitPoll);
  }
  // SIGKILL cannot be caught, so the blocking wait that follows ends and leaves no zombie.
  kill(child, SIGKILL);
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return std::nullopt;
}

}  // namespace

bool WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return true;
}

std::optional<std::string> RunInChild(const std::function<void(int answer)>& work, int seconds,
                                      std::size_t largestAnswer) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
  pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    RunAsChild(work, pipeFds[1], seconds);
  }
  // While the parent held a write end, the pipe would never report its end and ReadAnswer would
  // wait until the deadline.
  close(pipeFds[1]);
  if (child < 0) {
    close(pipeFds[0]);
    return std::nullopt;
  }
  auto deadline = Clock::now() + std::chrono::seconds(seconds);
  std::string answer;
  bool whole = ReadAnswer(pipeFds[0], deadline, largestAnswer, answer);
  close(pipeFds[0]);
  if (!whole) kill(child, SIGKILL);
  std::optional<int> status = Reap(child, deadline);
  if (!whole || !status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return std::nullopt;
  return answer;
}

}  // namespace cw
