// What the batch commands share: a console with no terminal behind it, whose first wait for
// a key ends the run with the message then shown, and the password check.
#pragma once
#include <functional>
#include <iosfwd>
#include <string>

#include "console/console.h"
#include "device/services.h"
#include "files/ledger_store.h"
#include "model/data_set.h"

namespace cw {

struct Program;

// Whatever would wait for a key in the interactive program ends the batch run instead.
struct WouldAsk {};

// A refusal: its status, and the line said on standard error (none when empty: standard
// output's reader went away).
struct BatchFailure {
  int status;
  std::string message;
};

// Thrown at a safe point once a signal has asked the run to end.
struct BatchStopped {};

// Sets the process up for a batch command: the locale's charset (for the messages and the
// output), a file grown past its size limit a failed write (SIGXFSZ ignored, as in a
// session) and SIGTERM, SIGHUP and SIGINT noted for the run to stop at its next safe point.
void PrepareBatchProcess();
// True once SIGTERM, SIGHUP or SIGINT has come; a wait the run makes should end on it.
bool BatchStopRequested();
// A safe point: throws BatchStopped when a stop is requested.
void StopIfRequested();

class NoTerminal : public Display, public KeySource {
 public:
  void Show(const Screen&) override {}
  void Beep() override {}
  Key WaitKey() override { throw WouldAsk{}; }
  void DiscardTypeAhead() override {}
};

// The message the program was showing when it stopped to ask.
std::string AskedMessage(const Console& console);

// Throws BatchFailure unless the stored password is empty or the file holds it.
void CheckPassword(const std::string& stored, const std::string& passwordFile);

void RequireFile(Program& program, const std::string& path, std::string_view missing);

DateKey TodayKey(Services& services);

// The data set of the current directory loaded whole and checked (its password from the
// file given), its ledger files open, without posting; a refusal throws BatchFailure.
void LoadDataSetForBatch(Program& program, const std::string& stem,
                         const std::string& passwordFile, FileAccess access);

// Runs `work` on a program with no terminal, dated today and asking a report's Retry or
// Ignore, then `close`; a refusal on the way is its status and one line on `err` naming the
// data set. A run that a signal asked to end is ended by it whatever it came to: status 128
// + the signal, "ended by SIGTERM". Returns 0 or the status.
int RunWithoutTerminal(Services& services, const std::string& dataSet, std::ostream& err,
                       const std::function<void(Program&)>& work,
                       const std::function<void(Program&)>& close);

}  // namespace cw
