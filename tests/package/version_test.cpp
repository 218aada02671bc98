// The Debian package's version is the program's, which CMake's project VERSION gives.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "shell/command_line.h"

namespace cw::test {
namespace {

TEST(DebianPackage, TheChangelogsVersionIsTheProgramsVersion) {
  std::ifstream changelog(std::string(COINWICK_SOURCE_DIR) + "/debian/changelog");
  std::string first;
  ASSERT_TRUE(std::getline(changelog, first));
  EXPECT_EQ(first.substr(0, first.find(')') + 1),
            "coinwick (" + std::string(ProgramVersion()) + ")");
}

}  // namespace
}  // namespace cw::test
