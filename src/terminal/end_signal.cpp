#include "terminal/end_signal.h"

#include <csignal>
#include <ctime>

namespace cw {
namespace {

volatile std::sig_atomic_t g_endRequested = 0;

constexpr long kInterruptNanoseconds = 100'000'000;

timer_t g_interrupter{};
bool g_interrupterMade = false;

void RequestEnd(int signal) { g_endRequested = signal; }

void Ignore(int) {}

void RequestEndAndInterrupt(int signal) {
  g_endRequested = signal;
  itimerspec every{{0, kInterruptNanoseconds}, {0, kInterruptNanoseconds}};
  timer_settime(g_interrupter, 0, &every, nullptr);  // safe in a handler
}

}  // namespace

void CatchSignal(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(signal, &action, nullptr);
}

void CatchEndSignal(int signal) { CatchSignal(signal, RequestEnd); }

void CatchEndSignalAndInterrupt(int signal) {
  if (!g_interrupterMade) {
    CatchSignal(SIGALRM, Ignore);
    sigevent alarm{};
    alarm.sigev_notify = SIGEV_SIGNAL;
    alarm.sigev_signo = SIGALRM;
    g_interrupterMade = timer_create(CLOCK_MONOTONIC, &alarm, &g_interrupter) == 0;
    if (!g_interrupterMade) {
      CatchEndSignal(signal);
      return;
    }
  }
  CatchSignal(signal, RequestEndAndInterrupt);
}

int EndSignal() { return g_endRequested; }

}  // namespace cw
