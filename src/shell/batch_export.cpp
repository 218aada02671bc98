#include "shell/batch_export.h"

#include <ostream>

#include "export/entries_csv.h"
#include "export/journal_export.h"
#include "program/program.h"
#include "shell/batch_run.h"

namespace cw {

int RunBatchExport(const ExportRequest& request, Services& services, std::ostream& err) {
  return RunBatch(
      request.dataSet, request.passwordFile, false, services, err, [&](Program& program) {
        int account = request.account.empty() ? 0 : AccountOfCode(program, request.account);
        ExportSink sink = [&program](std::string_view text) { program.services.printer(text); };
        ExportNotes notes = request.format == "journal" ? ExportJournal(program, account, sink)
                                                        : ExportEntriesCsv(program, account, sink);
        std::string said;  // one write: standard error is not buffered
        for (const std::string& note : notes) {
          said += "coinwick: ";
          said += request.dataSet;
          said += ": ";
          said += note;
          said += '\n';
        }
        // As MessageText has it; the notes' control codes are blanks already, their line ends kept.
        Charset charset = LocaleCharset() == Charset::Latin1 ? Charset::Latin1 : Charset::Utf8;
        err << Cp437ToCharset(said, charset);
      });
}

int RunBatchExport(const ExportRequest& request, const std::string& dataFolder,
                   std::function<CalendarDate()> today, std::ostream& err) {
  PrepareBatchProcess();
  Services services = StandardOutputServices(std::move(today), dataFolder);
  return FlushStandardOutput(RunBatchExport(request, services, err), err);
}

}  // namespace cw
