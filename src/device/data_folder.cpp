#include "device/data_folder.h"

#include <filesystem>

namespace cw {

DataFolder DataFolderNamed(const char* value) {
  if (value == nullptr || *value == '\0') return {};
  std::error_code error;
  std::filesystem::path folder = std::filesystem::absolute(value, error);
  if (error || !std::filesystem::is_directory(folder, error))
    return {"", std::string("coinwick: ") + kDataFolderVariable + " names no folder: " + value};
  std::string path = folder.lexically_normal().string();
  if (path.back() != '/') path += '/';
  return {path, ""};
}

}  // namespace cw
