/*
 * Records an end signal in a flag that the rest of the program polls.
 */
#include "terminal/end_signal.h"

#include <csignal>

namespace cw {
namespace {

// Volatile sig_atomic_t because the handler writes it while ordinary code may be reading.
volatile std::sig_atomic_t g_endRequested = 0;

void RequestEnd(int signal) { g_endRequested = signal; }

}  // namespace

void CatchSignal(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  sigaction(signal, &action, nullptr);
}

void CatchEndSignal(int signal) { CatchSignal(signal, RequestEnd); }

int EndSignal() { return g_endRequested; }

}  // namespace cw
