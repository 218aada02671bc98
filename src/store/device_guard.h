// Device and file failures: the error they raise, and the one guard every device
// operation (open, record read or write, printer write) runs through.
#pragma once
#include <functional>
#include <stdexcept>
#include <string>

namespace cw {

struct Program;

enum class ErrorHandler { None, General, Reports, Tolerant };

// A failed device or file operation, carrying the program's error code.
struct DeviceError : std::runtime_error {
  explicit DeviceError(int code) : std::runtime_error("device error " + std::to_string(code)), code(code) {}
  int code;
};

// Thrown when an error abandons the whole operation; the main menu loop catches it.
struct Abandoned : std::runtime_error {
  Abandoned() : std::runtime_error("operation abandoned") {}
};

int ErrorCodeFromErrno(int error);

// Runs a device operation under the active handler: Retry runs it again from its start,
// Ignore returns false and lets the caller go on. Returns true when it completed.
bool RunGuarded(Program& program, const std::function<void()>& operation);

}  // namespace cw
