/*
 * Keeps a file of fixed-length records and an in-memory copy in step, going through the DeviceIo
 * passed in except in Sync and the destructor, which use the descriptor directly. Open or Create
 * must succeed before records can be used: both go through OpenDescriptor and then fill bytes_.
 * Write changes the file first and the copy second, and sets unsynced_ until Sync has flushed the
 * file. Input and output failures surface as DeviceError, misuse by the caller as a standard logic
 * exception.
 */
#include "files/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "device/device_guard.h"
#include "device/device_io.h"

namespace cw {

namespace {

// The ledger files are private to their owner, like the accounts file.
constexpr mode_t kPrivateMode = 0600;

void ReadAll(DeviceIo& device, int fd, std::uint8_t* into, std::size_t size,
             const std::string& path) {
  // One call may return fewer bytes than asked, so the loop asks for the rest at the advanced
  // offset: after 100 of 256 bytes it reads 156 at offset 100.
  std::size_t done = 0;
  while (done < size) {
    ssize_t got = device.ReadAt(fd, into + done, size - done, static_cast<off_t>(done));
    if (got < 0) RaiseDeviceError(errno, path);
    if (got == 0) throw DeviceError(ErrorCode::EndOfFile);  // shorter than its status said
    done += static_cast<std::size_t>(got);
  }
}

// Returns how many bytes reached the file; `code` is the error that stopped it, or 0.
std::size_t WriteAll(DeviceIo& device, int fd, const std::uint8_t* from, std::size_t size,
                     off_t offset, const std::string& path, int& code) {
  std::size_t done = 0;
  code = 0;
  while (done < size && code == 0) {
    ssize_t put = device.WriteAt(fd, from + done, size - done, offset + static_cast<off_t>(done));
    if (put < 0)
      code = ErrorCodeForPath(errno, path);
    else if (put == 0)
      code = ErrorCode::DiskFull;
    else
      done += static_cast<std::size_t>(put);
  }
  return done;
}

}  // namespace

RecordFile::~RecordFile() {
  if (fd_ >= 0) ::close(fd_);
}

void RecordFile::OpenDescriptor(DeviceIo& device, const std::string& path, int flags) {
  Close(device);
  path_ = path;
  fd_ = device.Open(path, flags, kPrivateMode);
  if (fd_ < 0) RaiseDeviceError(errno, path);
}

bool RecordFile::Open(DeviceIo& device, const std::string& path, FileAccess access) {
  OpenDescriptor(device, path, access == FileAccess::ReadOnly ? O_RDONLY : O_RDWR);
  struct stat status {};
  if (device.Status(fd_, status) != 0) {
    // Closing may overwrite errno, so it is saved first.
    int error = errno;
    Close(device);
    RaiseDeviceError(error, path);
  }
  if (!S_ISREG(status.st_mode) || static_cast<std::size_t>(status.st_size) != FileBytes()) {
    Close(device);
    return false;
  }
  bytes_.resize(FileBytes());
  try {
    ReadAll(device, fd_, bytes_.data(), bytes_.size(), path);
  } catch (...) {
    Close(device);
    throw;
  }
  return true;
}

void RecordFile::Create(DeviceIo& device, const std::string& path,
                        const std::vector<std::uint8_t>& contents) {
  // Checked before the open, whose O_TRUNC would already have emptied an existing file.
  if (contents.size() != FileBytes())
    throw std::logic_error("record file contents of the wrong size");
  OpenDescriptor(device, path, O_RDWR | O_CREAT | O_TRUNC);
  int code = 0;
  WriteAll(device, fd_, contents.data(), contents.size(), 0, path, code);
  if (code != 0) {
    Close(device);
    throw DeviceError(code);
  }
  bytes_ = contents;
  unsynced_ = true;
}

void RecordFile::Write(DeviceIo& device, int first, const std::uint8_t* bytes, int count) {
  CheckRange(first, count);
  // Records count from 1: with 64-byte records, first 3 and count 2 write 128 bytes at offset 128.
  std::size_t offset = static_cast<std::size_t>(first - 1) * recordBytes_;
  std::size_t size = static_cast<std::size_t>(count) * recordBytes_;
  int code = 0;
  std::size_t done = WriteAll(device, fd_, bytes, size, static_cast<off_t>(offset), path_, code);
  if (code != 0) {
    // A write cut short gets the old bytes back, so that after an Ignore the file still
    // holds what the copy does.
    int ignored = 0;
    WriteAll(device, fd_, bytes_.data() + offset, done, static_cast<off_t>(offset), path_, ignored);
    throw DeviceError(code);
  }
  // memmove rather than memcpy, because the source may overlap the copy, as when the caller got it
  // from Record.
  std::memmove(bytes_.data() + offset, bytes, size);
  unsynced_ = true;
}

void RecordFile::Sync() {
  if (fd_ < 0 || !unsynced_) return;
  if (fdatasync(fd_) != 0) RaiseDeviceError(errno, path_);
  // Reached only after a successful flush, so a failed Sync leaves the flag set and a later call
  // tries again.
  unsynced_ = false;
}

void RecordFile::Close(DeviceIo& device) {
  if (fd_ >= 0) device.Close(fd_);
  fd_ = -1;
}

void RecordFile::OutOfRange() const {
  if (fd_ < 0) throw std::logic_error("record file not open");
  throw std::out_of_range("record number outside the file");
}

}  // namespace cw
