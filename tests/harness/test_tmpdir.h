// TMPDIR pointed at a folder of the test's own, to see what a run leaves there.
#pragma once
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace cw::test {

// TMPDIR set to a folder of the test's own for its life, with `outside` beside it for what
// the test itself keeps.
class TestTmpdir {
 public:
  TestTmpdir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "coinwick-tmpdir-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    base_ = pattern;
    std::filesystem::create_directory(folder());
    std::filesystem::create_directory(outside());
    const char* was = std::getenv("TMPDIR");
    if (was) saved_ = was;
    hadOne_ = was != nullptr;
    setenv("TMPDIR", folder().c_str(), 1);
  }
  ~TestTmpdir() {
    if (hadOne_)
      setenv("TMPDIR", saved_.c_str(), 1);
    else
      unsetenv("TMPDIR");
    std::error_code ignored;
    std::filesystem::remove_all(base_, ignored);
  }
  std::filesystem::path folder() const { return base_ / "tmp"; }
  std::filesystem::path outside() const { return base_ / "kept"; }
  std::vector<std::string> Left() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder()))
      names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path base_;
  std::string saved_;
  bool hadOne_ = false;
};

}  // namespace cw::test
