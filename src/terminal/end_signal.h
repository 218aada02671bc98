// The signals that ask the program to end. Their handler only notes the signal; the
// program ends at its next safe point (a key wait, a stop check), never in a write.
#pragma once

namespace cw {

// Installs `handler` for `signal` without SA_RESTART, so that a wait blocked in a system
// call returns at once.
void CatchSignal(int signal, void (*handler)(int));
// `signal` noted as a request to end.
void CatchEndSignal(int signal);
// The last signal that asked the program to end, or 0.
int EndSignal();

}  // namespace cw
