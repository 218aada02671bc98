/*
 * Checks the prompt that asks for a data file name and lets the user change directory, in a
 * temporary directory with real files. A test queues its keys first, then runs the prompt and
 * looks at the returned name, the data path and the screen. The data path lives in the program and
 * carries over from one prompt to the next within a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "dataset/file_selection.h"
#include "dataset/screen_header.h"
#include "harness/failing_device.h"
#include "program/program.h"

namespace cw::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kHint = "[F2] To Change Directory Path Or [Esc] To Abandon";

class EnterFilenameTest : public ::testing::Test {
 protected:
  // The expected paths are compared as text, so links in the temporary directory's path are
  // resolved first. The session is declared before cwd because this initializer uses it.
  EnterFilenameTest() : cwd(fs::canonical(s.dir()).string()) {
    std::ofstream(s.dir() / "HOME.CW") << "x";
    fs::create_directory(s.dir() / "OTHER");
    std::ofstream(s.dir() / "OTHER" / "AWAY.CW") << "x";
  }
  std::string Enter() {
    // This text survives when the keys run out while the prompt is still waiting, which tells that
    // case from the empty name returned on Esc.
    std::string name = "not returned";
    s.Run([&](Program& program) { name = EnterFilename(program); });
    return name;
  }
  // F2, the present path deleted, then the new one typed.
  void TypePath(const std::string& path) {
    // The field opens with the present path in it, and 64 deletions empty its full width.
    s.Press(K::F2).Press(K::Del, 64).Type(path).Press(K::Enter);
  }
  bool Listed(const std::string& name) { return s.ScreenText().find(name) != std::string::npos; }

  Session s;
  std::string cwd;
};

TEST_F(EnterFilenameTest, StartsFromTheWorkingDirectoryAndKeepsOnlyLettersAndDigits) {
  // The hyphen is dropped and the letters are raised to upper case.
  s.Type("bank-1").Press(K::Enter);
  EXPECT_EQ(Enter(), "BANK1");
  EXPECT_EQ(s.program.DataPath, cwd + "/");
  EXPECT_EQ(s.Row(6), "Path=" + cwd + "/*.CW");
  EXPECT_EQ(s.Text(31, 23, 15), "Enter Filename:");
  EXPECT_EQ(s.console().ReadStatusLine(), kHint);
  EXPECT_TRUE(Listed("HOME.CW"));
  EXPECT_TRUE(Listed("OTHER"));
}

TEST_F(EnterFilenameTest, ANameThatCouldLeaveTheDataPathIsCleaned) {
  // Dots and slashes are dropped instead of being read as a path, so the data path checked below
  // stays put. The bytes \x82 and \x83 are accented letters in code page 437, and they are dropped
  // too.
  struct Case {
    const char* typed;
    const char* name;
  } cases[] = {{"../etc", "ETC"},   {"/tmp/x", "TMPX"}, {"a.b.CW", "ABCW"},
               {"ok 12", "OK12"},   {"\x82h\x83ome", "HOME"}};  // "é" once was F2
  for (auto c : cases) {
    s.Type(c.typed).Press(K::Enter);
    EXPECT_EQ(Enter(), c.name) << c.typed;
    EXPECT_EQ(s.program.DataPath, cwd + "/") << c.typed;
  }
}

TEST_F(EnterFilenameTest, ANameOfNothingButSymbolsIsDroppedAndThePromptStays) {
  s.Type("-").Press(K::Enter);
  EXPECT_EQ(Enter(), "not returned");
  // The rejected text is gone, but the field is still highlighted at column 46, right after the
  // 15-character prompt that starts at column 31.
  EXPECT_EQ(s.Text(46, 23, 8), "        ");
  EXPECT_EQ(s.RoleAt(46, 23), ColourRole::Reverse);
  EXPECT_EQ(s.console().ReadStatusLine(), kHint);
}

TEST_F(EnterFilenameTest, EscCancelsTheEditThenAbandonsThePrompt) {
  // The one Esc goes to ending the edit, so the prompt is still open when the keys run out. The
  // next run needs a second Esc to return the empty name.
  s.Type("ab").Press(K::Esc);
  EXPECT_EQ(Enter(), "not returned");
  s.Type("ab").Press({K::Esc, K::Esc});
  EXPECT_EQ(Enter(), "");
  s.Press({K::Down, K::F9, K::Enter}).Press(K::Esc);  // other keys do nothing
  EXPECT_EQ(Enter(), "");
  EXPECT_EQ(s.program.DataPath, cwd + "/");
}

TEST_F(EnterFilenameTest, F2ListsAnotherDirectoryWhichStaysTheDataPath) {
  TypePath(cwd + "/OTHER");
  s.Type("away").Press(K::Enter);
  EXPECT_EQ(Enter(), "AWAY");
  EXPECT_EQ(s.program.DataPath, cwd + "/OTHER/");
  EXPECT_EQ(s.Row(6), "Path=" + cwd + "/OTHER/*.CW");
  EXPECT_TRUE(Listed("AWAY.CW"));
  EXPECT_FALSE(Listed("HOME.CW"));
  EXPECT_EQ(s.console().ReadStatusLine(), kHint);

  // A second prompt starts from the directory chosen in the first, even when it is abandoned.
  s.Press(K::Esc);
  EXPECT_EQ(Enter(), "");
  EXPECT_EQ(s.Row(6), "Path=" + cwd + "/OTHER/*.CW");
}

// The field shows the first 64 characters; confirming them unchanged keeps the whole path.
TEST_F(EnterFilenameTest, APathLongerThanTheFieldSurvivesF2AndEnter) {
  // The 70-letter folder alone is longer than the field, so taking the path from the field's text
  // would cut it.
  fs::path deep = fs::path(cwd) / std::string(70, 'a') / "DEEP";
  fs::create_directories(deep);
  std::ofstream(deep / "FAR.CW") << "x";
  s.program.DataPath = deep.string() + "/";
  s.Press({K::F2, K::Enter}).Type("far").Press(K::Enter);
  EXPECT_EQ(Enter(), "FAR");
  EXPECT_EQ(s.program.DataPath, deep.string() + "/");
  EXPECT_TRUE(Listed("FAR.CW"));

  // A path typed over the shown part replaces the whole path, including the end that did not fit
  // in the field.
  s.Press(K::F2).Press(K::Del, 64).Type(cwd).Press(K::Enter).Press(K::Esc);
  EXPECT_EQ(Enter(), "");
  EXPECT_EQ(s.program.DataPath, cwd + "/");
}

// A path too long for its line keeps its end, where the folder and "*.CW" are, as the header
// does; it was cut at column 80.
TEST_F(EnterFilenameTest, ALongPathShowsItsEnd) {
  fs::path deep = fs::path(cwd) / std::string(70, 'a') / "DEEP";
  fs::create_directories(deep);
  s.program.DataPath = deep.string() + "/";
  const std::string whole = deep.string() + "/*.CW";
  const std::string shown = "Path=..." + whole.substr(whole.size() - 71);
  s.Press(K::Esc);
  EXPECT_EQ(Enter(), "");
  EXPECT_EQ(s.Row(6), shown);
  EXPECT_EQ(s.Text(75, 6, 6), "/*.CW ");
  // Going through the directory field and back must draw the path line in the same shortened form.
  s.Press({K::F2, K::Enter, K::Esc});
  EXPECT_EQ(Enter(), "");
  EXPECT_EQ(s.Row(6), shown);
}

// The file system's names are UTF-8 (or ISO 8859-1) bytes; the path line, the listed names
// and the header show them as the letters they are, "?" for what the code page lacks.
TEST_F(EnterFilenameTest, AccentedFolderNamesAreShownAsTheirLetters) {
  const fs::path folder = fs::path(cwd) / "Caf\xC3\xA9 d\xC3\xA9p\xC3\xB4t";
  // Split before "ber" because b is a hex digit and would become part of the escape.
  fs::create_directories(folder / "\xC3\x9C" "ber");
  fs::create_directories(folder / "\xE2\x82\xAC" "uro");
  fs::create_directories(folder / "Gar\xE7on");  // ISO 8859-1
  std::ofstream(folder / "HOME.CW") << "x";
  s.program.DataPath = folder.string() + "/";
  s.Press(K::Esc);
  EXPECT_EQ(Enter(), "");
  EXPECT_EQ(s.Row(6), "Path=" + folder.string() + "/*.CW");
  EXPECT_TRUE(Listed("\xC3\x9C" "ber"));
  // The euro sign has no place in code page 437.
  EXPECT_TRUE(Listed("?uro"));
  // The folder was made with the single byte \xE7, but the screen text is read back as UTF-8,
  // where that letter takes two bytes.
  EXPECT_TRUE(Listed("Gar\xC3\xA7on"));

  s.program.CurrentFileName = "HOME";
  s.Run([](Program& program) { DrawScreenHeader(program, "Main Menu"); });
  // The space after HOME makes sure that the name is shown without its extension.
  EXPECT_NE(s.Row(4).find("Current File=" + folder.string() + "/HOME "), std::string::npos)
      << s.Row(4);
}

TEST_F(EnterFilenameTest, AnEmptyPathIsTheRoot) {
  TypePath("");
  s.Press(K::Esc);
  EXPECT_EQ(Enter(), "");
  EXPECT_EQ(s.program.DataPath, "/");
  EXPECT_EQ(s.Row(6), "Path=/*.CW");
}

TEST_F(EnterFilenameTest, WhenTheSystemSaysTheDirectoryIsNotThereTheRootIsListed) {
  // The directory exists, but reading it is made to report that it does not. Here the prompt falls
  // back to the root and goes on, unlike for a typed path that is no directory.
  FailDevice(s, {{DeviceOp::ReadDirectory, ENOENT}});
  s.Press(K::Esc);
  EXPECT_EQ(Enter(), "");
  EXPECT_EQ(s.program.DataPath, "/");
  EXPECT_EQ(s.Row(6), "Path=/*.CW");
  EXPECT_EQ(s.console().ReadStatusLine(), kHint);
}

TEST_F(EnterFilenameTest, ATypedPathThatIsNoDirectoryEndsAtTheMainMenuAndThePromptWorksAgain) {
  std::ofstream(s.dir() / "plain.txt") << "x";
  for (std::string path : {cwd + "/missing", cwd + "/plain.txt", cwd + "/HOME.CW",
                           std::string(" x"), std::string("../../../../../../../../nowhere")}) {
    // The Space is taken before the prompt gives up, which the count of keys left confirms.
    TypePath(path);
    s.Press(K::Space);
    // Called directly, not through Enter, so that the exception reaches this check.
    EXPECT_THROW(EnterFilename(s.program), Abandoned) << path;
    // The path is emptied, so the next prompt starts from the working directory again and finds
    // HOME there.
    EXPECT_EQ(s.program.DataPath, "") << path;
    EXPECT_EQ(s.KeysLeft(), 0u) << path;

    s.Type("home").Press(K::Enter);
    EXPECT_EQ(Enter(), "HOME");
    EXPECT_EQ(s.program.DataPath, cwd + "/");
  }
}

}  // namespace
}  // namespace cw::test
