/*
 * Wraps the POSIX file calls in PosixDevice and builds whole-file helpers on the DeviceIo
 * interface. The wrappers report failure by a negative result with the cause in errno. WriteAll
 * passes that on as false, while ReadWholeFile raises a DeviceError, the type RunGuarded catches.
 */
#include "device/device_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "device/device_guard.h"

namespace cw {
namespace {

// A call broken off by a signal before it did anything is repeated; other failures return with
// errno untouched.
template <typename Call>
auto RetryInterrupted(Call call) {
  for (;;) {
    auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

DirectoryEntry EntryOf(int directoryFd, const char* name) {
  DirectoryEntry entry{name};
  struct stat info {};
  // Flag 0 follows symbolic links, so a link to a directory counts as a directory. If the status
  // cannot be read, the name is still listed with its flags unset by this call.
  if (fstatat(directoryFd, name, &info, 0) == 0) {
    entry.directory = S_ISDIR(info.st_mode);
    entry.regularFile = S_ISREG(info.st_mode);
  }
  return entry;
}

}  // namespace

int PosixDevice::Open(const std::string& path, int flags, mode_t mode) {
  return RetryInterrupted([&] { return ::open(path.c_str(), flags | O_CLOEXEC, mode); });
}

// Not retried on EINTR: Linux has released the descriptor by then, and a second close could hit
// one opened since.
int PosixDevice::Close(int fd) { return ::close(fd); }

ssize_t PosixDevice::Read(int fd, void* buffer, std::size_t size) {
  return RetryInterrupted([&] { return ::read(fd, buffer, size); });
}

ssize_t PosixDevice::Write(int fd, const void* buffer, std::size_t size) {
  return RetryInterrupted([&] { return ::write(fd, buffer, size); });
}

ssize_t PosixDevice::ReadAt(int fd, void* buffer, std::size_t size, off_t offset) {
  return RetryInterrupted([&] { return ::pread(fd, buffer, size, offset); });
}

ssize_t PosixDevice::WriteAt(int fd, const void* buffer, std::size_t size, off_t offset) {
  return RetryInterrupted([&] { return ::pwrite(fd, buffer, size, offset); });
}

int PosixDevice::Status(int fd, struct stat& info) { return ::fstat(fd, &info); }

int PosixDevice::ReadDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) {
  entries.clear();
  DIR* directory = ::opendir(path.empty() ? "." : path.c_str());
  if (directory == nullptr) return -1;
  int error = 0;
  for (;;) {
    // readdir returns null both at the end and on failure, and only errno tells them apart. It is
    // cleared every round because EntryOf may have set it.
    errno = 0;
    const dirent* entry = ::readdir(directory);
    if (entry == nullptr) {
      error = errno;
      break;
    }
    entries.push_back(EntryOf(dirfd(directory), entry->d_name));
  }
  ::closedir(directory);
  // Put back because closedir may change errno.
  errno = error;
  return error == 0 ? 0 : -1;
}

int PosixDevice::Access(const std::string& path, int mode) {
  return ::access(path.empty() ? "." : path.c_str(), mode);
}

void RaiseDeviceError(int error, const std::string& path) {
  throw DeviceError(ErrorCodeForPath(error, path));
}

bool WriteAll(DeviceIo& device, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = device.Write(fd, bytes.data(), bytes.size());
    if (written <= 0) {
      // A write of zero bytes sets no errno and would loop forever, so it is reported as a full
      // disk.
      if (written == 0) errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

std::string ReadWholeFile(DeviceIo& device, const std::string& path, std::size_t limit) {
  int fd = device.Open(path, O_RDONLY);
  if (fd < 0) RaiseDeviceError(errno, path);
  std::string text;
  char buffer[4096];
  while (text.size() < limit) {
    // A file longer than limit is cut there without an error: with a limit of 5000 the reads ask
    // for at most 4096 and then 904 bytes.
    ssize_t got = device.Read(fd, buffer, std::min(sizeof buffer, limit - text.size()));
    if (got == 0) break;
    if (got < 0) {
      // Saved first, since Close may overwrite errno.
      int error = errno;
      device.Close(fd);
      RaiseDeviceError(error, path);
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  device.Close(fd);
  return text;
}

}  // namespace cw
