#include "import/import_rules.h"

#include <gtest/gtest.h>

#include "import/import_fixture.h"

namespace cw::test {
namespace {

class ImportRules : public testing::Test, public ImportBooks {};
class RulePlanning : public testing::Test, public MemoryPlanBooks {};

// Descriptions are the code page's (é is 0x82, É 0x90); FOOD, RENT, SHOP and TRAN are types.
TEST_F(ImportRules, TheLongestRuleWhoseWordsTheDescriptionContainsGivesTheType) {
  const std::vector<ImportRule> rules = {
      {"tesco", "FOOD"},    {"TESCO   PETROL", "SHOP"},
      {"CAF\x82", "FOOD"},  {"STO LANDLORD", "RENT"},
      {"LANDLORD", "SHOP"}, {"GONE", "XMAS"},
      {"SAVINGS", "TRAN"},  {"ABC", "SHOP"},
      {"XYZ", "RENT"},
  };
  RuleMatcher matcher(p.data, rules);
  struct Case {
    const char *description, *type;
  } cases[] = {
      {"TESCO STORES 2231 LONDON", "FOOD"},
      {"Tesco.com", "FOOD"},               // case, and words inside a longer word
      {"TESCO  PETROL  READING", "SHOP"},  // blanks collapsed; the longer rule first
      {"STO LANDLORD LTD", "RENT"},        // overlapping: the longest that fits
      {"LANDLORD", "SHOP"},
      {"caf\x82 nero", "FOOD"},  // é and É by the one case rule
      {"CAF\x90 ROUGE", "FOOD"},
      {"CAFE NERO", ""},         // an accent is not its plain letter
      {"GONE FISHING", ""},      // a type no longer defined gives nothing
      {"SAVINGS TRANSFER", ""},  // nor does TRAN
      {"ABC XYZ", "SHOP"},       // of equal length, the first in the list
      {"XYZ ABC", "SHOP"},
      {"TES CO", ""},
      {"XABC ROAD", ""},   // words begin where a word of the line begins
      {"ABCDEF", "SHOP"},  // and may end inside one
      {"THE-ABC", "SHOP"},
  };
  for (const Case& c : cases) EXPECT_EQ(matcher.TypeFor(c.description), c.type) << c.description;
}

TEST_F(ImportRules, ARuleIsRefusedWithoutWordsOrWithATypeNoLineCanTake) {
  EXPECT_EQ(RuleRefusal(p.data, {"TESCO", "FOOD"}), "");
  EXPECT_EQ(RuleRefusal(p.data, {"TESCO", "FOO"}), "Transaction Type Is Undefined");
  EXPECT_EQ(RuleRefusal(p.data, {"TESCO", "XMAS"}), "Transaction Type Is Undefined");
  EXPECT_EQ(RuleRefusal(p.data, {"SAVINGS", "TRAN"}), "A Rule Cannot Give The Type TRAN");
  EXPECT_EQ(RuleRefusal(p.data, {"   ", "FOOD"}), "A Rule Needs Its Words");
}

TEST_F(ImportRules, TheLineOffersItsFirstWordOrTwoWhenTheFirstIsShort) {
  EXPECT_EQ(OfferedRuleWords("TESCO STORES 2231"), "TESCO");
  EXPECT_EQ(OfferedRuleWords("  Tesco.com"), "TESCO.COM");
  EXPECT_EQ(OfferedRuleWords("DD  BRITISH GAS"), "DD BRITISH");
  EXPECT_EQ(OfferedRuleWords("STO LANDLORD LTD"), "STO LANDLORD");
  EXPECT_EQ(OfferedRuleWords("BP"), "BP");
}

// A rule comes after the file's own type and before the history's guess.
TEST_F(RulePlanning, ThePlanTakesARulesTypeBeforeTheHistorysGuess) {
  Prefill(1, {{"011126", "SHOP", "*", "TESCO STORES 2231", -20}});
  Statement statement = StatementOf({{"031226", -30, "TESCO STORES 2231"},
                                     {"041226", -12, "TESCO EXPRESS"},
                                     {"051226", -5, "CORNER SHOP"},
                                     {"061226", -7, "TESCO STORES 2231"}});
  statement.lines[3].typeCode = "RENT";
  ImportPlan plan = Plan(1, statement, {{"TESCO", "FOOD"}});
  std::vector<std::string> types;
  for (const PlanLine& line : plan.lines) types.push_back(line.type);
  EXPECT_EQ(types, (std::vector<std::string>{"FOOD", "FOOD", "", "RENT"}));
  EXPECT_TRUE(plan.lines[1].taken);
  // Without the rule the history's type comes back.
  EXPECT_EQ(Plan(1, statement).lines[0].type, "SHOP");
}

// A rule made in the preview: the set's rules type its line and every line whose type was
// guessed, the longest first; a type set by hand stays, but on the rule's own line.
TEST_F(RulePlanning, ARuleMadeFromALineTypesTheLinesWhoseTypeNoOneChose) {
  Prefill(1, {{"011126", "SHOP", "*", "TESCO STORES", -20}});
  ImportPlan plan = Plan(1, StatementOf({{"031226", -30, "TESCO STORES"},
                                         {"041226", -12, "TESCO EXPRESS"},
                                         {"051226", -5, "CORNER SHOP"},
                                         {"061226", -9, "TESCO METRO"}}));
  ASSERT_EQ(plan.lines[0].type, "SHOP");  // the history's guess
  SetTypeForDescription(books.data, plan, 3, "RENT");
  std::vector<ImportRule> rules = {{"TESCO", "FOOD"}};
  EXPECT_EQ(SetTypesByRules(books.data, plan, 1, rules), 2);
  auto types = [&] {
    std::vector<std::string> out;
    for (const PlanLine& line : plan.lines) out.push_back(line.type);
    return out;
  };
  EXPECT_EQ(types(), (std::vector<std::string>{"FOOD", "FOOD", "", "RENT"}));
  EXPECT_TRUE(plan.lines[1].taken);
  rules.push_back({"TESCO METRO", "SHOP"});
  EXPECT_EQ(SetTypesByRules(books.data, plan, 3, rules), 1);
  EXPECT_EQ(types(), (std::vector<std::string>{"FOOD", "FOOD", "", "SHOP"}));
}

TEST_F(ImportRules, RulesAreKeptInTheImportFileInTheirOrder) {
  kept.rules = {{"TESCO", "FOOD"}, {"caf\x82  nero", "SHOP"}};
  ASSERT_TRUE(SaveKeptImports(p, kept));
  ImportFileRead read = LoadKeptImports(p);
  ASSERT_TRUE(read.ok) << read.message;
  EXPECT_EQ(read.state.rules, kept.rules);
  EXPECT_NE(s.ReadFile("BOOKS.IMP").find("RULE SHOP caf%82%20%20nero\n"), std::string::npos);
  for (const char* damaged : {"RULE FOOD\n", "RULE  TESCO\n", "RULE FOODS TESCO\n",
                              "RULE FOOD 0123456789012345678901234567\n"}) {
    EXPECT_FALSE(ParseImportFile(std::string("COINWICK IMPORTS 2\n") + damaged).ok) << damaged;
  }
}

}  // namespace
}  // namespace cw::test
