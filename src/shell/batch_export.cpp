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
    ExportSink sink = [&program](std::string_view text) { program.services.printer(text); };
    ExportNotes notes = request.format == "journal" ? ExportJournal(program, account, sink)
                                                    : ExportEntriesCsv(program, account, sink);
    std::string said;  // one write: standard error is not buffered
    for (const std::string& note : notes) {
      said += "coinwick: ";
      said += request.dataSet;
      said += ": ";
      said += MessageText(note);
      said += '\n';
    }
    err << said;
  });
}

int RunBatchExport(const ExportRequest& request, std::function<CalendarDate()> today,
                   std::ostream& err) {
  Services services = StandardOutputServices(std::move(today));
  return FlushStandardOutput(RunBatchExport(request, services, err), err);
}

}  // namespace cw
