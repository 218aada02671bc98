/*
 * Locks a data set through flock on a file beside it and keeps a short note in that same file. A
 * writer takes the exclusive lock through RunGuarded, a reader a shared one without it, and either
 * way program.lock ends up owning the descriptor. The note functions then work on that descriptor:
 * an empty file means a proper close, "1" an open session, other text a change underway. The flags
 * changeUnderway and noteOutlived say in memory how far such a change has come.
 */
#include "files/data_set_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "device/device_guard.h"
#include "device/device_io.h"
#include "files/file_state.h"

namespace cw {
namespace {

constexpr mode_t kPrivateMode = 0600;

// The device layer adds O_CLOEXEC, so the lock never reaches the command shell.
int OpenLockFile(DeviceIo& device, const std::string& path) {
  // O_NOFOLLOW makes the open fail when the path is a symbolic link, so no other file gets locked
  // or written through it.
  int fd = device.Open(path, O_RDWR | O_CREAT | O_NOFOLLOW, kPrivateMode);
  if (fd < 0) RaiseDeviceError(errno, path);
  return fd;
}

// 0, or the errno of the failed flock (EWOULDBLOCK: another open file holds the lock).
int LockWithoutWaiting(int fd, int operation) {
  int result;
  // A signal can break off flock before it has an answer, so EINTR tries again; LOCK_NB keeps a
  // held lock from blocking the program.
  do {
    result = flock(fd, operation | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  return result == 0 ? 0 : errno;
}

// False when another open file holds the lock.
bool TakeLock(int fd, const std::string& path) {
  int error = LockWithoutWaiting(fd, LOCK_EX);
  if (error == 0) return true;
  if (error == EWOULDBLOCK) return false;
  RaiseDeviceError(error, path);
}

bool FolderCannotBeWritten(int error) {
  return error == EACCES || error == EROFS || error == EPERM;
}

}  // namespace

DataSetLock& DataSetLock::operator=(DataSetLock&& other) noexcept {
  if (this != &other) {
    Release();
    // The descriptor alone moves; Release has just set both flags to false, so they must be set
    // again after a new lock is taken.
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
  changeUnderway = noteOutlived = false;
  if (fd_ < 0) return;
  close(fd_);
  fd_ = -1;
}

LockResult LockDataSet(FileState& program, const std::string& stem) {
  DataSetLock candidate;
  bool inUse = false;
  bool done = RunGuarded(program, [&] {
    std::string path = stem + std::string(kLockExtension);
    // The candidate owns the descriptor before TakeLock can raise, so every way out closes it, and
    // program.lock keeps its old lock until the new one is held.
    candidate.Adopt(OpenLockFile(*program.services.device, path));
    inUse = !TakeLock(candidate.Descriptor(), path);
  });
  if (!done) return LockResult::NotOpened;
  if (inUse) return LockResult::InUse;
  program.lock = std::move(candidate);
  return LockResult::Locked;
}

void UnlockDataSet(FileState& program) { program.lock.Release(); }

LockResult LockDataSetForReading(FileState& program, const std::string& stem, bool make) {
  DeviceIo& device = *program.services.device;
  std::string path = stem + std::string(kLockExtension);
  int fd = device.Open(path, O_RDONLY | O_NOFOLLOW);
  if (fd < 0 && errno == ENOENT) {
    if (!make) return LockResult::NoLockFile;
    fd = device.Open(path, O_RDONLY | O_CREAT | O_NOFOLLOW, kPrivateMode);
    if (fd < 0 && FolderCannotBeWritten(errno)) return LockResult::NoLockFile;
  }
  if (fd < 0) return LockResult::NotOpened;
  DataSetLock candidate;
  candidate.Adopt(fd);
  int error = LockWithoutWaiting(fd, LOCK_SH);
  if (error == EWOULDBLOCK) return LockResult::InUse;
  if (error != 0) return LockResult::NotOpened;
  program.lock = std::move(candidate);
  return LockResult::Locked;
}

// Direct calls, as flock is: the marker only decides whether an open mends the files.
bool DataSetWasInterrupted(FileState& program) {
  int fd = program.lock.Descriptor();
  struct stat status {};
  return fd >= 0 && fstat(fd, &status) == 0 && status.st_size > 0;
}

namespace {

constexpr std::string_view kInUse = "1";

void WriteLockNote(int fd, std::string_view note) {
  // The note is written over the old one before the file is cut to length. Emptying it first would
  // leave a moment in which an interruption looks like a proper close.
  if (pwrite(fd, note.data(), note.size(), 0) == static_cast<ssize_t>(note.size()) &&
      ftruncate(fd, static_cast<off_t>(note.size())) == 0)
    fdatasync(fd);
}

std::string ReadLockNote(int fd) {
  std::string note(kLongestLockNote, '\0');
  ssize_t got = pread(fd, note.data(), note.size(), 0);
  note.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
  return note;
}

}  // namespace

bool MarkDataSetInUse(FileState& program) {
  int fd = program.lock.Descriptor();
  if (fd < 0) return false;
  if (DataSetWasInterrupted(program)) {
    // Whatever is not exactly "1" counts as a change underway, for the recovery at the open to
    // read.
    program.lock.changeUnderway = ReadLockNote(fd) != kInUse;
    return true;
  }
  WriteLockNote(fd, kInUse);
  return false;
}

void MarkNewDataSetInUse(FileState& program) {
  int fd = program.lock.Descriptor();
  program.lock.changeUnderway = program.lock.noteOutlived = false;
  if (fd >= 0) WriteLockNote(fd, kInUse);
}

void MarkDataSetClosed(FileState& program) {
  int fd = program.lock.Descriptor();
  // With a change still underway the note stays, so the next open finds it and can recover.
  if (fd >= 0 && !program.lock.changeUnderway && ftruncate(fd, 0) == 0) fdatasync(fd);
}

void NoteChangeUnderway(FileState& program, std::string_view note) {
  int fd = program.lock.Descriptor();
  if (fd < 0) return;
  WriteLockNote(fd, note);
  program.lock.changeUnderway = true;
  program.lock.noteOutlived = false;
}

std::string ChangeNote(FileState& program) {
  int fd = program.lock.Descriptor();
  return fd >= 0 && program.lock.changeUnderway ? ReadLockNote(fd) : std::string{};
}

void ChangeDone(FileState& program) {
  // Without a change underway nothing is marked outlived, so ForgetOutlivedNote then has no note
  // to replace.
  if (!program.lock.changeUnderway) return;
  program.lock.changeUnderway = false;
  program.lock.noteOutlived = true;
}

void ForgetOutlivedNote(FileState& program) {
  int fd = program.lock.Descriptor();
  if (fd < 0 || !program.lock.noteOutlived) return;
  WriteLockNote(fd, kInUse);
  program.lock.noteOutlived = false;
}

}  // namespace cw
