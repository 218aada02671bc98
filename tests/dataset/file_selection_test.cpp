/*
 * Checks the file list and the path probing against real directories, with device failures
 * injected where a real one is hard to arrange. The fixture points DataPath at a fresh "data"
 * folder, each test fills it, and Search then draws the names on the session's screen and returns
 * how many it drew. The names are read back from the screen cells and compared with a second
 * reading of the same directory, because the system promises no particular order. Refused paths
 * are checked by what they leave behind: the exception, the status line, the beeps and DataPath.
 */
#include "dataset/file_selection.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "harness/failing_device.h"
#include "program/program.h"

namespace cw::test {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

// The names SearchDirectory shows, in the order they are on the screen.
std::vector<std::string> ShownNames(const Session& s) {
  std::vector<std::string> names;
  // Fifteen rows are read although a full list fills only fourteen, so a name drawn on row 22 by
  // mistake would turn up in the result.
  for (int row = 8; row <= 22; ++row)
    for (int column = 5; column <= 65; column += 15) {
      std::string name = s.Text(column, row, 12);
      // For a blank slot find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
      // is erased and the slot is skipped.
      name.erase(name.find_last_not_of(' ') + 1);
      if (!name.empty()) names.push_back(name);
    }
  return names;
}

// What the system delivers, in its order, keeping only the names given.
std::vector<std::string> InDirectoryOrder(const fs::path& directory,
                                          const std::vector<std::string>& wanted) {
  std::vector<std::string> names;
  DIR* dir = opendir(directory.c_str());
  while (dirent* entry = readdir(dir))
    if (std::find(wanted.begin(), wanted.end(), entry->d_name) != wanted.end())
      names.push_back(entry->d_name);
  closedir(dir);
  return names;
}

class SearchDirectoryTest : public ::testing::Test {
 protected:
  SearchDirectoryTest() {
    data = s.dir() / "data";
    fs::create_directory(data);
    // The closing slash is needed because Search joins DataPath and the pattern by plain
    // concatenation.
    s.program.DataPath = data.string() + "/";
  }
  int Search() { return SearchDirectory(s.program, s.program.DataPath + "*.CW"); }
  Session s;
  fs::path data;
};

TEST_F(SearchDirectoryTest, ListsDataFilesAndPlainSubdirectoriesOnly) {
  for (const char* file : {"OLD.CW", "NOTES.TXT", "lower.cw", "HOME.CW.BAK", ".HIDDEN.CW"})
    Touch(data / file);
  for (const char* dir : {"ARCHIVE", ".git", "LOCKED", "DIR.CW"}) fs::create_directory(data / dir);
  fs::create_symlink(data / "OLD.CW", data / "LINK.CW");
  fs::create_symlink(data / "GONE.CW", data / "BROKEN.CW");
  // The last field limits the failure to paths containing LOCKED, so the other directories still
  // pass the same check.
  FailDevice(s, {{DeviceOp::Access, EACCES, 1, -1, "LOCKED"}});  // not writable by the user
  std::vector<std::string> expected =
      InDirectoryOrder(data, {".", "..", "OLD.CW", "ARCHIVE", "DIR.CW", "LINK.CW"});
  EXPECT_EQ(Search(), 6);
  EXPECT_EQ(ShownNames(s), expected);
  EXPECT_EQ(s.console().ReadStatusLine(), "Searching Directory... Please Wait");
}

// Slot n, counted from 0, is at column 5 + 15 * (n % 5) and row 8 + n / 5. Slot 69 is therefore at
// column 65 of row 21, and 82 candidates are cut to 14 rows of 5.
TEST_F(SearchDirectoryTest, FiveNamesARowFifteenColumnsApartAndNoMoreThanSeventy) {
  std::vector<std::string> all{".", ".."};
  for (int i = 1; i <= 80; ++i) {
    std::string name = "F" + std::to_string(i) + ".CW";
    Touch(data / name);
    all.push_back(name);
  }
  // Stale text below the last row of names shows that the search also clears row 22, which it does
  // not fill.
  s.console().Write(1, 22, "old text on row 22");
  std::vector<std::string> order = InDirectoryOrder(data, all);
  order.resize(70);
  EXPECT_EQ(Search(), 70);
  EXPECT_EQ(ShownNames(s), order);
  EXPECT_EQ(s.Text(5, 8, order[0].size()), order[0]);
  EXPECT_EQ(s.Text(65, 8, order[4].size()), order[4]);
  EXPECT_EQ(s.Text(5, 9, order[5].size()), order[5]);
  EXPECT_EQ(s.Text(65, 21, order[69].size()), order[69]);
  EXPECT_EQ(s.Row(22), "");
}

TEST_F(SearchDirectoryTest, ALongNameIsCutToTwelveCharacters) {
  Touch(data / "VERYLONGNAME99.CW");
  EXPECT_EQ(Search(), 3);
  auto names = ShownNames(s);
  auto slot = std::find(names.begin(), names.end(), "VERYLONGNAME") - names.begin();
  ASSERT_LT(slot, 3);
  // The slot is 15 columns wide and the name takes 12. In slot 1 the name starts at column 20, so
  // columns 32 to 34 must be blank before the next slot at 35.
  EXPECT_EQ(s.Text(5 + 15 * static_cast<int>(slot) + 12, 8, 3), "   ");
}

TEST_F(SearchDirectoryTest, ADirectoryThatIsNotThereIsNothingFoundOtherFailuresShowNothing) {
  FailDevice(s, {{DeviceOp::ReadDirectory, ENOENT}});
  EXPECT_EQ(Search(), kNothingFound);
  FailDevice(s, {{DeviceOp::ReadDirectory, EACCES}});
  // A refused reading gives 0, which is distinct from kNothingFound, and neither result touches
  // DataPath.
  EXPECT_EQ(Search(), 0);
  EXPECT_EQ(s.program.DataPath, data.string() + "/");
}

TEST_F(SearchDirectoryTest, TypedPathsThatAreNoDirectoryEndAtTheMainMenu) {
  Touch(s.dir() / "plain");
  struct Case {
    std::string path;
    const char* message;
  } cases[] = {{(s.dir() / "missing").string() + "/", "Path Not Found"},
               {(s.dir() / "plain").string() + "/", "Path Not Found"},
               {(s.dir() / "missing" / "deeper").string() + "/", "Path Not Found"},
               {std::string(300, 'x') + "/", "Path Not Found"},
               {"\x01\x1b[2J/../", "Path Not Found"}};
  // Each path is tried twice. Without a key the run stops at the prompt, where the message can be
  // read; with Space queued, the direct call lets Abandoned reach the test. DataPath is set again
  // in between because the error empties it.
  for (const auto& c : cases) {
    s.program.DataPath = c.path;
    EXPECT_FALSE(
        s.Run([](Program& program) { SearchDirectory(program, program.DataPath + "*.CW"); }));
    EXPECT_EQ(s.console().ReadStatusLine(),
              std::string(c.message) + "... Press The Space Bar To Continue")
        << c.path;
    s.Press(K::Space);
    s.program.DataPath = c.path;
    EXPECT_THROW(SearchDirectory(s.program, c.path + "*.CW"), Abandoned);
    EXPECT_EQ(s.program.DataPath, "");
  }
}

// A refused ReadDirectory returns 0 and keeps DataPath, whereas a refused open gives one beep,
// waits for Space and abandons the search with DataPath emptied.
TEST_F(SearchDirectoryTest, AnUnreadableDirectoryIsAnAccessErrorAtTheProbe) {
  FailDevice(s, {{DeviceOp::Open, EACCES, 1, -1, "@&^%"}});
  s.Press(K::Space);
  EXPECT_THROW(Search(), Abandoned);
  EXPECT_EQ(s.program.DataPath, "");
  EXPECT_EQ(s.Beeps(), 1);
}

TEST(FileExists, OnlyAFileThatOpensForReading) {
  Session s;
  Touch(s.dir() / "HOME.CW");
  fs::create_directory(s.dir() / "SUB.CW");
  EXPECT_TRUE(FileExists(s.program, "HOME.CW"));
  EXPECT_TRUE(FileExists(s.program, (s.dir() / "HOME.CW").string()));
  EXPECT_FALSE(FileExists(s.program, "SUB.CW"));
  EXPECT_FALSE(FileExists(s.program, "NONE.CW"));
  EXPECT_FALSE(FileExists(s.program, "nowhere/NONE.CW"));
  // A refused open of a file that is there also counts as not existing. It must stay silent and
  // leave the General handler active for whatever runs next.
  FailDevice(s, {{DeviceOp::Open, EACCES, 1, 1, "HOME"}});
  EXPECT_FALSE(FileExists(s.program, "HOME.CW"));
  EXPECT_EQ(s.Beeps(), 0);
  EXPECT_EQ(s.program.ActiveHandler, ErrorHandler::General);
}

TEST(ProbeCurrentDirectory, IsTheWorkingDirectory) {
  Session s;
  // The expected path is made canonical because the working directory is reported with symbolic
  // links resolved.
  EXPECT_EQ(ProbeCurrentDirectory(s.program), fs::canonical(s.dir()).string());
  fs::current_path("/");
  EXPECT_EQ(ProbeCurrentDirectory(s.program), "/");
}

}  // namespace
}  // namespace cw::test
