/*
 * Keeps a temporary folder for the life of one ChildFolder and clears away those left behind by
 * ended programs. The maker's process number is part of each folder's name; the constructor reads
 * it to tell a left folder from one in use, before it makes its own.
 */
#include "statement_readers/child_folder.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <filesystem>

namespace cw {
namespace {

std::string TemporaryFolder() {
  const char* folder = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  return folder && *folder ? folder : "/tmp";
}

// The program that made the folder named so, or 0 when the name is not one of them.
pid_t OwnerOf(std::string_view name) {
  if (!name.starts_with(kChildFolderPrefix)) return 0;
  name.remove_prefix(std::string_view(kChildFolderPrefix).size());
  pid_t owner = 0;
  auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), owner);
  // The number must be followed by '-': "coinwick-child-123-abcdef" gives 123,
  // "coinwick-child-123" gives 0.
  return error == std::errc() && end != name.data() + name.size() && *end == '-' ? owner : 0;
}

// Signal 0 sends nothing and only tests. A process of another user fails with EPERM but still
// runs, so only ESRCH counts as ended.
bool HasEnded(pid_t program) { return kill(program, 0) != 0 && errno == ESRCH; }

void RemoveLeftFolders(const std::string& parent) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(parent, error)) {
    pid_t owner = OwnerOf(entry.path().filename().native());
    struct stat info {};
    if (owner <= 0 || owner == getpid() || !HasEnded(owner)) continue;
    // lstat does not follow links, so a symbolic link with such a name is left alone.
    if (lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != getuid())
      continue;
    std::filesystem::remove_all(entry.path(), error);
  }
}

}  // namespace

ChildFolder::ChildFolder() {
  std::string parent = TemporaryFolder();
  RemoveLeftFolders(parent);
  std::string pattern = parent + "/" + kChildFolderPrefix + std::to_string(getpid()) + "-XXXXXX";
  // mkdtemp fills in the X's within pattern itself; on failure path_ stays empty and the
  // destructor removes nothing.
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

ChildFolder::~ChildFolder() {
  std::error_code error;
  if (!path_.empty()) std::filesystem::remove_all(path_, error);
}

}  // namespace cw
