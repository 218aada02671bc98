// The arrows between rooms point down: every include under src/ is checked against the
// floor table of docs/ARCHITECTURE.md.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace cw::test {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = COINWICK_SOURCE_DIR;

// The table's rows "| floor | rooms |" between the two markers: room -> floor.
std::map<std::string, int> ReadFloorTable() {
  // A file that cannot be opened leaves the map empty, and the size check in the test turns that
  // into a failure.
  std::ifstream in(kSource / "docs" / "ARCHITECTURE.md");
  std::map<std::string, int> floors;
  bool inside = false;
  std::string line;
  // The first column must hold digits, so a heading row and the dashes under it do not match.
  static const std::regex row(R"(^\|\s*(\d+)\s*\|([^|]*)\|)");
  while (std::getline(in, line)) {
    if (line.find("<!-- floors -->") != std::string::npos) inside = true;
    if (line.find("<!-- /floors -->") != std::string::npos) break;
    std::smatch match;
    if (!inside || !std::regex_search(line, match, row)) continue;
    std::istringstream rooms(match[2].str());
    // Rooms in one cell are split at white space: "| 2 | a b |" puts both a and b on floor 2.
    for (std::string room; rooms >> room;) floors[room] = std::stoi(match[1].str());
  }
  return floors;
}

// src/main.cpp is the room "main"; any other file belongs to the folder it is in.
std::string RoomOf(const fs::path& file) {
  fs::path relative = fs::relative(file, kSource / "src");
  return relative.has_parent_path() ? relative.begin()->string() : "main";
}

struct Include {
  std::string file;
  int line;
  std::string room;
};

std::vector<Include> IncludesOf(const fs::path& file) {
  // Only a quoted path with a folder matches: "console/cp437.h" gives console, while <map> and
  // "budget_fixtures.h" are passed over.
  static const std::regex include(R"(^\s*#\s*include\s*"([^"/]+)/)");
  std::vector<Include> found;
  std::ifstream in(file);
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    std::smatch match;
    if (std::regex_search(text, match, include))
      found.push_back({fs::relative(file, kSource).string(), number, match[1].str()});
  }
  return found;
}

TEST(Architecture, EveryIncludeAllowedByTheFloorTable) {
  std::map<std::string, int> floors = ReadFloorTable();
  ASSERT_GT(floors.size(), 5u) << "no floor table in docs/ARCHITECTURE.md";
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
    if (!entry.is_regular_file()) continue;
    std::string room = RoomOf(entry.path());
    ASSERT_TRUE(floors.count(room)) << "room " << room << " is not in the floor table";
    for (const Include& include : IncludesOf(entry.path())) {
      ++checked;
      if (include.room == room) continue;
      // The floor must be strictly lower, so two rooms on the same floor may not include each
      // other. The count is tested first because operator[] would add an unknown room with floor
      // 0, which would then pass as a low one.
      EXPECT_TRUE(floors.count(include.room) && floors[include.room] < floors[room])
          << include.file << ":" << include.line << ": " << room << " (floor " << floors[room]
          << ") includes " << include.room << " (floor "
          << (floors.count(include.room) ? std::to_string(floors[include.room]) : "none")
          << ")";
    }
  }
  // Without this the test would also pass if the pattern or the path stopped matching and no
  // include was compared.
  EXPECT_GT(checked, 100);
}

}  // namespace
}  // namespace cw::test
