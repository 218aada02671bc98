// COINWICK_DATA through the real binary: the folder of the data sets for the file prompt
// and the batch commands, and what the folder started in still holds.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "e2e/e2e_steps.h"
#include "e2e/tmux_pane.h"

namespace cw::test {
namespace {

namespace fs = std::filesystem;

struct Ran {
  int status;
  std::string out, err;
};

// A command in `folder` with standard input from /dev/null, its output and errors kept.
Ran RunIn(const fs::path& folder, const std::string& command) {
  fs::path out = folder.string() + ".out", err = folder.string() + ".err";
  std::string line = "cd '" + folder.string() + "' && " + command + " </dev/null >'" +
                     out.string() + "' 2>'" + err.string() + "'";
  int status = std::system(line.c_str());
  Ran ran{WIFEXITED(status) ? WEXITSTATUS(status) : -1, FileBytes(out), FileBytes(err)};
  fs::remove(out);
  fs::remove(err);
  return ran;
}

fs::path TemporaryFolder() {
  std::string pattern = (fs::temp_directory_path() / "coinwick-folders-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  return pattern;
}

std::string Program() { return std::string("'") + COINWICK_BINARY + "'"; }

void WriteNamedDataSet(const fs::path& dir, const std::string& name) {
  WriteDataSetFiles(dir, name, "150689", [](DataSet& data) {
    data.YearStartMonth = 4;
    data.YearStartYear = 89;
    data.Year = DeriveFinancialYear(4, 89);
    data.AccountCount = 1;
    data.Accounts[1] = {"11-22-33", "Household", "HO", 0, 0, 100, 100, 0, 0};
    data.TypeCount = 2;
    data.Types[1] = {"FOOD", "Food"};
    data.Types[2] = {"RENT", "Rent"};
  });
}

// The folder started in holds HERE; the folders COINWICK_DATA may name sit beside it:
// "data" holds HOME, "empty" nothing, "missing" is not there; "link" leads into
// "data/inner", so "link/.." is "data" (and not the base folder that its letters say).
class DataFolderTest : public ::testing::Test {
 protected:
  DataFolderTest() {
    fs::create_directories(here_);
    fs::create_directories(base_ / "data" / "inner");
    fs::create_directories(base_ / "empty");
    fs::create_directory_symlink(base_ / "data" / "inner", base_ / "link");
    WriteNamedDataSet(base_ / "data", "HOME");
    WriteNamedDataSet(here_, "HERE");
  }
  ~DataFolderTest() override {
    std::error_code ignored;
    fs::remove_all(base_, ignored);
  }

  // The environment that sets COINWICK_DATA to `folder` under base_, or unsets it ("").
  std::string Setting(const std::string& folder) const {
    return folder.empty() ? "env -u COINWICK_DATA"
                          : "env COINWICK_DATA='" + (base_ / folder).string() + "'";
  }

  fs::path base_ = fs::canonical(TemporaryFolder());  // as the program shows it after ".."
  fs::path here_ = base_ / "here";                    // the batch commands' folder started in
};

struct FolderCase {
  const char* folder;              // under the test's base folder; "" for COINWICK_DATA unset
  const char* shown;               // the folder the file prompt shows, under the base folder
  bool finds;                      // the folder is there: its data sets, or the started-in folder's
  std::vector<std::string> found;  // the data sets a report reads
  std::vector<std::string> notFound;  // the ones it does not see
};

const std::vector<FolderCase> kFolderCases = {
    {"data", "data", true, {"HOME"}, {"HERE"}},      // a folder of data sets
    {"empty", "empty", true, {}, {"HOME", "HERE"}},  // an empty one
    {"missing", "", false, {}, {"HOME", "HERE"}},    // none
    {"", "", true, {"HERE"}, {"HOME"}},              // unset
    {"link/..", "data", true, {"HOME"}, {"HERE"}},   // up from where a link leads
};

TEST_F(DataFolderTest, BatchCommandsReadTheDataSetsOfTheFolderNamed) {
  for (const FolderCase& c : kFolderCases) {
    std::string setting = Setting(c.folder);
    for (const std::string& name : c.found) {
      Ran ran =
          RunIn(here_, setting + " " + Program() + " report summary " + name + " --format csv");
      EXPECT_EQ(ran.status, 0) << setting << " " << name << ": " << ran.err;
      EXPECT_NE(ran.out.find("Household,HO,11-22-33,100.00,CR"), std::string::npos) << ran.out;
    }
    for (const std::string& name : c.notFound) {
      Ran ran = RunIn(here_, setting + " " + Program() + " report summary " + name);
      EXPECT_EQ(ran.status, 1) << setting << " " << name;
      EXPECT_EQ(ran.out, "") << setting << " " << name;
      EXPECT_EQ(ran.err, c.finds ? "coinwick: " + name + ": File Does Not Exist\n"
                                 : "coinwick: COINWICK_DATA names no folder: " +
                                       (base_ / c.folder).string() + "\n")
          << setting << " " << name;
    }
  }
  // Help and the version need no data sets.
  EXPECT_EQ(RunIn(here_, Setting("missing") + " " + Program() + " --version").status, 0);
}

TEST_F(DataFolderTest, TheFilePromptStartsInTheFolderNamed) {
  for (const FolderCase& c : kFolderCases) {
    if (!c.finds) continue;
    TmuxPane pane(80, 25, "", Setting(c.folder));
    WriteNamedDataSet(pane.dir(), "HERE");
    StartOnDate(pane, kWorkingDate);
    pane.Literal("1");
    ASSERT_TRUE(pane.WaitFor("Enter Filename:")) << c.folder;
    std::string folder =
        *c.folder ? (base_ / c.shown).string() : fs::canonical(pane.dir()).string();
    ASSERT_TRUE(pane.WaitFor("Path=" + folder + "/*.CW")) << c.folder;
    std::vector<std::string> lines = pane.Lines();
    std::string listing;
    for (int row = 7; row < 22; ++row) listing += lines[row];
    for (const std::string& name : c.found)
      EXPECT_NE(listing.find(name + ".CW"), std::string::npos) << c.folder << ": " << listing;
    for (const std::string& name : c.notFound)
      EXPECT_EQ(listing.find(name + ".CW"), std::string::npos) << c.folder << ": " << listing;
  }
}

// Found at start: one line and status 1, before the terminal is taken.
TEST_F(DataFolderTest, AFolderThatIsNotThereStopsTheStart) {
  TmuxPane pane(80, 25, "", Setting("missing"));
  ASSERT_TRUE(pane.WaitUntilEnded());
  EXPECT_EQ(pane.ExitStatus(), 1);
  EXPECT_EQ(pane.Stderr(),
            "coinwick: COINWICK_DATA names no folder: " + (base_ / "missing").string() + "\n");
}

// The import writes its backup beside the data set; the statement is named from the folder
// started in, where nothing is written.
TEST_F(DataFolderTest, AnImportBacksUpBesideTheDataSet) {
  std::ofstream(here_ / "bank.qif") << "!Type:Bank\nD05/05/89\nT-12.50\nPGroceries\n^\n";
  Ran ran = RunIn(
      here_, Setting("data") + " " + Program() + " import HOME HO bank.qif --default-type FOOD");
  ASSERT_EQ(ran.status, 0) << ran.err;
  EXPECT_TRUE(fs::is_directory(base_ / "data" / ".coinwick-backup"));
  EXPECT_FALSE(fs::exists(here_ / ".coinwick-backup"));
  Ran exported = RunIn(here_, Setting("data") + " " + Program() + " export csv HOME");
  EXPECT_NE(exported.out.find("Groceries"), std::string::npos) << exported.out << exported.err;
}

// Open File opens the data set of the folder named; a report on paper is appended to PRN
// in the folder started in.
TEST_F(DataFolderTest, OpenFileOpensThereAndPrnStaysInTheFolderStartedIn) {
  TmuxPane pane(80, 25, "", Setting("data"));
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, "200689"));
  ASSERT_NO_FATAL_FAILURE(ChooseOpenFile(pane, "HOME"));
  ASSERT_TRUE(pane.WaitFor("Current File=" + (base_ / "data" / "HOME").string()));
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
  pane.Literal("4");
  ASSERT_TRUE(pane.WaitFor("List Transaction Types"));
  ASSERT_NO_FATAL_FAILURE(PrintTypesList(pane));
  EXPECT_NE(FileBytes(pane.dir() / "PRN").find("List Of Transaction Types"), std::string::npos);
  EXPECT_FALSE(fs::exists(base_ / "data" / "PRN"));
}

// CWSETUP.DAT of the folder started in, else the data sets' folder's; PRN's place is the
// folder started in whatever the variable says.
TEST_F(DataFolderTest, TheSetUpFileIsLookedForInTheDataFolderSecond) {
  auto setup = [](const fs::path& dir, const std::string& init) {
    std::ofstream(dir / "CWSETUP.DAT", std::ios::binary)
        << "1\r\n14\r\n2\r\n15\r\n4\r\n11\r\n66\r\n5\r\n#\r\n\x0C\r\n\x1B"
           "C\r\n\x1B"
           "N\r\n"
           "reserved\r\n"
        << init << "\r\n";
  };
  auto paper = [&] {
    return RunIn(here_, Setting("data") + " " + Program() + " report types HOME --printer-codes")
        .out;
  };
  EXPECT_EQ(paper().rfind("\x1B@", 0), std::string::npos);
  setup(base_ / "data", "\x1B@");
  EXPECT_EQ(paper().rfind("\x1B@", 0), 0u);
  setup(here_, "\x1BR");
  EXPECT_EQ(paper().rfind("\x1BR", 0), 0u);
}

}  // namespace
}  // namespace cw::test
