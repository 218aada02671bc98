/*
 * Types passwords into SetFilePassword and checks the result in the data set, on the screen and in
 * a saved file. An existing password must be entered correctly within three attempts before a new
 * one is accepted; without one, the new password is asked for at once.
 */
#include "setup/file_password.h"

#include <gtest/gtest.h>

#include "files/accounts_file.h"
#include "setup_fixtures.h"

namespace cw::test {
namespace {

TEST(SetFilePassword, FirstDrawingWithAPassword) {
  Session s;
  OpenHome(s);
  s.program.data.FilePassword = "Ab1";
  s.Type("x");
  EXPECT_FALSE(s.Run(SetFilePassword));
  ExpectScreen(s, "file_password");
}

// Letter case matters: "ab1" and "AB1" both fail against "Ab1".
TEST(SetFilePassword, SetsChangesAndRemoves) {
  struct Case {
    const char* name;
    const char* before;
    const char* keys;
    const char* after;
  } cases[] = {
      {"none yet: straight to the new one", "", "AbC1\r", "AbC1"},
      {"a fifth character is ignored", "", "abcde\r", "abcd"},
      {"Backspace corrects", "", "ab\bc\r", "ac"},
      {"existing right first time", "Ab1", "Ab1\rNEW\r", "NEW"},
      {"existing right at the third attempt", "Ab1", "ab1\rAB1\rAb1\rzz\r", "zz"},
      {"Enter on the new password removes it", "Ab1", "Ab1\r\r", ""},
      {"three wrong attempts change nothing", "Ab1", "ab1\rAB1\rx\r", "Ab1"},
  };
  for (auto c : cases) {
    Session s;
    OpenHome(s);
    s.program.data.FilePassword = c.before;
    s.Type(c.keys);
    ASSERT_TRUE(s.Run(SetFilePassword)) << c.name;
    EXPECT_EQ(s.program.data.FilePassword, c.after) << c.name;
    // No keys left over means the screen read the whole script, so the third wrong attempt ends it
    // without asking for a new password.
    EXPECT_EQ(s.KeysLeft(), 0u) << c.name;
  }
}

TEST(SetFilePassword, NewPromptCoversTheOldLabel) {
  Session s;
  OpenHome(s);
  s.program.data.FilePassword = "pw";
  s.Type("pw\r").Type("ab");
  EXPECT_FALSE(s.Run(SetFilePassword));
  // The whole row is compared, so any remains of the longer old label would fail. The two typed
  // characters show as asterisks.
  EXPECT_EQ(s.Row(13), "                              Enter New Password:**");
  EXPECT_EQ(s.console().ReadStatusLine(), "");
}

TEST(SetFilePassword, TheSavedFileAsksForTheNewPasswordOrNone) {
  for (std::string typed : {"MiXd", ""}) {
    Session s;
    OpenHome(s);
    s.program.data.FilePassword = "old";
    s.Type("old\r" + typed + "\r");
    ASSERT_TRUE(s.Run(SetFilePassword));
    // The test saves the file itself, then checks the password both through StoredPassword and by
    // a full load.
    ASSERT_TRUE(WriteAccountsFile(s.program, (s.dir() / "HOME.CW").string(), "221226"));
    std::string bytes = s.ReadFile("HOME.CW");
    EXPECT_EQ(StoredPassword(bytes), typed);
    DataSet reopened;
    ASSERT_EQ(LoadAccountsFile(bytes, reopened, LoadMode::Open), LoadStatus::Loaded);
    EXPECT_EQ(reopened.FilePassword, typed);
  }
}

}  // namespace
}  // namespace cw::test
