#include "device/printer_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "device/device_state.h"

namespace cw {
namespace {

int WriteFailureCode(int error) {
  return error == ENOSPC || error == EDQUOT ? ErrorCode::PrinterOutOfPaper
                                            : ErrorCode::PrinterFault;
}

// Non-blocking open, so that a pipe with no spooler reading it is "not ready" rather than a hang.
int OpenPrinter() {
  int fd = ::open(kPrinterFileName, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) throw DeviceError(ErrorCode::PrinterTimeout);
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

}  // namespace

void AppendToPrinterFile(std::string_view bytes) {
  int fd = OpenPrinter();
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      int code = WriteFailureCode(written < 0 ? errno : ENOSPC);
      ::close(fd);
      throw DeviceError(code);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  if (::close(fd) != 0 && errno != EINTR) throw DeviceError(WriteFailureCode(errno));
}

bool PrintBytes(DeviceState& program, std::string_view bytes) {
  return RunGuarded(program, [&] {
    if (program.services.printer) program.services.printer(bytes);
  });
}

}  // namespace cw
