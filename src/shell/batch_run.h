// The frame of every command that reads a data set for a script: no terminal, no question
// asked, the data set locked and read without posting, closed without a save.
#pragma once
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "device/services.h"

namespace cw {

struct Program;

// What ends a batch run: its exit status and the one line said about it.
struct BatchFailure {
  int status;
  std::string message;
};

// The data set `dataSet` of the current directory open in a program without a terminal,
// its password read from passwordFile; `work` runs on it and may throw BatchFailure.
// Returns 0, or its status after "coinwick: DATASET: message" on `err`.
int RunBatch(const std::string& dataSet, const std::string& passwordFile, Services& services,
             std::ostream& err, const std::function<void(Program&)>& work);

// The set-up file's printer strings, as the interactive program reads them; a set-up file
// that would need an answer leaves the defaults, with a line on `err`.
void ReadPrinterSettings(Program& program, std::ostream& err);

// The account with this code (upper case, as typed: "A" finds "A*"), or a usage failure.
int AccountOfCode(const Program& program, const std::string& code);

// Services for a run whose output is standard output, with this clock.
Services StandardOutputServices(std::function<CalendarDate()> today);
// After the run: a failure to write standard output turns a success into status 1.
int FlushStandardOutput(int status, std::ostream& err);

}  // namespace cw
