// The batch mode: one report's paper form written for a script, with no terminal and no
// question asked.
#pragma once
#include <functional>
#include <iosfwd>

#include "device/services.h"
#include "shell/command_line.h"

namespace cw {

// Reports on the data set request.dataSet of services.dataFolder; the bytes go to
// services.printer. Returns 0, or kExitCannotReport or kExitUsage after one line on `err`.
int RunBatchReport(const ReportRequest& request, Services& services, std::ostream& err);

}  // namespace cw
