// The signals that ask the program to end. Their handler only notes the signal; the
// program ends at its next safe point (a key wait, a stop check), never in a write.
#pragma once

namespace cw {

// Installs `handler` for `signal` without SA_RESTART, so that a wait blocked in a system
// call returns at once.
void CatchSignal(int signal, void (*handler)(int));
// `signal` noted as a request to end.
void CatchEndSignal(int signal);
// The same for a program without a terminal, whose waits are not all stop checks: once the
// signal is noted, SIGALRM comes every 100 ms, so that a call that blocks after the note (a
// write to a full pipe, the open of a FIFO) fails with EINTR and the program reaches its
// next stop check instead of waiting for ever.
void CatchEndSignalAndInterrupt(int signal);
// The last signal that asked the program to end, or 0.
int EndSignal();

}  // namespace cw
