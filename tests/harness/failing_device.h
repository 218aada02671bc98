// A device layer that does the real file-system calls but makes chosen ones fail with a
// chosen errno: the Nth call of an operation (optionally only on paths containing a text).
#pragma once
#include <cerrno>
#include <map>
#include <string>
#include <vector>

#include "device/device_io.h"
#include "harness/session.h"

namespace cw::test {

struct DeviceFault {
  DeviceFault(DeviceOp operation, int error, int nth = 1, int times = 1, std::string pathPart = "")
      : operation(operation), error(error), nth(nth), times(times), pathPart(std::move(pathPart)) {}
  DeviceOp operation;
  int error;
  int nth;               // the first matching call that fails
  int times;             // how many matching calls fail from there; -1: all of them
  std::string pathPart;  // "" matches every path
};

class FailingDevice : public DeviceIo {
 public:
  explicit FailingDevice(std::vector<DeviceFault> faults) : faults_(std::move(faults)) {}

  int Open(const std::string& path, int flags, mode_t mode = 0644) override;
  int Close(int fd) override;
  ssize_t Read(int fd, void* buffer, std::size_t size) override;
  ssize_t Write(int fd, const void* buffer, std::size_t size) override;
  ssize_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset) override;
  ssize_t WriteAt(int fd, const void* buffer, std::size_t size, off_t offset) override;
  int Status(int fd, struct stat& info) override;
  int ReadDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) override;
  int Access(const std::string& path, int mode) override;

  int failures = 0;
  // Every call as "Open path", "Read path" and so on, failed ones marked with " !".
  std::vector<std::string> calls;

 private:
  bool Fails(DeviceOp operation, const std::string& path);
  std::string PathOf(int fd) const;

  std::vector<DeviceFault> faults_;
  std::map<std::size_t, int> matched_;  // fault index -> matching calls so far
  std::map<int, std::string> paths_;    // open descriptors
  PosixDevice real_;
};

// Puts a FailingDevice into the session's services and returns it.
FailingDevice& FailDevice(Session& session, std::vector<DeviceFault> faults);

}  // namespace cw::test
