// Device and file failures: the error they raise, and the one guard every device
// operation (open, record read or write, printer write) runs through.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace cw {

struct DeviceState;

enum class ErrorHandler { None, General, Reports, Tolerant };

// The program's error codes.
namespace ErrorCode {
inline constexpr int IllegalValue = 5;
inline constexpr int TypeMismatch = 13;
inline constexpr int PrinterTimeout = 24;
inline constexpr int PrinterFault = 25;
inline constexpr int PrinterOutOfPaper = 27;
inline constexpr int FileNotFound = 53;
inline constexpr int DeviceIoError = 57;
inline constexpr int DiskFull = 61;
inline constexpr int EndOfFile = 62;
inline constexpr int TooManyFiles = 67;
inline constexpr int DiskNotReady = 71;
inline constexpr int MediaError = 72;
inline constexpr int PathAccess = 75;
inline constexpr int PathNotFound = 76;
}  // namespace ErrorCode

// A failed device or file operation, carrying the program's error code, and for a failed
// printer command the first line it wrote on standard error and, when it was stopped at its
// time limit, a line saying so (lines apart by "\n").
struct DeviceError : std::runtime_error {
  explicit DeviceError(int code, std::string reason = "")
      : std::runtime_error("device error " + std::to_string(code)),
        code(code),
        reason(std::move(reason)) {}
  int code;
  std::string reason;
};

// Thrown when an error abandons the whole operation; the main menu loop catches it.
struct Abandoned : std::runtime_error {
  Abandoned() : std::runtime_error("operation abandoned") {}
};

// Damage found in a data file while an operation runs: the operation is abandoned, and the
// main menu loop shows `message` before it starts again.
struct DamageFound : Abandoned {
  explicit DamageFound(std::string_view message) : message(message) {}
  std::string_view message;
};

// Other system errors become this plus errno, clear of the codes above.
inline constexpr int kOtherSystemError = 1000;

int ErrorCodeFromErrno(int error);
// As ErrorCodeFromErrno, but a missing file in a missing directory is "Path Not Found".
int ErrorCodeForPath(int error, const std::string& path);
// The message for a code: "Disk Full", or "Error" and the number.
std::string ErrorText(int code);

// Reports the error on the status line: "R" or "I" for Retry or Ignore, or "" after
// waiting for Space when waitOnly. Codes 75 and 76 empty DataPath.
std::string ErrorPrompt(DeviceState& program, int code, bool waitOnly);
// The printer's question: "R" or "I", or "" when the user pressed Esc. Each line of a reason
// the error carries is shown first, waiting for Space.
std::string PrinterErrorPrompt(DeviceState& program, const DeviceError& error);
// "Please Insert Disk", waiting for Space.
void InsertDiskPrompt(DeviceState& program);

enum class ErrorAnswer { Retry, Ignore };

// The one retry loop: each DeviceError the operation raises is put to `answer` (which may
// throw to abandon); Retry runs the operation again from its start, Ignore returns false.
// True when it completed.
bool RetryOnDeviceError(const std::function<void()>& operation,
                        const std::function<ErrorAnswer(const DeviceError&)>& answer);

// Runs a device operation under the active handler: Retry runs it again from its start,
// Ignore returns false and lets the caller go on. Returns true when it completed.
bool RunGuarded(DeviceState& program, const std::function<void()>& operation);

}  // namespace cw
