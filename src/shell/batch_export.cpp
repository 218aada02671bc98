/*
 * Exports the entries of one data set as a journal or CSV, or several data sets as one journal.
 * RunBatchExport opens the first set; OpenLaterSets then opens the others by nested RunBatch
 * calls, and the innermost one calls WriteYearsJournal while the sets are still open. That puts
 * the sets in year order, reads their books and exports them together. The export goes to the
 * printer service, and its notes go to the error stream under each set's name.
 */
#include "shell/batch_export.h"

#include <algorithm>
#include <ostream>

#include "export/entries_csv.h"
#include "export/journal_export.h"
#include "files/books_reader.h"
#include "program/program.h"
#include "shell/batch_run.h"

namespace cw {
namespace {

void SayNotes(const std::string& dataSet, const ExportNotes& notes, std::ostream& err) {
  std::string said;  // one write: standard error is not buffered
  for (const std::string& note : notes) {
    said += "coinwick: ";
    said += dataSet;
    said += ": ";
    said += note;
    said += '\n';
  }
  // As MessageText has it; the notes' control codes are blanks already, their line ends kept.
  Charset charset = LocaleCharset() == Charset::Latin1 ? Charset::Latin1 : Charset::Utf8;
  err << Cp437ToCharset(said, charset);
}

// Gives 0 when the request names no account.
int AccountOfRequest(const Program& program, const ExportRequest& request) {
  return request.account.empty() ? 0 : AccountOfCode(program, request.account);
}

// The program is not owned: the pointer holds good only while the RunBatch call that supplied it
// is running.
struct OpenSet {
  std::string name;
  Program* program = nullptr;
};

Date FirstDayOf(const Program& program) {
  const FinancialYear& year = program.data.Year;
  return Date::Of(1, year.FinancialYearStartMonth, year.FinancialYearStartYear);
}

// In the order of their years, each starting the day after the one before ends.
void PutInYearOrder(std::vector<OpenSet>& sets) {
  // Sorting by first day lets the data sets be named in any order.
  std::stable_sort(sets.begin(), sets.end(), [](const OpenSet& a, const OpenSet& b) {
    return FirstDayOf(*a.program) < FirstDayOf(*b.program);
  });
  for (std::size_t s = 1; s < sets.size(); ++s) {
    // Holds the day before set s begins. A year starting on 1 April 2024 gives 31 March 2024,
    // which must be the last day of the set before it.
    Date nextDay(DayBeforeFinancialYear(sets[s].program->data.Year));
    if (nextDay != Date(FinancialYearLastDay(sets[s - 1].program->data.Year)))
      throw BatchFailure{kExitUsage, "the years of " + sets[s - 1].name + " and " + sets[s].name +
                                         " overlap or do not follow one another"};
  }
}

void WriteYearsJournal(std::vector<OpenSet>& open, const ExportRequest& request,
                       std::ostream& err) {
  PutInYearOrder(open);
  std::vector<Books> books;
  // The journal sets keep pointers into this vector, so it must not reallocate while it is filled.
  books.reserve(open.size());
  std::vector<JournalSet> sets;
  for (const OpenSet& set : open) {
    books.push_back(ReadBooks(*set.program));
    // The code is looked up in each set separately, since the same account may have a different
    // number there.
    sets.push_back({&books.back(), AccountOfRequest(*set.program, request)});
  }
  Program& last = *open.back().program;
  ExportSink sink = [&last](std::string_view text) { last.services.printer(text); };
  std::vector<ExportNotes> notes = ExportJournal(sets, sink);
  // The notes are matched to the sets by position, so `open` must keep the order in which `sets`
  // was built.
  for (std::size_t s = 0; s < open.size(); ++s) SayNotes(open[s].name, notes[s], err);
}

// Each set opened inside the run of the one before, so that all are open at once; a set that
// fails has said so, and the runs around it end with its status.
void OpenLaterSets(std::vector<OpenSet>& open, const ExportRequest& request, Services& services,
                   std::ostream& err) {
  // The first set is already in `open`, so its size less one is the index of the next later set.
  // With two later sets the calls see 0, 1 and then 2, where the journal is written.
  std::size_t next = open.size() - 1;
  if (next == request.laterSets.size()) return WriteYearsJournal(open, request, err);
  const std::string& name = request.laterSets[next];
  int status = RunBatch(name, request.passwordFile, false, services, err, [&](Program& program) {
    open.push_back({name, &program});
    OpenLaterSets(open, request, services, err);
  });
  if (status != 0) throw BatchFailure{status, ""};
}

}  // namespace

int RunBatchExport(const ExportRequest& request, Services& services, std::ostream& err) {
  // Checked before a data set is opened, so a wrong request ends with the usage status and no
  // output.
  if (!request.laterSets.empty() && request.format != "journal") {
    err << "coinwick: only a journal takes several data sets\n";
    return kExitUsage;
  }
  return RunBatch(
      request.dataSet, request.passwordFile, false, services, err, [&](Program& program) {
        if (!request.laterSets.empty()) {
          std::vector<OpenSet> open{{request.dataSet, &program}};
          return OpenLaterSets(open, request, services, err);
        }
        int account = AccountOfRequest(program, request);
        ExportSink sink = [&program](std::string_view text) { program.services.printer(text); };
        Books books = ReadBooks(program);
        // A format other than "journal" is written as CSV.
        ExportNotes notes = request.format == "journal" ? ExportJournal(books, account, sink)
                                                        : ExportEntriesCsv(books, account, sink);
        SayNotes(request.dataSet, notes, err);
      });
}

}  // namespace cw
