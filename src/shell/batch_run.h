// What report mode and the exports share: a data set of the data sets' folder read
// without a terminal, under a reader's lock, without posting, and closed without a save.
#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "device/services.h"
#include "shell/batch_session.h"
#include "shell/command_line.h"
#include "text/charsets.h"

namespace cw {

struct Program;

inline constexpr std::string_view kNotClosedText =
    "the data set was not closed properly; open it in Coinwick first";

// The set read under a reader's lock (shared, so readers run side by side but not beside a
// writer) and loaded read-only; one left part way is refused with `interrupted`, since
// mending it would write.
void OpenDataSetForReading(Program& program, const std::string& stem,
                           const std::string& passwordFile, std::string_view interrupted);

// The data set `dataSet` of services.dataFolder open read-only in a program without a
// terminal, its password read from passwordFile, after the set-up file's printer strings
// when asked for; `work` runs on it and may throw BatchFailure. Returns 0, or its status
// after "coinwick: DATASET: message" on `err`.
int RunBatch(const std::string& dataSet, const std::string& passwordFile, bool printerSettings,
             Services& services, std::ostream& err, const std::function<void(Program&)>& work);

// The account with this code (upper case, as typed: "A" finds "A*"), or a usage failure.
int AccountOfCode(const Program& program, const std::string& code);

// The locale's charset for text: UTF-8, ISO 8859-1, otherwise ASCII.
Charset LocaleCharset();
// A code echoed on standard error, which goes to the terminal whatever --encoding says: in
// an ISO 8859-1 locale as its bytes, elsewhere as UTF-8.
std::string MessageText(std::string_view cp437);

// The frame of every batch command: the process set up for the locale (PrepareBatchProcess),
// standard output as the printer, the command's run on the data sets' folder with this clock,
// and standard output flushed, a failure to write it turning a success into status 1.
int RunBatchCommand(const CommandLine& line, const std::string& dataFolder,
                    std::function<CalendarDate()> today, std::ostream& out, std::ostream& err);

// Throws BatchFailure once a write to standard output has failed (said as OutputFailureText
// says it).
void CheckStandardOutput();

}  // namespace cw
