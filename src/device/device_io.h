// The file-system calls every file operation goes through, so that a test can make any
// one of them fail. Calls return -1 with errno set on failure, as the system does.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace cw {

enum class DeviceOp { Open, Close, Read, Write, ReadAt, WriteAt, Status, ReadDirectory, Access };

struct DirectoryEntry {
  std::string name;
  bool directory = false;    // after following a symbolic link
  bool regularFile = false;  // likewise
};

class DeviceIo {
 public:
  virtual ~DeviceIo() = default;
  virtual int Open(const std::string& path, int flags, mode_t mode = 0644) = 0;
  virtual int Close(int fd) = 0;
  virtual ssize_t Read(int fd, void* buffer, std::size_t size) = 0;
  virtual ssize_t Write(int fd, const void* buffer, std::size_t size) = 0;
  virtual ssize_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset) = 0;
  virtual ssize_t WriteAt(int fd, const void* buffer, std::size_t size, off_t offset) = 0;
  virtual int Status(int fd, struct stat& info) = 0;
  // Every entry of the directory ("" is the current one), in the order the system delivers them.
  virtual int ReadDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) = 0;
  virtual int Access(const std::string& path, int mode) = 0;
};

class PosixDevice : public DeviceIo {
 public:
  int Open(const std::string& path, int flags, mode_t mode = 0644) override;
  int Close(int fd) override;
  ssize_t Read(int fd, void* buffer, std::size_t size) override;
  ssize_t Write(int fd, const void* buffer, std::size_t size) override;
  ssize_t ReadAt(int fd, void* buffer, std::size_t size, off_t offset) override;
  ssize_t WriteAt(int fd, const void* buffer, std::size_t size, off_t offset) override;
  int Status(int fd, struct stat& info) override;
  int ReadDirectory(const std::string& path, std::vector<DirectoryEntry>& entries) override;
  int Access(const std::string& path, int mode) override;
};

// Throws the DeviceError for a failed call on path (errno as the call left it).
[[noreturn]] void RaiseDeviceError(int error, const std::string& path);

// Writes every byte to fd; false with errno set (ENOSPC when nothing more is taken).
bool WriteAll(DeviceIo& device, int fd, std::string_view bytes);

// A file (up to limit bytes of it) read as one device operation; throws DeviceError on failure.
std::string ReadWholeFile(DeviceIo& device, const std::string& path,
                          std::size_t limit = std::string::npos);

}  // namespace cw
