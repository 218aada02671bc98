// The batch form of the statement import: the preview on standard output, then every line
// that can be taken, unless it is a dry run; nothing is ever asked.
#pragma once
#include <functional>
#include <iosfwd>

#include "device/services.h"
#include "shell/command_line.h"

namespace cw {

// On request.dataSet of services.dataFolder. Returns 0, or kExitCannotReport or
// kExitUsage after one line on `err`.
int RunBatchImport(const ImportRequest& request, Services& services, std::ostream& out,
                   std::ostream& err);

}  // namespace cw
