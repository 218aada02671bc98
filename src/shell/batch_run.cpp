#include "shell/batch_run.h"

#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <ostream>

#include "console/cp437.h"
#include "console/field_editor.h"
#include "console/text_fit.h"
#include "dataset/file_selection.h"
#include "dataset/open_close.h"
#include "files/accounts_file.h"
#include "files/data_set_lock.h"
#include "files/ledger_store.h"
#include "files/setup_file.h"
#include "program/program.h"
#include "shell/command_line.h"

namespace cw {
namespace {

constexpr std::size_t kMostPasswordBytes = 256;
constexpr std::string_view kStatusEndings[] = {"... Press Space To Continue",
                                               "... Press The Space Bar To Continue",
                                               " Retry Or Ignore (R/I)?"};

// Whatever would wait for a key in the interactive program ends the batch run instead.
struct WouldAsk {};

class NoTerminal : public Display, public KeySource {
 public:
  void Show(const Screen&) override {}
  void Beep() override {}
  Key WaitKey() override { throw WouldAsk{}; }
  void DiscardTypeAhead() override {}
};

// The message the program was showing when it stopped to ask.
std::string AskedMessage(const Console& console) {
  std::string message = TrimText(console.ReadStatusLine());
  for (std::string_view ending : kStatusEndings)
    if (message.size() > ending.size() && message.ends_with(ending))
      message.resize(message.size() - ending.size());
  return message;
}

void WriteToStandardOutput(std::string_view bytes) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
    throw BatchFailure{kExitCannotReport, "cannot write to standard output"};
}

// The password is a secret: it is read here and compared, never shown or kept elsewhere.
std::string ReadPasswordFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string password(kMostPasswordBytes, '\0');
  if (file) file.read(password.data(), static_cast<std::streamsize>(password.size()));
  if (file.bad() || (!file && !file.eof()))
    throw BatchFailure{kExitCannotReport, "cannot read the password file " + path};
  password.resize(static_cast<std::size_t>(file.gcount()));
  password.resize(std::min(password.find_first_of("\r\n"), password.size()));
  return password;
}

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

// The data set loaded, its password checked and its ledger files open (read-only), without
// posting due regular transactions. A refusal changes nothing.
void LoadForReport(Program& program, const std::string& stem, const std::string& passwordFile) {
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
  LedgerOpening ledger = OpenLedgerFiles(program, stem, FileAccess::ReadOnly);
  if (!ledger)
    throw BatchFailure{kExitCannotReport, ledger.damage.empty()
                                              ? "cannot open the transaction files"
                                              : std::string(ledger.damage)};
  program.data = std::move(*loaded);
  program.CurrentFileName = stem;
  program.FileOpen = 1;
}

// A set without a lock file is checked before one is made, so a refused set gets none; it
// is read again under the lock, since a session may have changed it in between.
void OpenForReport(Program& program, const std::string& stem, const std::string& passwordFile) {
  LockResult lock = LockDataSetForReading(program, stem, false);
  if (lock == LockResult::NoLockFile) {
    LoadForReport(program, stem, passwordFile);
    lock = LockDataSetForReading(program, stem, true);
    if (lock == LockResult::NoLockFile) return;  // a folder nothing can write to
  }
  if (lock == LockResult::InUse) throw BatchFailure{kExitCannotReport, std::string(kFileInUseText)};
  if (lock != LockResult::Locked) throw BatchFailure{kExitCannotReport, "cannot lock the data set"};
  // Mending would change the files: that is for the next interactive open.
  if (DataSetWasInterrupted(program))
    throw BatchFailure{kExitCannotReport,
                       "the data set was not closed properly; open it in Coinwick first"};
  LoadForReport(program, stem, passwordFile);
}

DateKey TodayKey(Services& services) {
  CalendarDate today = services.today ? services.today() : CalendarDate{};
  return MakeDateKey(today.day, today.month, today.year % 100);
}

// A report changes nothing: the data set is closed without writing its accounts file.
void CloseAfterReport(Program& program) {
  CloseLedgerFiles(program);
  UnlockDataSet(program);
  program.FileOpen = 0;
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

}  // namespace

int RunBatch(const std::string& dataSet, const std::string& passwordFile, bool printerSettings,
             Services& services, std::ostream& err, const std::function<void(Program&)>& work) {
  NoTerminal terminal;
  Console console(terminal, terminal);
  auto program = std::make_unique<Program>(console, services);
  int status = 0;
  std::string message;
  try {
    program->WorkingDate = TodayKey(services);
    program->CurrentYear = YearOf(program->WorkingDate);
    program->ActiveHandler = ErrorHandler::Reports;
    if (printerSettings) ReadPrinterSettings(*program, err);
    OpenForReport(*program, dataSet, passwordFile);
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
  }
  CloseAfterReport(*program);
  if (status != 0) err << "coinwick: " << dataSet << ": " << message << "\n";
  return status;
}

int AccountOfCode(const Program& program, const std::string& code) {
  // As the account form stores it: a one-character code is followed by "*".
  std::string stored = code.size() == 1 ? code + "*" : code;
  for (int a = 1; a <= program.data.AccountCount; ++a)
    if (SameCode(program.data.Accounts[a].code, stored)) return a;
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

Services StandardOutputServices(std::function<CalendarDate()> today) {
  Services services;
  services.today = std::move(today);
  services.printer = WriteToStandardOutput;
  return services;
}

int FlushStandardOutput(int status, std::ostream& err) {
  if (std::fflush(stdout) != 0 && status == 0) {
    err << "coinwick: cannot write to standard output\n";
    return kExitCannotReport;
  }
  return status;
}

}  // namespace cw
