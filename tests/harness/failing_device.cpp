/*
 * Forwards device calls to a real PosixDevice after Fails has decided whether the call is to fail
 * instead. Open notes the path of each descriptor, so calls that get only a descriptor can still
 * be matched by path and logged with it. Except in Close, a chosen failure returns before the real
 * call and leaves the disk untouched.
 */
#include "harness/failing_device.h"

#include <memory>

namespace cw::test {
namespace {

const char* NameOf(DeviceOp operation) {
  switch (operation) {
    case DeviceOp::Open:
      return "Open";
    case DeviceOp::Close:
      return "Close";
    case DeviceOp::Read:
      return "Read";
    case DeviceOp::Write:
      return "Write";
    case DeviceOp::ReadAt:
      return "ReadAt";
    case DeviceOp::WriteAt:
      return "WriteAt";
    case DeviceOp::Status:
      return "Status";
    case DeviceOp::ReadDirectory:
      return "ReadDirectory";
    case DeviceOp::Access:
      return "Access";
  }
  return "?";
}

}  // namespace

bool FailingDevice::Fails(DeviceOp operation, const std::string& path) {
  bool fail = false;
  int error = 0;
  // The loop does not stop at a hit: each matching fault counts the call, even when an earlier one
  // already fails it. The first hit in the list supplies the errno.
  for (std::size_t i = 0; i < faults_.size(); ++i) {
    const DeviceFault& fault = faults_[i];
    if (fault.operation != operation) continue;
    if (!fault.pathPart.empty() && path.find(fault.pathPart) == std::string::npos) continue;
    int n = ++matched_[i];
    // With nth 2 and times 1, call 1 passes, call 2 fails and call 3 passes. A negative times
    // fails each match from nth on.
    if (n >= fault.nth && (fault.times < 0 || n < fault.nth + fault.times) && !fail) {
      fail = true;
      error = fault.error;
    }
  }
  calls.push_back(std::string(NameOf(operation)) + " " + path + (fail ? " !" : ""));
  if (fail) {
    ++failures;
    // Set after the string work above, which could change errno itself.
    errno = error;
  }
  return fail;
}

// An unknown descriptor gives an empty path, which only faults without a pathPart match.
std::string FailingDevice::PathOf(int fd) const {
  auto it = paths_.find(fd);
  return it == paths_.end() ? std::string() : it->second;
}

int FailingDevice::Open(const std::string& path, int flags, mode_t mode) {
  if (Fails(DeviceOp::Open, path)) return -1;
  int fd = real_.Open(path, flags, mode);
  if (fd >= 0) paths_[fd] = path;
  return fd;
}

int FailingDevice::Close(int fd) {
  // Looked up before the entry is erased, as Fails needs it afterwards.
  std::string path = PathOf(fd);
  paths_.erase(fd);
  // The real close comes first, so a reported failure still frees the descriptor.
  int result = real_.Close(fd);
  if (Fails(DeviceOp::Close, path)) return -1;
  return result;
}

ssize_t FailingDevice::Read(int fd, void* buffer, std::size_t size) {
  if (Fails(DeviceOp::Read, PathOf(fd))) return -1;
  return real_.Read(fd, buffer, size);
}

ssize_t FailingDevice::Write(int fd, const void* buffer, std::size_t size) {
  if (Fails(DeviceOp::Write, PathOf(fd))) return -1;
  return real_.Write(fd, buffer, size);
}

ssize_t FailingDevice::ReadAt(int fd, void* buffer, std::size_t size, off_t offset) {
  if (Fails(DeviceOp::ReadAt, PathOf(fd))) return -1;
  return real_.ReadAt(fd, buffer, size, offset);
}

ssize_t FailingDevice::WriteAt(int fd, const void* buffer, std::size_t size, off_t offset) {
  if (Fails(DeviceOp::WriteAt, PathOf(fd))) return -1;
  return real_.WriteAt(fd, buffer, size, offset);
}

int FailingDevice::Status(int fd, struct stat& info) {
  if (Fails(DeviceOp::Status, PathOf(fd))) return -1;
  return real_.Status(fd, info);
}

int FailingDevice::ReadDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) {
  if (Fails(DeviceOp::ReadDirectory, path)) return -1;
  return real_.ReadDirectory(path, entries);
}

int FailingDevice::Access(const std::string& path, int mode) {
  if (Fails(DeviceOp::Access, path)) return -1;
  return real_.Access(path, mode);
}

FailingDevice& FailDevice(Session& session, std::vector<DeviceFault> faults) {
  auto device = std::make_unique<FailingDevice>(std::move(faults));
  // Taken before the move empties the pointer. It stays good as long as the session keeps this
  // device.
  FailingDevice& installed = *device;
  session.program.services.device = std::move(device);
  return installed;
}

}  // namespace cw::test
