/*
 * Replaces a file so that its old content stays in place until the new content is complete. The
 * bytes go to a temporary file beside the target, which is synced, closed and renamed over it, and
 * then the directory is synced. Step runs each stage and turns a failure into a DeviceError built
 * from errno, and unwinding then removes a temporary file that was not renamed.
 */
#include "store/safe_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "store/device_guard.h"
#include "store/program.h"

namespace cw {
namespace {

constexpr mode_t kPrivateMode = 0600;

[[noreturn]] void RaiseFromErrno() { throw DeviceError(ErrorCodeFromErrno(errno)); }

// Runs one system call unless the seam fails it first; a failure raises the device error.
template <typename Call>
void Step(const SaveFault& fault, SaveStep step, Call call) {
  // A nonzero result is an errno value, raised in place of running the call.
  int injected = fault ? fault(step) : 0;
  if (injected != 0) {
    errno = injected;
    RaiseFromErrno();
  }
  if (!call()) RaiseFromErrno();
}

// The temporary file: closed and removed on the way out unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    CloseQuietly();
    if (!renamed_) unlink(path_.c_str());
  }

  bool Create() {
    // A leftover from an interrupted save would make O_EXCL fail, so it goes first; having none is
    // the usual case.
    if (unlink(path_.c_str()) != 0 && errno != ENOENT) return false;
    fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kPrivateMode);
    return fd_ >= 0;
  }
  bool WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
      ssize_t written = write(fd_, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        // A write of zero bytes sets no errno, yet the caller raises its error from it.
        if (written == 0) errno = ENOSPC;
        return false;
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }
  bool SyncAndClose() {
    if (fsync(fd_) != 0) return false;
    // The descriptor is forgotten before close, so the destructor cannot close the same number
    // again if close reports a failure.
    int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }
  bool RenameTo(const std::string& target) {
    renamed_ = rename(path_.c_str(), target.c_str()) == 0;
    return renamed_;
  }

 private:
  void CloseQuietly() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }
  std::string path_;
  int fd_ = -1;
  bool renamed_ = false;
};

bool SyncDirectoryOf(const std::string& path) {
  std::string directory = std::filesystem::path(path).parent_path().string();
  // A bare file name has no parent path, and its directory is the current one.
  if (directory.empty()) directory = ".";
  int fd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Some file systems cannot sync a directory; the rename is then as durable as it gets.
  bool synced = fsync(fd) == 0 || errno == EINVAL;
  // The close may change errno, which Step reads after a failed sync.
  int error = errno;
  close(fd);
  errno = error;
  return synced;
}

void WriteReplacing(const SaveFault& fault, const std::string& path, std::string_view bytes) {
  TemporaryFile temporary(TemporaryPathFor(path));
  Step(fault, SaveStep::Create, [&] { return temporary.Create(); });
  Step(fault, SaveStep::Write, [&] { return temporary.WriteAll(bytes); });
  Step(fault, SaveStep::Sync, [&] { return temporary.SyncAndClose(); });
  Step(fault, SaveStep::Rename, [&] { return temporary.RenameTo(path); });
  // A failure here is still reported, though the new file is already in place.
  Step(fault, SaveStep::SyncDirectory, [&] { return SyncDirectoryOf(path); });
}

}  // namespace

// The suffix keeps both names in one directory, since rename cannot cross file systems.
std::string TemporaryPathFor(const std::string& path) { return path + ".new"; }

bool SaveFileSafely(Program& program, const std::string& path, std::string_view bytes) {
  return RunGuarded(program, [&] { WriteReplacing(program.saveFault, path, bytes); });
}

}  // namespace cw
