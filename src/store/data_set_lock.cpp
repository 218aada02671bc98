#include "store/data_set_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "store/device_guard.h"
#include "store/program.h"

namespace cw {
namespace {

constexpr mode_t kPrivateMode = 0600;

int OpenLockFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, kPrivateMode);
  if (fd < 0) throw DeviceError(ErrorCodeFromErrno(errno));
  return fd;
}

// False when another open file holds the lock.
bool TakeLock(int fd) {
  int result;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return true;
  if (errno == EWOULDBLOCK) return false;
  throw DeviceError(ErrorCodeFromErrno(errno));
}

}  // namespace

DataSetLock& DataSetLock::operator=(DataSetLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

void DataSetLock::Adopt(int fd) {
  Release();
  fd_ = fd;
}

// The lock file stays in place: removing it would let a newcomer lock a fresh file while
// an older copy still holds the removed one.
void DataSetLock::Release() {
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

LockResult LockDataSet(Program& program, const std::string& stem) {
  DataSetLock candidate;
  bool inUse = false;
  bool done = RunGuarded(program, [&] {
    candidate.Adopt(OpenLockFile(stem + std::string(kLockExtension)));
    inUse = !TakeLock(candidate.Descriptor());
  });
  if (!done) return LockResult::NotOpened;
  if (inUse) return LockResult::InUse;
  program.lock = std::move(candidate);
  return LockResult::Locked;
}

void UnlockDataSet(Program& program) { program.lock.Release(); }

}  // namespace cw
