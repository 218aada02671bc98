#include "shell/batch_run.h"

#include <langinfo.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

#include "dataset/open_close.h"
#include "files/data_set_lock.h"
#include "files/ledger_store.h"
#include "files/setup_file.h"
#include "program/program.h"
#include "shell/command_line.h"

namespace cw {
namespace {

void WriteToStandardOutput(std::string_view bytes) {
  StopIfRequested();
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
    throw BatchFailure{kExitCannotReport, OutputFailureText(errno)};
  CheckStandardOutput();
}

// The set-up file's printer strings, as the interactive program reads them; a set-up file
// that would need an answer leaves the defaults.
void ReadPrinterSettings(Program& program, std::ostream& err) {
  try {
    ReadSetupFile(program);
  } catch (const WouldAsk&) {
    err << "coinwick: " << kSetupFileName << ": " << AskedMessage(program.console)
        << "; using the default printer strings\n";
  }
}

// Reading changes nothing: the data set is closed without writing its accounts file.
void CloseAfterReading(Program& program) {
  CloseLedgerFiles(program);
  UnlockDataSet(program);
  program.FileOpen = 0;
}

}  // namespace

// A set without a lock file is checked before one is made, so a refused set gets none; it
// is read again under the lock, since a session may have changed it in between.
void OpenDataSetForReading(Program& program, const std::string& stem,
                           const std::string& passwordFile, std::string_view interrupted) {
  auto load = [&] { LoadDataSetForBatch(program, stem, passwordFile, FileAccess::ReadOnly); };
  LockResult lock = LockDataSetForReading(program, stem, false);
  if (lock == LockResult::NoLockFile) {
    load();
    lock = LockDataSetForReading(program, stem, true);
    if (lock == LockResult::NoLockFile) return;  // a folder nothing can write to
  }
  if (lock == LockResult::InUse) throw BatchFailure{kExitCannotReport, std::string(kFileInUseText)};
  if (lock != LockResult::Locked) throw BatchFailure{kExitCannotReport, "cannot lock the data set"};
  // Mending would change the files: that is for the next interactive open.
  if (DataSetWasInterrupted(program))
    throw BatchFailure{kExitCannotReport, std::string(interrupted)};
  load();
}

int RunBatch(const std::string& dataSet, const std::string& passwordFile, bool printerSettings,
             Services& services, std::ostream& err, const std::function<void(Program&)>& work) {
  return RunWithoutTerminal(
      services, dataSet, err,
      [&](Program& program) {
        if (printerSettings) ReadPrinterSettings(program, err);
        OpenDataSetForReading(program, services.dataFolder + dataSet, passwordFile, kNotClosedText);
        work(program);
      },
      CloseAfterReading);
}

int AccountOfCode(const Program& program, const std::string& code) {
  // As the account form stores it: a one-character code is followed by "*".
  int account = FindAccount(program.data, code.size() == 1 ? code + "*" : code);
  if (account != 0) return account;
  throw BatchFailure{kExitUsage, "no account " + MessageText(code)};
}

Charset LocaleCharset() {
  const char* codeset = nl_langinfo(CODESET);
  if (std::strcmp(codeset, "UTF-8") == 0) return Charset::Utf8;
  if (std::strcmp(codeset, "ISO-8859-1") == 0) return Charset::Latin1;
  return Charset::Ascii;
}

std::string MessageText(std::string_view cp437) {
  return LocaleCharset() == Charset::Latin1 ? Cp437ToCharset(cp437, Charset::Latin1)
                                            : Cp437ToUtf8(cp437);
}

void CheckStandardOutput() {
  // The C library may take bytes it then fails to write: only its error mark tells.
  if (std::ferror(stdout)) throw BatchFailure{kExitCannotReport, OutputFailureText(errno)};
}

int RunBatchCommand(const CommandLine& line, const std::string& dataFolder,
                    std::function<CalendarDate()> today, std::ostream& out, std::ostream& err) {
  PrepareBatchProcess();
  Services services;
  services.today = std::move(today);
  services.dataFolder = dataFolder;
  services.printer = WriteToStandardOutput;
  int status = BatchCommandOf(line.action)->run(line, services, out, err);
  if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && status == 0) {
    if (std::string failure = OutputFailureText(errno); !failure.empty())
      err << "coinwick: " << failure << "\n";
    return kExitCannotReport;
  }
  return status;
}

}  // namespace cw
