/*
 * Replaces a file by writing the new bytes under a temporary name, flushing them, renaming over
 * the target and flushing the directory. WriteReplacing runs these steps in a fixed order through
 * Step, which turns a failure into a device error for RunGuarded to handle. A retry runs
 * WriteReplacing afresh with a new TemporaryFile. When a step throws before the rename has
 * succeeded, the TemporaryFile destructor removes the partial file and the target keeps its old
 * contents.
 */
#include "files/safe_save.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "device/device_guard.h"
#include "device/device_io.h"
#include "files/file_state.h"

namespace cw {
namespace {

constexpr mode_t kPrivateMode = 0600;

// Runs one system call unless the seam fails it first; a failure raises the device error.
template <typename Call>
void Step(const SaveFault& fault, SaveStep step, const std::string& path, Call call) {
  int injected = fault ? fault(step) : 0;
  if (injected != 0) RaiseDeviceError(injected, path);
  if (!call()) RaiseDeviceError(errno, path);
}

// The temporary file: closed and removed on the way out unless it was renamed into place.
class TemporaryFile {
 public:
  TemporaryFile(DeviceIo& device, std::string path) : device_(device), path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    CloseQuietly();
    if (!renamed_) unlink(path_.c_str());
  }

  bool Create() {
    // A leftover from an interrupted save would make O_EXCL fail, so it is removed first; ENOENT
    // means there was none.
    if (unlink(path_.c_str()) != 0 && errno != ENOENT) return false;
    fd_ = device_.Open(path_, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, kPrivateMode);
    return fd_ >= 0;
  }
  bool WriteAll(std::string_view bytes) { return cw::WriteAll(device_, fd_, bytes); }
  bool SyncAndClose() {
    if (fsync(fd_) != 0) return false;
    int fd = fd_;
    // Cleared before the close, so the destructor does not close the descriptor again even if this
    // close reports an error.
    fd_ = -1;
    return device_.Close(fd) == 0;
  }
  bool RenameTo(const std::string& target) {
    renamed_ = rename(path_.c_str(), target.c_str()) == 0;
    return renamed_;
  }

 private:
  void CloseQuietly() {
    if (fd_ >= 0) device_.Close(fd_);
    fd_ = -1;
  }
  DeviceIo& device_;
  std::string path_;
  int fd_ = -1;
  bool renamed_ = false;
};

bool SyncDirectoryOf(const std::string& path) {
  std::string directory = std::filesystem::path(path).parent_path().string();
  int fd = open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  // Some file systems cannot sync a directory; the rename is then as durable as it gets.
  bool synced = fsync(fd) == 0 || errno == EINVAL;
  // Step reads errno after this function returns, so close must not replace the value fsync left.
  int error = errno;
  close(fd);
  errno = error;
  return synced;
}

void WriteReplacing(FileState& program, const std::string& path, std::string_view bytes) {
  const SaveFault& fault = program.saveFault;
  TemporaryFile temporary(*program.services.device, TemporaryPathFor(path));
  Step(fault, SaveStep::Create, path, [&] { return temporary.Create(); });
  Step(fault, SaveStep::Write, path, [&] { return temporary.WriteAll(bytes); });
  // The flush has to come before the rename, or a crash could leave the real name on data not yet
  // on disk.
  Step(fault, SaveStep::Sync, path, [&] { return temporary.SyncAndClose(); });
  Step(fault, SaveStep::Rename, path, [&] { return temporary.RenameTo(path); });
  Step(fault, SaveStep::SyncDirectory, path, [&] { return SyncDirectoryOf(path); });
}

}  // namespace

std::string TemporaryPathFor(const std::string& path) { return path + ".new"; }

bool SaveFileSafely(FileState& program, const std::string& path, std::string_view bytes) {
  return RunGuarded(program, [&] { WriteReplacing(program, path, bytes); });
}

}  // namespace cw
