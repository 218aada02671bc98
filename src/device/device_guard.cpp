/*
 * Runs an operation so that a device error becomes a prompt, followed by a retry, a skip or an
 * abandonment. RunGuarded supplies Handle as the answer to RetryOnDeviceError, and Handle decides
 * from the error code and the active handler, asking through ErrorPrompt or InsertDiskPrompt. The
 * errno functions translate system errors into the codes that Handle tests and ErrorText puts into
 * words. Each prompt borrows the status line and puts it back before returning.
 */
#include "device/device_guard.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "device/device_state.h"

namespace cw {
namespace {

// Row 25 cell for cell, so that a prompt leaves the status line as it found it.
class SavedStatusLine {
 public:
  // Must be constructed before the prompt writes, since it copies what row 25 shows at that
  // moment; the selected colour role is kept along with the cells.
  explicit SavedStatusLine(Console& console) : console_(console), role_(console.Current()) {
    for (int column = 1; column <= kScreenColumns; ++column)
      cells_[column - 1] = console.screen().At(column, kStatusRow);
  }
  void Restore() {
    for (int column = 1; column <= kScreenColumns; ++column) {
      const Cell& cell = cells_[column - 1];
      console_.screen().Put(column, kStatusRow, cell.ch, cell.attr);
    }
    console_.Select(role_);
  }

 private:
  Console& console_;
  ColourRole role_;
  std::array<Cell, kScreenColumns> cells_{};
};

// What fits before "... Press Space To Continue" on the status line's 78 columns.
constexpr std::size_t kReasonWidth = 78 - std::string_view("... Press Space To Continue").size();

bool DirectoryExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// "x.CW" gives ".", "/x.CW" gives "/", and "/a/x.CW" gives "/a".
std::string ParentOf(const std::string& path) {
  auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A disk that is not ready is retried under every handler, with no choice to ignore it. The
// tolerant handler skips a missing file silently, but after any other error it waits for the user
// and gives the operation up.
ErrorAnswer Handle(DeviceState& program, int code) {
  if (code == ErrorCode::DiskNotReady) {
    InsertDiskPrompt(program);
    return ErrorAnswer::Retry;
  }
  if (program.ActiveHandler == ErrorHandler::Tolerant) {
    if (code == ErrorCode::FileNotFound) return ErrorAnswer::Ignore;
    ErrorPrompt(program, code, true);
    // Thrown while RetryOnDeviceError is already handling the DeviceError, so it leaves the retry
    // loop and reaches RunGuarded's caller.
    throw Abandoned();
  }
  // The general and the reports handler (and, before start-up has set one, none) ask.
  return ErrorPrompt(program, code, false) == "R" ? ErrorAnswer::Retry : ErrorAnswer::Ignore;
}

}  // namespace

int ErrorCodeFromErrno(int error) {
  switch (error) {
    case ENOENT:
      return ErrorCode::FileNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // past the file-size limit: as little room as a full disk
      return ErrorCode::DiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EBUSY:
      return ErrorCode::PathAccess;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG:
      return ErrorCode::PathNotFound;
    case EMFILE:
    case ENFILE:
      return ErrorCode::TooManyFiles;
    case EIO:
      return ErrorCode::DeviceIoError;
    case ENOMEDIUM:
    case ENXIO:
    case ENODEV:
    case EMEDIUMTYPE:
      return ErrorCode::DiskNotReady;
    default:
      // The offset is added to an errno without a case of its own, so the number can still be
      // worked back from the code.
      return kOtherSystemError + error;
  }
}

int ErrorCodeForPath(int error, const std::string& path) {
  // ENOENT comes both for a missing file and for a missing folder on the way to it. If /a does not
  // exist, /a/x.CW yields PathNotFound; if only x.CW is missing, FileNotFound.
  if (error == ENOENT && !DirectoryExists(ParentOf(path))) return ErrorCode::PathNotFound;
  return ErrorCodeFromErrno(error);
}

std::string ErrorText(int code) {
  switch (code) {
    case ErrorCode::PrinterTimeout:
    case ErrorCode::PrinterFault:
    case ErrorCode::PrinterOutOfPaper:
      return "Printer Not Ready...";
    case ErrorCode::DeviceIoError:
      return "Device I/O Error";
    case ErrorCode::DiskFull:
      return "Disk Full";
    case ErrorCode::EndOfFile:
      return "End Of File";
    case ErrorCode::TooManyFiles:
      return "Directory Full";
    case ErrorCode::MediaError:
      return "Disk Media Error";
    case ErrorCode::PathAccess:
      return "Path/File Access Error";
    case ErrorCode::PathNotFound:
      return "Path Not Found";
    default:
      return "Error " + std::to_string(code);
  }
}

std::string ErrorPrompt(DeviceState& program, int code, bool waitOnly) {
  Console& console = program.console;
  std::string message = ErrorText(code);
  // A path error makes the program forget its current directory, even if the user goes on to
  // retry; a merely missing file leaves it alone.
  if (code == ErrorCode::PathAccess || code == ErrorCode::PathNotFound) program.DataPath.clear();
  console.Beep();
  SavedStatusLine saved(console);
  std::string answer;
  if (waitOnly) {
    console.ShowStatus(message + "... Press The Space Bar To Continue");
    console.WaitForSpace();
  } else {
    console.ShowStatus(message + " Retry Or Ignore (R/I)?");
    answer = console.ReadChoiceKey('R', 'I');
  }
  saved.Restore();
  // Empty after a wait-only prompt, which offers no choice.
  return answer;
}

std::string PrinterErrorPrompt(DeviceState& program, const DeviceError& error) {
  Console& console = program.console;
  SavedStatusLine saved(console);
  for (std::string_view reason = error.reason; !reason.empty();) {
    std::string_view line = reason.substr(0, reason.find('\n'));
    // The step also drops the newline, and min covers a last line without one: "ab\ncd" loses 3 of
    // its 5 characters, then 2, where 3 would run past the end.
    reason.remove_prefix(std::min(line.size() + 1, reason.size()));
    // The suffix takes 27 of the 78 columns, so a line is cut at 51; blank lines get no prompt.
    if (!line.empty()) console.PressSpaceToContinue(line.substr(0, kReasonWidth));
  }
  console.Beep();
  console.ShowStatus(ErrorText(error.code) + " Retry Or Ignore (R/I)?");
  std::string answer;
  while (answer.empty()) {
    int key = console.ReadKey();
    // Esc leaves the answer empty, a third outcome that the caller must tell apart from "R" and
    // "I".
    if (key == KeyCode::Esc) break;
    if (key == 'R' || key == 'r') answer = "R";
    if (key == 'I' || key == 'i') answer = "I";
  }
  saved.Restore();
  return answer;
}

void InsertDiskPrompt(DeviceState& program) {
  SavedStatusLine saved(program.console);
  program.console.PressSpaceToContinue("Please Insert Disk");
  saved.Restore();
}

// The operation starts from the beginning on each retry, so it must cope with what a failed
// attempt left behind. True means it finished; false means an error was ignored and its work may
// be incomplete.
bool RetryOnDeviceError(const std::function<void()>& operation,
                        const std::function<ErrorAnswer(const DeviceError&)>& answer) {
  for (;;) {
    try {
      operation();
      return true;
    } catch (const DeviceError& error) {
      if (answer(error) == ErrorAnswer::Ignore) return false;
    }
  }
}

bool RunGuarded(DeviceState& program, const std::function<void()>& operation) {
  return RetryOnDeviceError(
      operation, [&program](const DeviceError& error) { return Handle(program, error.code); });
}

}  // namespace cw
