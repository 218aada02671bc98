// A child's private temporary folder, so that no copy it makes (the library's own among
// them) outlives it: "coinwick-child-PID-XXXXXX" in TMPDIR (or /tmp), mode 0700.
#pragma once
#include <string>

namespace cw {

inline constexpr const char* kChildFolderPrefix = "coinwick-child-";

class ChildFolder {
 public:
  // Removes first this user's folders of programs that have ended (a kill leaves them).
  ChildFolder();
  // Removes the folder with everything in it.
  ~ChildFolder();
  ChildFolder(const ChildFolder&) = delete;
  ChildFolder& operator=(const ChildFolder&) = delete;

  const std::string& path() const { return path_; }  // "" when none could be made

 private:
  std::string path_;
};

}  // namespace cw
