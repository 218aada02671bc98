/*
 * Runs work on a data set where nobody can answer a question. RunWithoutTerminal gives the work a
 * Program on a console without a terminal, turns the failures it catches into a status and one
 * line on `err`, and calls `close` after success and caught failure alike. LoadDataSetForBatch is
 * the loading step such work uses, and fills the program only after its checks have passed. An end
 * signal is merely noted when it arrives: StopIfRequested turns it into an exception at points the
 * work chooses, and the final status is taken from it. PrepareBatchProcess has to come first for
 * those signals to be caught.
 */
#include "shell/batch_session.h"

#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <csignal>
#include <fstream>
#include <memory>
#include <ostream>

#include "console/field_editor.h"
#include "dataset/file_selection.h"
#include "dataset/open_close.h"
#include "device/device_guard.h"
#include "device/file_probe.h"
#include "files/accounts_file.h"
#include "files/ledger_store.h"
#include "model/date.h"
#include "program/program.h"
#include "shell/command_line.h"
#include "terminal/end_signal.h"

namespace cw {
namespace {

constexpr std::size_t kMostPasswordBytes = 256;
// Prompts that close a status line and mean nothing on standard error; AskedMessage cuts them off.
constexpr std::string_view kStatusEndings[] = {"... Press Space To Continue",
                                               "... Press The Space Bar To Continue",
                                               " Retry Or Ignore (R/I)?"};

// The password is a secret: it is read here and compared, never shown or kept elsewhere.
std::string ReadPasswordFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string password(kMostPasswordBytes, '\0');
  if (file) file.read(password.data(), static_cast<std::streamsize>(password.size()));
  // A file shorter than the buffer sets both the fail and the end-of-file marks, which is the
  // normal case. Failure without end of file means that it could not be opened or read.
  if (file.bad() || (!file && !file.eof()))
    throw BatchFailure{kExitCannotReport, "cannot read the password file " + path};
  password.resize(static_cast<std::size_t>(file.gcount()));
  // Only the first line counts. With no line end the search gives npos, and the minimum keeps the
  // whole text; "abc\r\n" is cut to 3 bytes.
  password.resize(std::min(password.find_first_of("\r\n"), password.size()));
  return password;
}

// The shell's convention for a process ended by a signal: SIGINT, 2, gives 130 and SIGTERM, 15,
// gives 143.
constexpr int kSignalStatusBase = 128;

std::string SignalName(int signal) {
  switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    default: return "signal " + std::to_string(signal);
  }
}

}  // namespace

// LocaleCharset depends on LC_CTYPE being taken from the environment here; the other categories
// stay as they are, so number formats do not change. With SIGXFSZ ignored, a write past the file
// size limit fails with an error that can be reported instead of ending the process.
void PrepareBatchProcess() {
  std::setlocale(LC_CTYPE, "");
  std::signal(SIGXFSZ, SIG_IGN);
  for (int signal : {SIGTERM, SIGHUP, SIGINT}) CatchEndSignalAndInterrupt(signal);
}

bool BatchStopRequested() { return EndSignal() != 0; }

// Called between steps, so that a stop unwinds through RunWithoutTerminal and the data set is
// still closed.
void StopIfRequested() {
  if (BatchStopRequested()) throw BatchStopped{};
}

std::string AskedMessage(const Console& console) {
  std::string message = TrimText(console.ReadStatusLine());
  // A message that is nothing but a prompt is kept, so the line is not left empty. "Disk Full...
  // Press Space To Continue" becomes "Disk Full".
  for (std::string_view ending : kStatusEndings)
    if (message.size() > ending.size() && message.ends_with(ending))
      message.resize(message.size() - ending.size());
  return message;
}

// A set without a password passes without the password file being opened, even when one is given.
void CheckPassword(const std::string& stored, const std::string& passwordFile) {
  if (stored.empty()) return;
  if (passwordFile.empty())
    throw BatchFailure{kExitCannotReport, "the data set has a password: give --password-file FILE"};
  std::string given = ReadPasswordFile(passwordFile);
  bool same = given == stored;
  std::fill(given.begin(), given.end(), '\0');
  if (!same) throw BatchFailure{kExitCannotReport, "wrong password in " + passwordFile};
}

// A file that is there but another user's to read is not missing.
void RequireFile(Program& program, const std::string& path, std::string_view missing) {
  if (FileExists(program, path)) return;
  if (program.services.device->Access(path, F_OK) == 0)
    throw BatchFailure{kExitCannotReport, "cannot read " + path};
  throw BatchFailure{kExitCannotReport, std::string(missing)};
}

// The key takes a two-digit year: 1995 becomes 95. Without a clock the default CalendarDate is
// used.
DateKey TodayKey(Services& services) {
  CalendarDate today = services.today ? services.today() : CalendarDate{};
  return MakeDateKey(today.day, today.month, today.year % 100);
}

// The accounts are read into a separate DataSet and moved into the program last, so a refusal
// leaves program.data and FileOpen untouched. The ledger files are opened only once the password
// has been accepted. OpenDataSetForReading may call this twice, before and after it has the lock.
void LoadDataSetForBatch(Program& program, const std::string& stem,
                         const std::string& passwordFile, FileAccess access) {
  std::string path = AccountsPath(stem);
  RequireFile(program, path, kFileMissingText);
  std::string bytes;
  if (!ReadAccountsFile(program, path, bytes))
    throw BatchFailure{kExitCannotReport, "cannot read " + path};
  // As at Open File: a damaged file is refused before its password is asked for.
  auto loaded = std::make_unique<DataSet>();
  if (LoadAccountsFile(bytes, *loaded, LoadMode::Open) != LoadStatus::Loaded)
    throw BatchFailure{kExitCannotReport, std::string(kFileDamagedText)};
  CheckPassword(loaded->FilePassword, passwordFile);
  RequireFile(program, stem + std::string(kLedgerExtension), kLedgerMissing);
  RequireFile(program, stem + std::string(kIndexExtension), kIndexMissing);
  LedgerOpening ledger = OpenLedgerFiles(program, stem, access);
  // An empty damage text means the files could not be opened, as opposed to being opened and found
  // damaged.
  if (!ledger)
    throw BatchFailure{kExitCannotReport, ledger.damage.empty()
                                              ? "cannot open the transaction files"
                                              : std::string(ledger.damage)};
  program.data = std::move(*loaded);
  program.CurrentFileName = stem;
  program.FileOpen = 1;
}

int RunWithoutTerminal(Services& services, const std::string& dataSet, std::ostream& err,
                       const std::function<void(Program&)>& work,
                       const std::function<void(Program&)>& close) {
  NoTerminal terminal;
  Console console(terminal, terminal);
  auto program = std::make_unique<Program>(console, services);
  int status = 0;
  std::string message;
  program->WorkingDate = TodayKey(services);
  program->CurrentYear = Date(program->WorkingDate).Year();
  program->ActiveHandler = ErrorHandler::Reports;
  try {
    work(*program);
  } catch (const BatchFailure& failure) {
    status = failure.status;
    message = failure.message;
  } catch (const WouldAsk&) {
    status = kExitCannotReport;
    message = AskedMessage(console);
  } catch (const DamageFound& damage) {
    status = kExitCannotReport;
    message = damage.message;
  } catch (const Abandoned&) {
    status = kExitCannotReport;
    message = AskedMessage(console);
  } catch (const BatchStopped&) {
  }
  // Outside the try block, so it runs after each failure caught above and before the signal is
  // looked at; one that arrives during the close still sets the status.
  close(*program);
  // A signal replaces whatever status and message the work left, success included. This is also
  // where a BatchStopped gets its status, as its handler sets none.
  if (int signal = EndSignal()) {
    status = kSignalStatusBase + signal;
    message = "ended by " + SignalName(signal);
  }
  if (status != 0 && !message.empty()) err << "coinwick: " << dataSet << ": " << message << "\n";
  return status;
}

}  // namespace cw
