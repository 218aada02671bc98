/*
 * Resolves the variable's value to an absolute directory path ending in a slash, or to a problem
 * text.
 */
#include "device/data_folder.h"

#include <filesystem>

namespace cw {

DataFolder DataFolderNamed(const char* value) {
  if (value == nullptr || *value == '\0') return {};
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path folder = fs::absolute(value, error);
  fs::path normal;
  if (!error && fs::is_directory(folder, error)) {
    // The letters' ".." is the system's only where no link comes before it.
    normal = folder.lexically_normal();
    // For /a/link/../b the letters give /a/b, while the system goes to the parent of the link's
    // target; canonical then gives the real path.
    if (!fs::equivalent(folder, normal, error)) normal = fs::canonical(folder, error);
  }
  if (error || normal.empty())
    return {"", std::string("coinwick: ") + kDataFolderVariable + " names no folder: " + value};
  std::string path = normal.string();
  if (path.back() != '/') path += '/';
  return {path, ""};
}

}  // namespace cw
