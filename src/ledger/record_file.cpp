/*
 * Keeps a file of fixed-size records on disk and as a copy in bytes_. Open or Create must succeed
 * before Write, which updates the disk first and the copy second. Failed system calls are thrown
 * as DeviceError, while Open returns false for anything but a regular file of the exact size.
 */
#include "ledger/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "store/device_guard.h"

namespace cw {

namespace {

[[noreturn]] void RaiseFromErrno() { throw DeviceError(ErrorCodeFromErrno(errno)); }

void ReadAll(int fd, std::uint8_t* into, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    // One call may deliver only part of the request, so the loop resumes at done.
    ssize_t got = pread(fd, into + done, size - done, static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) RaiseFromErrno();
    if (got == 0) throw DeviceError(62);  // shorter than fstat said
    done += static_cast<std::size_t>(got);
  }
}

void WriteAll(int fd, const std::uint8_t* from, std::size_t size, off_t offset) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t put = pwrite(fd, from + done, size - done, offset + static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) RaiseFromErrno();
    if (put == 0) throw DeviceError(61);
    done += static_cast<std::size_t>(put);
  }
}

}  // namespace

void RecordFile::OpenDescriptor(const std::string& path, int flags) {
  Close();
  fd_ = open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd_ < 0) RaiseFromErrno();
}

bool RecordFile::Open(const std::string& path) {
  OpenDescriptor(path, O_RDWR);
  struct stat status {};
  if (fstat(fd_, &status) != 0) {
    // Saved first, because closing the descriptor may overwrite errno.
    int error = errno;
    Close();
    throw DeviceError(ErrorCodeFromErrno(error));
  }
  if (!S_ISREG(status.st_mode) || static_cast<std::size_t>(status.st_size) != FileBytes()) {
    Close();
    return false;
  }
  bytes_.resize(FileBytes());
  try {
    ReadAll(fd_, bytes_.data(), bytes_.size());
  } catch (...) {
    Close();
    throw;
  }
  return true;
}

void RecordFile::Create(const std::string& path, const std::vector<std::uint8_t>& contents) {
  // Checked before the open truncates, so a wrong size leaves an existing file untouched.
  if (contents.size() != FileBytes())
    throw std::logic_error("record file contents of the wrong size");
  OpenDescriptor(path, O_RDWR | O_CREAT | O_TRUNC);
  try {
    WriteAll(fd_, contents.data(), contents.size(), 0);
  } catch (...) {
    Close();
    throw;
  }
  bytes_ = contents;
}

void RecordFile::Write(int first, const std::uint8_t* bytes, int count) {
  CheckRange(first, count);
  // Records count from 1: with 46-byte records, record 3 starts at byte 92.
  std::size_t offset = static_cast<std::size_t>(first - 1) * recordBytes_;
  std::size_t size = static_cast<std::size_t>(count) * recordBytes_;
  WriteAll(fd_, bytes, size, static_cast<off_t>(offset));
  // Reached only if the disk write succeeded; memmove allows the source to lie within bytes_
  // itself.
  std::memmove(bytes_.data() + offset, bytes, size);
}

void RecordFile::Close() {
  if (fd_ >= 0) close(fd_);
  // Marks the file closed, so a repeated Close does nothing.
  fd_ = -1;
}

void RecordFile::OutOfRange() const {
  if (fd_ < 0) throw std::logic_error("record file not open");
  throw std::out_of_range("record number outside the file");
}

}  // namespace cw
