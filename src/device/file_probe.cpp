/*
 * Runs a guarded open of a probe file so that trouble with the drive comes up before the real file
 * operation. FileExists probes first and then opens the path itself outside the guard, so a
 * failure there is simply false.
 */
#include "device/file_probe.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "device/device_io.h"
#include "device/device_state.h"

namespace cw {
namespace {

constexpr const char* kDiskProbeName = "@&^%$%^&.^%!";

// Sets ActiveHandler back to General however the probe ends.
struct GeneralAfterwards {
  DeviceState& program;
  ~GeneralAfterwards() { program.ActiveHandler = ErrorHandler::General; }
};

}  // namespace

void ProbeDisk(DeviceState& program) {
  // Declared before the guarded call, so General is back in force even when that call throws.
  GeneralAfterwards restore{program};
  program.ActiveHandler = ErrorHandler::Tolerant;
  DeviceIo& device = *program.services.device;
  std::string path = program.DataPath + kDiskProbeName;
  RunGuarded(program, [&] {
    int fd = device.Open(path, O_RDONLY | O_NONBLOCK);
    if (fd < 0) RaiseDeviceError(errno, path);
    device.Close(fd);
  });
}

bool FileExists(DeviceState& program, const std::string& path) {
  ProbeDisk(program);
  DeviceIo& device = *program.services.device;
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; S_ISREG then rejects it.
  int fd = device.Open(path, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info {};
  bool regular = device.Status(fd, info) == 0 && S_ISREG(info.st_mode);
  device.Close(fd);
  return regular;
}

}  // namespace cw
