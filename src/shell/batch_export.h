// The exports: a data set's entries written for other programs, with no terminal and no
// question asked.
#pragma once
#include <functional>
#include <iosfwd>

#include "device/services.h"
#include "shell/command_line.h"

namespace cw {

// Exports the data set request.dataSet of services.dataFolder to services.printer; a
// line on `err` for each entry the export had to leave out or post apart, in the charset
// report mode's messages use. Returns 0, or
// kExitCannotReport or kExitUsage after one line on `err`.
int RunBatchExport(const ExportRequest& request, Services& services, std::ostream& err);

}  // namespace cw
