#include "device/printer_sink.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "device/device_state.h"

namespace cw {
namespace {

// How long one wait for the printer lasts before `stop` is asked again.
constexpr int kPrinterPollMs = 100;

// A used-up quota counts as a full disk.
int WriteFailureCode(int error) {
  return error == ENOSPC || error == EDQUOT ? ErrorCode::PrinterOutOfPaper
                                            : ErrorCode::PrinterFault;
}

class PrinterFile {
 public:
  // Non-blocking, so that a pipe with no spooler reading it is "not ready" rather than a
  // hang, and a full one is waited for in polls.
  PrinterFile()
      : fd_(::open(kPrinterFileName, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC,
                   0644)) {
    if (fd_ < 0) throw DeviceError(ErrorCode::PrinterTimeout);
  }
  ~PrinterFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  PrinterFile(const PrinterFile&) = delete;
  PrinterFile& operator=(const PrinterFile&) = delete;

  void Write(std::string_view bytes, const StopCheck& stop) {
    while (!bytes.empty()) {
      ssize_t written = ::write(fd_, bytes.data(), bytes.size());
      if (written > 0) {
        bytes.remove_prefix(static_cast<std::size_t>(written));
      } else if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
        Wait(stop);
      } else {
        // A write that returns 0 leaves errno unset, so ENOSPC stands in for it.
        throw DeviceError(WriteFailureCode(written < 0 ? errno : ENOSPC));
      }
    }
  }

  // Clears fd_ before closing, so the destructor does not close the descriptor again when this
  // throws. The system may report a failed write only here, hence the check.
  void Close() {
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) throw DeviceError(WriteFailureCode(errno));
  }

 private:
  void Wait(const StopCheck& stop) const {
    // The result of poll is not needed: ready or not, the loop in Write tries again.
    pollfd output{fd_, POLLOUT, 0};
    ::poll(&output, 1, kPrinterPollMs);
    if (stop && stop()) throw PrintingAbandoned();
  }

  int fd_;
};

}  // namespace

void AppendToPrinterFile(std::string_view bytes, const StopCheck& stop) {
  PrinterFile printer;
  printer.Write(bytes, stop);
  printer.Close();
}

bool PrintGuarded(DeviceState& program, const std::function<void()>& operation) {
  return RetryOnDeviceError(operation, [&program](const DeviceError& error) {
    std::string answer = PrinterErrorPrompt(program, error);
    if (answer.empty()) throw PrintingAbandoned();
    if (answer == "I") return ErrorAnswer::Ignore;
    program.console.Refresh();  // the status line from before the question, while it waits
    return ErrorAnswer::Retry;
  });
}

bool PrintBytes(DeviceState& program, std::string_view bytes) {
  return PrintGuarded(program, [&] {
    if (program.services.printer) program.services.printer(bytes);
  });
}

}  // namespace cw
