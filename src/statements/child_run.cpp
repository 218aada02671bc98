#include "statements/child_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>

#include "statements/child_folder.h"

namespace cw {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kAnswerFd = 3;
constexpr int kExitPollMs = 5;

[[noreturn]] void RunAsChild(const std::function<void(int)>& work, int answer, int seconds,
                             const std::string& folder, pid_t parent) {
  // Ended with the program, also by a kill that leaves it no time to end its child.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(1);
  for (int sig : {SIGALRM, SIGTERM, SIGHUP, SIGPIPE, SIGXCPU, SIGINT}) signal(sig, SIG_DFL);
  // /dev/null may open on kAnswerFd itself, so the answer is kept clear of it first.
  int null = open("/dev/null", O_RDWR);
  int kept = fcntl(answer, F_DUPFD, kAnswerFd + 1);
  if (null < 0 || kept < 0) _exit(1);
  for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
  if (dup2(kept, kAnswerFd) < 0) _exit(1);
  close_range(kAnswerFd + 1, ~0U, 0);
  setenv("TMPDIR", folder.c_str(), 1);
  rlimit cpu{static_cast<rlim_t>(seconds), static_cast<rlim_t>(seconds) + 1};
  setrlimit(RLIMIT_CPU, &cpu);
  rlimit core{0, 0};
  setrlimit(RLIMIT_CORE, &core);
  alarm(static_cast<unsigned>(seconds));
  work(kAnswerFd);
  _exit(0);
}

// The parent's waits: short, each after asking `stop`, none past the time limit.
class Wait {
 public:
  enum Result { Ready, Again, Over, Stopped };

  Wait(int seconds, const StopCheck& stop)
      : deadline_(Clock::now() + std::chrono::seconds(seconds)), stop_(stop) {}

  // Ready when fd has something to read or has closed; fd < 0 is only a pause.
  Result For(int fd, int longestMs) {
    if (stop_ && stop_()) {
      stopped_ = true;
      return Stopped;
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
    if (left.count() <= 0) return Over;
    pollfd wait{fd, POLLIN, 0};
    int ready = poll(&wait, 1, std::min(static_cast<int>(left.count()), longestMs));
    return ready > 0 ? Ready : Again;
  }
  bool stopped() const { return stopped_; }

 private:
  Clock::time_point deadline_;
  const StopCheck& stop_;
  bool stopped_ = false;
};

// Reads until the child closes its end; false when the wait ends first or it says too much.
bool ReadAnswer(int from, Wait& wait, std::size_t largest, std::string& answer) {
  char buffer[65536];
  for (;;) {
    Wait::Result waited = wait.For(from, kStopPollMs);
    if (waited == Wait::Again) continue;
    if (waited != Wait::Ready) return false;
    ssize_t got = read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return got == 0;
    answer.append(buffer, static_cast<std::size_t>(got));
    if (answer.size() > largest) return false;
  }
}

// Its exit status, once it has ended within the wait; it is killed otherwise.
std::optional<int> Reap(pid_t child, Wait& wait, bool killNow) {
  int status = 0;
  while (!killNow) {
    pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return status;
    if (done < 0 && errno != EINTR) return std::nullopt;
    Wait::Result waited = wait.For(-1, kExitPollMs);
    killNow = waited == Wait::Over || waited == Wait::Stopped;
  }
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

ChildRun RunInChild(const std::function<void(int answer)>& work, int seconds,
                    std::size_t largestAnswer, const StopCheck& stop) {
  ChildFolder folder;
  int pipeFds[2];
  if (folder.path().empty() || pipe2(pipeFds, O_CLOEXEC) != 0) return {};
  pid_t parent = getpid();
  pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    RunAsChild(work, pipeFds[1], seconds, folder.path(), parent);
  }
  close(pipeFds[1]);
  if (child < 0) {
    close(pipeFds[0]);
    return {};
  }
  Wait wait(seconds, stop);
  std::string answer;
  bool whole = ReadAnswer(pipeFds[0], wait, largestAnswer, answer);
  close(pipeFds[0]);
  std::optional<int> status = Reap(child, wait, !whole);
  ChildRun run;
  run.stopped = wait.stopped();
  if (whole && status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
    run.answer = std::move(answer);
  return run;
}

}  // namespace cw
