// Through the menus: the regular transactions screen, back-dating, Close File and Open File.
#include <gtest/gtest.h>

#include "console/field_editor.h"
#include "files/accounts_file.h"
#include "files/ledger_store.h"
#include "regular_fixtures.h"
#include "shell/menus.h"

namespace cw::test {
namespace {

int EntriesInFile(Session& s, int account) {
  std::string ledger = s.ReadFile("HOME.TRN");
  int count = 0;
  for (int slot = 1; slot <= kEntriesPerAccount; ++slot) {
    std::size_t at = static_cast<std::size_t>((account - 1) * kEntriesPerAccount + slot - 1) * 46;
    if (ledger.substr(at, 6) != "      ") ++count;
  }
  return count;
}

// A sorted list is saved in its new order; a back-dating posts once, and the reopening
// that follows the close posts nothing again.
TEST(RegularMenus, SortedAndBackDatedDefinitionsSurviveCloseFileAndOpenFile) {
  Session s;
  Program& p = s.program;
  OpenHomeWithAccounts(s);  // the year runs from April 2026; today is 22/12/26
  p.CurrentYear = 26;
  p.data.LastUpdateDate = "221226";
  AddRegular(s, Regular("010426", "311227", "RENT", "M", "HO", "", "Rent", -100));
  AddRegular(s, Regular("050426", "311227", "PAY", "Q", "", "SV", "Interest", 2.5));
  AddRegular(s, Regular("010526", "311227", "FOOD", "M", "HO", "", "Box", -20));
  ASSERT_TRUE(CreateLedgerFiles(p, "HOME"));
  ASSERT_TRUE(WriteAccountsFile(p, "HOME.CW", "221226"));
  CloseLedgerFiles(p);
  ResetDataSet(p);

  s.Type("1HOME").Press(K::Enter);  // Open File: nothing is due yet
  s.Check([&] { EXPECT_EQ(p.data.entryCount[1], 0); });
  s.Type("32").Press(K::F9).Type("3").Press(K::Esc);  // sorted by description
  s.Type("0").Type("27").Type("310326").Press(K::Enter).Type("Y");
  s.Check([&] {
    EXPECT_EQ(p.data.entryCount[1], 9 + 8) << "rent from April, the box from May";
    EXPECT_EQ(p.data.entryCount[2], 3) << "interest in April, July and October";
  });
  s.Type("0").Type("6");  // back to the main menu, Close File
  s.Check([&] { EXPECT_EQ(p.FileOpen, 0); });
  s.Type("1HOME").Press(K::Enter).Type("32");
  bool reopened = false;
  s.Check([&] {
    reopened = true;
    EXPECT_EQ(p.data.LastUpdateDate, "221226");
    EXPECT_EQ(p.data.entryCount[1], 17) << "nothing is posted twice";
    const char* descriptions[] = {"Box", "Interest", "Rent"};
    for (int k = 0; k < 3; ++k) EXPECT_EQ(TrimText(s.Text(39, 10 + k, 19)), descriptions[k]);
  });
  s.Run(MainMenu);
  EXPECT_TRUE(reopened);
  EXPECT_EQ(EntriesInFile(s, 1), 17);
  EXPECT_EQ(EntriesInFile(s, 2), 3);
}

}  // namespace
}  // namespace cw::test
