#include "setup/import_rules_editor.h"

#include <gtest/gtest.h>

#include <fstream>

#include "console/field_editor.h"
#include "files/kept_imports.h"
#include "model/type_table.h"
#include "setup_fixtures.h"

namespace cw::test {
namespace {

std::vector<ImportRule> KeptRules(Session& s) {
  ImportFileRead read = LoadKeptImports(s.program);
  EXPECT_TRUE(read.ok) << read.message;
  return read.state.rules;
}

void OpenWithTypes(Session& s) {
  OpenHome(s);
  AddTestAccount(s, "Current", "CU");
  AddTestTypes(s, {"FOOD", "RENT", "TRAN"});
}

// Words, Enter, a type, Enter: the rule is kept at once and the cursor is on the next row's
// words. A type no line can take is said on the status line until the next key.
TEST(ImportRulesEditor, RulesAreTypedAndKeptAtOnceAndABadTypeIsSaid) {
  Session s;
  OpenWithTypes(s);
  s.Type("tesco\r").Type("food\r");
  s.Check([&] {
    EXPECT_EQ(KeptRules(s), (std::vector<ImportRule>{{"tesco", "FOOD"}}));
    EXPECT_EQ(s.RoleAt(24, 11), ColourRole::Reverse);
  });
  s.Type("STO LANDLORD\r").Type("xmas\r");
  s.Check([&] {
    EXPECT_EQ(s.console().ReadStatusLine(), "Transaction Type Is Undefined");
    EXPECT_EQ(TrimText(s.Text(53, 11, 4)), "");
    EXPECT_EQ(KeptRules(s).size(), 1u);  // a rule counts once it has its type
  });
  s.Type("tran\r");
  s.Check([&] { EXPECT_EQ(s.console().ReadStatusLine(), "A Rule Cannot Give The Type TRAN"); });
  s.Type("rent\r");
  s.Check([&] {
    EXPECT_EQ(s.console().ReadStatusLine(),
              "[PgDn] Move Down Page, [PgUp] Move Up Page, [Esc] To Finish");
  });
  s.Press(K::Esc);
  ASSERT_TRUE(s.Run(ImportRulesEditor));
  EXPECT_EQ(KeptRules(s), (std::vector<ImportRule>{{"tesco", "FOOD"}, {"STO LANDLORD", "RENT"}}));
  EXPECT_EQ(s.Beeps(), 2);
  EXPECT_EQ(s.Text(24, 10, 5), "tesco");
  EXPECT_EQ(s.Text(53, 11, 4), "RENT");
}

// Right and Left move between the columns, typing replaces, F10 deletes after Y; the other
// rules and the rest of the file stay.
TEST(ImportRulesEditor, RulesAreChangedAndDeletedInPlace) {
  Session s;
  OpenWithTypes(s);
  ImportState state;
  state.accountCount = 1;
  state.accounts[1].ids = {"FITID1"};
  state.rules = {{"TESCO", "FOOD"}, {"LANDLORD", "RENT"}, {"CAFE", "FOOD"}};
  ASSERT_TRUE(SaveKeptImports(s.program, state));
  s.Press(K::Right).Type("rent\r");  // TESCO's type; Enter goes down to LANDLORD's words
  s.Press(K::Up).Type("TESCO EXPRESS\r").Press(K::Left);
  s.Press(K::Down).Press(K::F10).Type("Y");
  s.Press(K::Esc);
  ASSERT_TRUE(s.Run(ImportRulesEditor));
  ImportFileRead read = LoadKeptImports(s.program);
  ASSERT_TRUE(read.ok);
  EXPECT_EQ(read.state.accounts[1].ids, state.accounts[1].ids);
  EXPECT_EQ(read.state.rules,
            (std::vector<ImportRule>{{"TESCO EXPRESS", "RENT"}, {"CAFE", "FOOD"}}));
}

// Words another rule has (compared as lines are) would make a rule that never fits first:
// refused, said until the next key, and the row's words stay.
TEST(ImportRulesEditor, WordsAnotherRuleHasAreRefused) {
  Session s;
  OpenWithTypes(s);
  ImportState state;
  state.rules = {{"TESCO", "FOOD"}, {"LANDLORD", "RENT"}};
  ASSERT_TRUE(SaveKeptImports(s.program, state));
  s.Press(K::End).Type("tesco\r");
  s.Check([&] {
    EXPECT_EQ(s.console().ReadStatusLine(), "A Rule With These Words Is Kept Already");
    EXPECT_EQ(TrimText(s.Text(24, 12, 5)), "");
  });
  s.Press(K::Up).Type("Tesco  \r");
  s.Check(
      [&] { EXPECT_EQ(s.console().ReadStatusLine(), "A Rule With These Words Is Kept Already"); });
  s.Press(K::Esc);
  ASSERT_TRUE(s.Run(ImportRulesEditor));
  EXPECT_EQ(KeptRules(s), state.rules);
  EXPECT_EQ(s.Beeps(), 2);
}

TEST(ImportRulesEditor, FirstDrawing) {
  Session s;
  OpenWithTypes(s);
  ImportState state;
  state.rules = {{"TESCO", "FOOD"}, {"caf\x82", "FOOD"}, {"STO LANDLORD", "RENT"}};
  ASSERT_TRUE(SaveKeptImports(s.program, state));
  EXPECT_FALSE(s.Run(ImportRulesEditor));
  ExpectScreen(s, "import_rules_editor");
}

TEST(ImportRulesEditor, TheHelpKeyShowsTheRulesKeys) {
  Session s;
  OpenWithTypes(s);
  PressHelpAndBack(s, "Delete The Rule (Y/N)");
  s.Press(K::Esc);
  EXPECT_TRUE(s.Run(ImportRulesEditor));
}

TEST(ImportRulesEditor, ADamagedImportFileIsSaidAndNothingShown) {
  Session s;
  OpenWithTypes(s);
  std::ofstream("HOME.IMP") << "COINWICK IMPORTS 2\nRULE FOOD\n";
  s.Check([&] {
    EXPECT_EQ(s.console().ReadStatusLine(),
              "Import Record File Is Damaged (Line 2)... Press Space To Continue");
  });
  s.Press(K::Space);
  EXPECT_TRUE(s.Run(ImportRulesEditor));
}

}  // namespace
}  // namespace cw::test
