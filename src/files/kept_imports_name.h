// The kept imports file's name beside the data set; backups copy it with the set.
#pragma once
#include <string>
#include <string_view>

namespace cw {

inline constexpr std::string_view kImportExtension = ".IMP";

inline std::string ImportPath(const std::string& stem) { return stem + std::string(kImportExtension); }

}  // namespace cw
