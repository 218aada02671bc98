/*
 * Tables of raw texts and the forms they must take in a journal: account name parts, descriptions,
 * and names kept distinct by numbering. The inputs include single-byte accented letters; the
 * results are UTF-8.
 */
#include "export/journal_names.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

TEST(JournalNames, AnAccountNameLevelHasNoSeparatorCommentOrDoubleBlank) {
  struct Case {
    const char* text;
    const char* part;
  } cases[] = {
      {"HO Household", "HO Household"},
      {"  Two  blanks   ", "Two blanks"},
      {"a:b;c", "a-b,c"},
      {"tab\there\nline", "tab here line"},
      {"Caf\x82 \x9C", "Caf\xC3\xA9 \xC2\xA3"},
      {"   ", "Empty"},
      {"", "Empty"},
  };
  for (const Case& c : cases) EXPECT_EQ(JournalNamePart(c.text, "Empty"), c.part) << c.text;
}

TEST(JournalNames, ADescriptionCannotReadAsAStatusCodeOrComment) {
  struct Case {
    const char* text;
    const char* written;
  } cases[] = {
      {"Bread", "Bread"},
      {"* Milk", "'* Milk"},
      {"!x", "'!x"},
      {"(April) pay", "'(April) pay"},
      {"a;b", "a,b"},
      {"keeps: colons  and blanks", "keeps: colons  and blanks"},
      {"Caf\x82", "Caf\xC3\xA9"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(JournalText(c.text), c.written) << c.text;
}

TEST(JournalNames, ANameGivenAgainIsNumbered) {
  UniqueNames names;
  EXPECT_EQ(names.Take("SV Savings"), "SV Savings");
  EXPECT_EQ(names.Take("SV Savings"), "SV Savings 2");
  // This name was already handed out for the second "SV Savings", so it gets a number of its own;
  // the plain name then goes on to 3.
  EXPECT_EQ(names.Take("SV Savings 2"), "SV Savings 2 2");
  EXPECT_EQ(names.Take("SV Savings"), "SV Savings 3");
}

}  // namespace
}  // namespace cw
