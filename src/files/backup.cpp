#include "files/backup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "device/device_guard.h"
#include "device/device_io.h"
#include "files/accounts_file.h"
#include "files/file_state.h"
#include "files/kept_imports.h"
#include "files/ledger_store.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;
constexpr std::string_view kPartial = ".partial";
constexpr std::size_t kStampLength = 15;  // YYYYMMDD-HHMMSS

struct BackupName {
  std::string stamp;
  int sequence = 1;  // a second copy within the same second is NAME-stamp-2
  std::string folder;
};

// NAME-YYYYMMDD-HHMMSS or NAME-YYYYMMDD-HHMMSS-N; false for anything else.
bool ParseBackupName(const std::string& folder, const std::string& name, BackupName& parsed) {
  std::string prefix = name + "-";
  if (folder.rfind(prefix, 0) != 0) return false;
  std::string rest = folder.substr(prefix.size());
  if (rest.size() < kStampLength) return false;
  for (std::size_t i = 0; i < kStampLength; ++i)
    if (i == 8 ? rest[i] != '-' : !std::isdigit(static_cast<unsigned char>(rest[i]))) return false;
  parsed = {rest.substr(0, kStampLength), 1, folder};
  std::string tail = rest.substr(kStampLength);
  if (tail.empty()) return true;
  if (tail.size() < 2 || tail.size() > 5 || tail[0] != '-') return false;
  for (std::size_t i = 1; i < tail.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(tail[i]))) return false;
  parsed.sequence = std::stoi(tail.substr(1));
  return true;
}

std::string StampNow(FileState& program) {
  WallTime now = program.services.wallClock();
  char text[80];
  std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.date.year, now.date.month,
                now.date.day, now.hour, now.minute, now.second);
  return text;
}

std::vector<BackupName> ParsedBackups(FileState& program, const std::string& folder,
                                      const std::string& name) {
  std::vector<DirectoryEntry> entries;
  std::vector<BackupName> backups;
  if (program.services.device->ReadDirectory(folder, entries) != 0) return backups;
  for (const DirectoryEntry& entry : entries) {
    BackupName parsed;
    if (entry.directory && ParseBackupName(entry.name, name, parsed)) backups.push_back(parsed);
  }
  std::sort(backups.begin(), backups.end(), [](const BackupName& a, const BackupName& b) {
    return a.stamp != b.stamp ? a.stamp < b.stamp : a.sequence < b.sequence;
  });
  return backups;
}

std::string UnusedFolderName(FileState& program, const std::vector<BackupName>& backups,
                             const std::string& name) {
  std::string stamp = StampNow(program);
  int sequence = 0;
  for (const BackupName& backup : backups)
    if (backup.stamp == stamp) sequence = std::max(sequence, backup.sequence);
  std::string folder = name + "-" + stamp;
  return sequence == 0 ? folder : folder + "-" + std::to_string(sequence + 1);
}

// Writes the copy and starts it on its way to the disk without waiting, so that the three
// copies travel together; FinishCopies then waits for all of them.
void CopyFileInto(DeviceIo& device, const std::string& from, const std::string& to,
                  std::vector<int>& written) {
  std::string bytes = ReadWholeFile(device, from);
  int fd = device.Open(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, kPrivateFile);
  if (fd < 0) RaiseDeviceError(errno, to);
  written.push_back(fd);
  if (!WriteAll(device, fd, bytes)) RaiseDeviceError(errno, to);
  sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

// Waits until every copy is on the disk, unless the copy has already failed, and closes
// them all; false when the copy is not whole.
bool FinishCopies(DeviceIo& device, const std::vector<int>& written, bool whole) {
  for (int fd : written) whole = whole && fsync(fd) == 0;
  for (int fd : written) whole = device.Close(fd) == 0 && whole;
  return whole;
}

bool MakeFolder(const std::string& path) {
  return mkdir(path.c_str(), kPrivateFolder) == 0 || errno == EEXIST;
}

// Copies the three files into a partial folder first, so that a copy under its final name
// is always whole.
bool WriteCopy(FileState& program, const std::string& folder, const std::string& stem,
               const std::string& name, const std::string& target) {
  std::string partial = folder + "/" + target + std::string(kPartial);
  std::error_code ignored;
  fs::remove_all(partial, ignored);
  if (!MakeFolder(folder) || !MakeFolder(partial)) return false;
  DeviceIo& device = *program.services.device;
  std::vector<int> written;
  bool whole = true;
  try {
    for (std::string_view extension : {kAccountsExtension, kLedgerExtension, kIndexExtension})
      CopyFileInto(device, stem + std::string(extension),
                   partial + "/" + name + std::string(extension), written);
    // The kept imports go with the set when there are any.
    if (std::string kept = ImportPath(stem); device.Access(kept, F_OK) == 0)
      CopyFileInto(device, kept, ImportPath(partial + "/" + name), written);
  } catch (const DeviceError&) {
    whole = false;
  }
  if (!FinishCopies(device, written, whole)) {
    // A backup is no reason to stop the open: the caller reports it instead.
    fs::remove_all(partial, ignored);
    return false;
  }
  if (rename(partial.c_str(), (folder + "/" + target).c_str()) != 0) {
    fs::remove_all(partial, ignored);
    return false;
  }
  return true;
}

// Also clears partial copies left by an open that was killed while copying: the lock is
// held, so no other copy of the program is writing one.
void RemoveOldest(FileState& program, const std::string& folder, const std::string& name) {
  std::error_code ignored;
  std::vector<DirectoryEntry> entries;
  if (program.services.device->ReadDirectory(folder, entries) == 0)
    for (const DirectoryEntry& entry : entries)
      if (entry.directory && entry.name.rfind(name + "-", 0) == 0 &&
          entry.name.ends_with(kPartial))
        fs::remove_all(folder + "/" + entry.name, ignored);
  std::vector<BackupName> backups = ParsedBackups(program, folder, name);
  for (std::size_t i = 0; i + kBackupsKept < backups.size(); ++i)
    fs::remove_all(folder + "/" + backups[i].folder, ignored);
}

}  // namespace

std::vector<std::string> BackupsOf(FileState& program, const std::string& dataPath,
                                   const std::string& name) {
  std::vector<std::string> folders;
  for (const BackupName& backup : ParsedBackups(program, dataPath + std::string(kBackupFolder), name))
    folders.push_back(backup.folder);
  return folders;
}

bool BackUpDataSet(FileState& program, const std::string& dataPath, const std::string& name) {
  std::string folder = dataPath + std::string(kBackupFolder);
  std::string target = UnusedFolderName(program, ParsedBackups(program, folder, name), name);
  if (!WriteCopy(program, folder, dataPath + name, name, target)) return false;
  RemoveOldest(program, folder, name);
  return true;
}

}  // namespace cw
