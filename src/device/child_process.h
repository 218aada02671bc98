// A child process the program waits for under a time limit: each wait is short, asks the
// stop check first and never goes past the deadline, which runs from the child's start. A
// child still running when its owner ends is killed (with its process group, when it has
// one of its own) and reaped. Used by the statement reader's child and the printer command.
#pragma once
#include <poll.h>
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "device/stop_check.h"

namespace cw {

class ChildProcess {
 public:
  enum class Waited { Ready, Again, Over, Stopped };

  ChildProcess(int seconds, StopCheck stop) : seconds_(seconds), stop_(std::move(stop)) {}
  ~ChildProcess() { Kill(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // A fork that runs `work` and then ends; it is killed when the program ends, however it
  // ends (PR_SET_PDEATHSIG). False when there is no fork.
  bool Fork(const std::function<void()>& work);
  // `/bin/sh -c command` in a process group of its own, with the default signal
  // dispositions and none blocked: `input` its standard input, `errors` its standard
  // error, its standard output /dev/null. False when it cannot be started.
  bool SpawnShell(const std::string& command, int input, int errors);

  // One wait of at most longestMs for the descriptors to be ready (none: a pause).
  Waited Wait(std::span<pollfd> descriptors, int longestMs);
  // Its wait status once it has ended, -1 when that cannot be had; nothing while it runs.
  std::optional<int> Ended();
  void Kill();

  bool stopped() const { return stopped_; }  // a wait was Stopped
  int seconds() const { return seconds_; }

 private:
  void Started(pid_t pid, bool group);

  int seconds_;
  StopCheck stop_;
  std::chrono::steady_clock::time_point deadline_;
  pid_t pid_ = -1;
  bool group_ = false;
  bool stopped_ = false;
};

}  // namespace cw
