// The help key on each kind of screen, reached from the main menu as a user would: a window
// of that screen's keys, and after any key the screen exactly as it was.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "harness/session.h"
#include "setup/setup_fixtures.h"
#include "shell/menus.h"

namespace cw::test {
namespace {

struct HelpCase {
  const char* what;
  std::vector<Key> keys;  // from the main menu to the screen
  const char* line;       // a line of its window; nullptr: the help key does nothing there
};

void ExpectHelp(const HelpCase& c, const char* golden = nullptr) {
  SCOPED_TRACE(c.what);
  Session s;
  OpenHome(s);
  AddTestAccount(s, "Bank", "BK");
  AddTestTypes(s, {"FOOD", "RENT"});
  for (Key key : c.keys) s.Press(key);
  std::string before;
  if (c.line) {
    if (golden) s.Press(K::Help).Check([&] { ExpectScreen(s, golden); }).Press(K::Space);
    PressHelpAndBack(s, c.line);
  } else {
    s.Check([&] { before = s.ScreenText(); });
    s.Press(K::Help).Check([&] { EXPECT_EQ(s.ScreenText(), before); });
  }
  EXPECT_FALSE(s.Run(MainMenu));
  EXPECT_EQ(s.KeysLeft(), 0u);
}

TEST(HelpWindow, EveryKindOfScreenShowsItsKeysAndComesBack) {
  const HelpCase cases[] = {
      {"the main menu", {}, "Choose The Highlighted Item"},
      {"a list screen", {Ch('3'), Ch('1')}, "Delete The Type (Y/N)"},
      {"a form", {Ch('2'), Ch('2')}, "In A Limit On/Off Field: Yes Or No"},
      {"a form's field being typed", {Ch('2'), Ch('2'), Ch('x')}, "Move Between The Fields"},
      {"a pick list", {Ch('2'), Ch('3')}, "Choose The Highlighted Line"},
      {"the memo", {Ch('2'), Ch('5'), K::Enter}, "Edit The Line"},
      {"the budget", {Ch('3'), Ch('4')}, "Finish, Then The Totals"},
      {"the report selection form", {Ch('4'), Ch('5'), K::Enter}, "The Answers Those Fields Take"},
      {"Change Date", {Ch('5')}, "Take The Date"},
      {"a file prompt", {Ch('3'), Ch('6'), K::Enter}, "Change The Directory Path"},
      {"the password form", {Ch('2'), Ch('6')}, "Shown As *, Four At Most"},
      {"batch reconcile's dates", {Ch('3'), Ch('5'), K::Enter}, "Leave Without Reconciling"},
      {"a one-letter question", {Ch('4'), Ch('1')}, nullptr},
      {"a report's pause", {Ch('4'), Ch('1'), Ch('s')}, nullptr},
  };
  for (const HelpCase& c : cases) ExpectHelp(c);
}

// A key the window names must do something there: on the report selection form F1 does not
// open a field (only a typed character does), so its window must not offer it.
TEST(HelpWindow, NamesNoKeyItsScreenIgnores) {
  Session s;
  OpenHome(s);
  AddTestAccount(s, "Bank", "BK");
  AddTestTypes(s, {"FOOD"});
  s.Press({Ch('4'), Ch('5'), K::Enter});
  auto before = std::make_shared<std::string>();
  s.Check([&] { *before = s.ScreenText(); });
  s.Press(K::F1).Check([&] { EXPECT_EQ(s.ScreenText(), *before) << "F1 does nothing here"; });
  s.Press(K::Help).Check([&] {
    for (int row = 6; row <= 24; ++row)
      EXPECT_EQ(s.Row(row).find("║ F1 "), std::string::npos) << s.Row(row);
  });
  s.Press(K::Space);
  EXPECT_FALSE(s.Run(MainMenu));
}

TEST(HelpWindow, GoldenScreens) {
  ExpectHelp({"the set-up menu", {Ch('2')}, "Move The Highlight"}, "help_set_up_menu");
  ExpectHelp({"the types list", {Ch('3'), Ch('1')}, "Type A New Code Or Description"},
             "help_types_editor");
}

}  // namespace
}  // namespace cw::test
