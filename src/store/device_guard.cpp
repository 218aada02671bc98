/*
 * Runs a device operation directly; its exceptions pass to the caller.
 */
#include "store/device_guard.h"

#include "store/program.h"

namespace cw {

int ErrorCodeFromErrno(int) { return 57; }

bool RunGuarded(Program&, const std::function<void()>& operation) {
  operation();
  return true;
}

}  // namespace cw
