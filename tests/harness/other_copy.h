// Another copy of the program: a child process that locks a data set, says whether it
// got the lock, and holds it until it is killed.
#pragma once
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "files/data_set_lock.h"
#include "program/program.h"

namespace cw::test {

class OtherCopy {
 public:
  OtherCopy(Program& program, const std::string& stem) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      char result = LockDataSet(program, stem) == LockResult::Locked ? 'L' : 'X';
      if (write(ready[1], &result, 1) != 1) _exit(1);
      for (;;) pause();
    }
    close(ready[1]);
    if (read(ready[0], &result_, 1) != 1) result_ = '?';
    close(ready[0]);
  }
  ~OtherCopy() { Kill(); }
  OtherCopy(const OtherCopy&) = delete;
  OtherCopy& operator=(const OtherCopy&) = delete;

  bool Locked() const { return result_ == 'L'; }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  char result_ = '?';
};

}  // namespace cw::test
