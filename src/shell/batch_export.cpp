#include "shell/batch_export.h"

#include <ostream>

#include "export/entries_csv.h"
#include "export/journal_export.h"
#include "program/program.h"
#include "shell/batch_run.h"

namespace cw {

int RunBatchExport(const ExportRequest& request, Services& services, std::ostream& err) {
  return RunBatch(request.dataSet, request.passwordFile, false, services, err, [&](Program& program) {
    int account = request.account.empty() ? 0 : AccountOfCode(program, request.account);
    ExportResult result = request.format == "journal" ? ExportJournal(program, account)
                                                      : ExportEntriesCsv(program, account);
    std::string notes;  // one write: standard error is not buffered
    for (const std::string& note : result.notes) {
      notes += "coinwick: ";
      notes += request.dataSet;
      notes += ": ";
      notes += note;
      notes += '\n';
    }
    err << notes;
    program.services.printer(result.text);
  });
}

int RunBatchExport(const ExportRequest& request, std::function<CalendarDate()> today,
                   std::ostream& err) {
  Services services = StandardOutputServices(std::move(today));
  return FlushStandardOutput(RunBatchExport(request, services, err), err);
}

}  // namespace cw
