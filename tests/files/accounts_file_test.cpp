/*
 * Checks how a data set is turned into the text of an accounts file and read back, and how files
 * on disk, dates, passwords and resets are handled around that. The usual path is to build a
 * DataSet, write it with AccountsFileText, split the bytes with Lines, alter single lines by
 * index, glue them with Joined and give the result to LoadAccountsFile. The file has no field
 * names, so a line's meaning depends on its position and on the counts before it, and the tests'
 * fixed indexes hold only for the data set they start from. Writing again and comparing bytes is
 * the usual proof that nothing was lost.
 */
#include "files/accounts_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "harness/session.h"
#include "model/type_table.h"

namespace cw {
namespace {

// Splits file bytes into lines without their CR LF. Empty input gives no lines, and an empty line
// between two line ends gives an empty string, so indexes match the positions in the file.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "every line ends in CR LF";
    // EXPECT_NE only records the failure, so the loop has to be left here. With end at npos, start
    // would wrap round to 1 and the loop would run over the same bytes again.
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The inverse of Lines: each line gets its CR LF back, the last one too. No lines give zero bytes,
// which is how the empty file case below is made.
std::string Joined(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\r\n";
  return bytes;
}

// Four accounts, three regular transactions, five types and two budget lines, with the
// regular and budget tables shown in an order other than their slots.
std::unique_ptr<DataSet> SampleDataSet() {
  auto data = std::make_unique<DataSet>();
  data->FilePassword = "Ab1~";
  data->YearStartMonth = 4;
  data->YearStartYear = 89;
  data->Year = DeriveFinancialYear(4, 89);
  data->LastUpdateDate = "150689";
  data->AccountCount = 4;
  // Slots count from 1, so the empty first element keeps each code at the index of its slot. The
  // types array below is laid out the same way.
  const char* codes[] = {"", "HO", "SV", "A*", "CC"};
  for (int slot = 1; slot <= 4; ++slot) {
    Account& account = data->Accounts[slot];
    account.number = "40-11-22 " + std::to_string(slot);
    account.name = "Account " + std::to_string(slot);
    account.code = codes[slot];
    account.maxLimit = 1234567.89;
    account.minLimit = -12;
    // Quarters and halves are exact in binary, so the tests can compare them with EXPECT_EQ. Slot
    // 2 gets 0.5 here and -1 as its balance.
    account.openingBalance = 0.25 * slot;
    account.balance = -0.5 * slot;
    account.maxLimitOn = 1;
    account.minLimitOn = 0;
    // Gives 100 to 400, a different count for each account and all within what the loader takes;
    // it refuses 501.
    data->entryCount[slot] = 100 * slot;
    // Only the first and last of the eight memo lines are filled. The six between must still be
    // written as empty lines, or all that follows in the file would move up.
    data->memo[slot][1] = "First memo line";
    data->memo[slot][8] = "Last";
  }
  data->RegularCount = 3;
  // The initialiser has the description before the two account codes, while the file has it after
  // them. Slot 3 has an empty first account code and a filled second one, so a mix-up of the three
  // texts shows.
  data->Regulars[1] = {"010489", "310390", "RENT", "M", "*", "Rent", "HO", "", -400};
  data->Regulars[2] = {"020489", "020489", "TRAN", "W", "", "", "HO", "SV", -50};
  data->Regulars[3] = {"290288", "010100", "GIFT", "Y", "", "Birthday", "", "SV", 25.5};
  // The index is the place on the screen and the value is the slot: the file gets slots 3, 1, 2,
  // that is GIFT, RENT, TRAN. After loading, these are slots 1, 2 and 3.
  data->RegularOrder[1] = 3;
  data->RegularOrder[2] = 1;
  data->RegularOrder[3] = 2;
  data->TypeCount = 5;
  const char* types[] = {"", "FOOD", "GIFT", "RENT", "SAL", "TRAN"};
  for (int slot = 1; slot <= 5; ++slot)
    data->Types[slot] = {types[slot], "Type " + std::string(types[slot])};
  data->BudgetCount = 2;
  data->Budget[1].typeCode = "FOOD";
  data->Budget[1].accountCode = "**";
  data->Budget[2].typeCode = "RENT";
  data->Budget[2].accountCode = "HO";
  for (int month = 1; month <= kBudgetMonths; ++month) {
    // Every month differs, from -101 to -112, so months out of order would be noticed. The display
    // order below puts this line last, which makes -112 the last line of the file.
    data->Budget[1].amounts[month] = -100 - month;
    data->Budget[2].amounts[month] = -400;
  }
  data->BudgetOrder[1] = 2;
  data->BudgetOrder[2] = 1;
  return data;
}

TEST(AccountsFileText, WritesTheLinesInOrderWithCrLf) {
  auto data = SampleDataSet();
  std::vector<std::string> lines = Lines(AccountsFileText(*data, "310389"));
  // Five heading lines, 4 accounts of 18 lines, a count and 3 regulars of 9, a count and 5 types
  // of 2, a count and 2 budget lines of 14: 5 + 72 + 1 + 27 + 1 + 10 + 1 + 28 = 145. The other
  // indexes follow from the same sum. A change to the sample or to the format moves them in this
  // test and in those that edit lines by number.
  ASSERT_EQ(lines.size(), 145u);
  EXPECT_EQ(lines[0], ScrambleText("Ab1~"));
  EXPECT_EQ(lines[1], " 4 ");
  EXPECT_EQ(lines[2], " 89 ");
  EXPECT_EQ(lines[3], " 4 ");
  EXPECT_EQ(lines[4], "310389");
  // The first account: texts fitted, max limit before min limit, flags max before min.
  std::vector<std::string> account(lines.begin() + 5, lines.begin() + 23);
  // Number and name are padded with blanks to 20 characters. The ten lines of fields are followed
  // by the eight memo lines, 18 in all.
  std::vector<std::string> expected = {"40-11-22 1          ",
                                       "Account 1           ",
                                       "HO",
                                       " 1234567.89 ",
                                       "-12 ",
                                       " .25 ",
                                       "-.5 ",
                                       " 1 ",
                                       " 0 ",
                                       " 100 ",
                                       "First memo line",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "",
                                       "Last"};
  EXPECT_EQ(account, expected);
  // The regular count comes right after the accounts, at 5 + 4 * 18 = 77. The type count is at 78
  // + 3 * 9 = 105 and the budget count at 106 + 5 * 2 = 116.
  EXPECT_EQ(lines[77], " 3 ");
  // Display order: slot 3 first; description after the two account codes.
  std::vector<std::string> regular(lines.begin() + 78, lines.begin() + 87);
  expected = {"290288", "010100", "GIFT", "Y", "", "", "SV", "Birthday", " 25.5 "};
  EXPECT_EQ(regular, expected);
  EXPECT_EQ(lines[105], " 5 ");
  EXPECT_EQ(lines[106], "FOOD");
  EXPECT_EQ(lines[107], "Type FOOD");
  EXPECT_EQ(lines[116], " 2 ");
  EXPECT_EQ(lines[117], "RENT");
  EXPECT_EQ(lines[118], "HO");
  EXPECT_EQ(lines[119], "-400 ");
  // The second budget line starts 14 lines after the first, at 117 + 14: two codes and twelve
  // amounts each.
  EXPECT_EQ(lines[131], "FOOD");
  EXPECT_EQ(lines[144], "-112 ");
}

// A number is written with a blank or a minus in front and a blank behind, and without a zero
// before the decimal point. Negative zero and negative amounts too small for the format must come
// out as " 0 ", not with a minus.
TEST(AccountsFileText, WritesNumbersWithSignPositionAndTrailingBlank) {
  struct Case {
    double value;
    const char* line;
  } cases[] = {{4, " 4 "},
               {-12, "-12 "},
               {0.25, " .25 "},
               {-0.5, "-.5 "},
               {1234567.89, " 1234567.89 "},
               {0, " 0 "},
               {-0.0, " 0 "},
               {0.1, " .1 "},
               {-1234567.01, "-1234567.01 "},
               {1.0 / 3, " .3333333333333333 "},
               {-2.45748045e-43, " 0 "},
               {-4.9e-324, " 0 "}};
  for (auto c : cases) {
    DataSet data;
    data.YearStartMonth = 1;
    data.Budget[1].amounts[1] = c.value;
    data.BudgetCount = 1;
    std::vector<std::string> lines = Lines(AccountsFileText(data, ""));
    // With no accounts, regulars or types the file is five heading lines, three counts and one
    // budget line of 14. The budget line's two codes are at 8 and 9, so its first amount is at 10.
    ASSERT_EQ(lines.size(), 5u + 1 + 1 + 1 + 14);
    EXPECT_EQ(lines[10], c.line) << c.value;
  }
}

// The types editor keeps the order typed until it is left; the file is in code order all the
// while, equal codes in their slot order, so that saving what loads changes nothing.
TEST(AccountsFileText, WritesTheTypesInCodeOrder) {
  DataSet data;
  // A new DataSet has start month 0, which the loader refuses as damaged, so any set that is to be
  // loaded again needs a month from 1 to 12.
  data.YearStartMonth = 1;
  // The two CAR entries differ only in their description, which shows whether the sort keeps equal
  // codes in slot order.
  const char* typed[][2] = {{"RENT", "Rent"}, {"CAR", "First"}, {"FOOD", "Food"}, {"CAR", "Second"}};
  for (auto [code, description] : typed) data.Types[++data.TypeCount] = {code, description};
  std::string bytes = AccountsFileText(data, "");
  std::vector<std::string> lines = Lines(bytes);
  std::vector<std::string> types(lines.begin() + 7, lines.begin() + 15);
  EXPECT_EQ(types, (std::vector<std::string>{"CAR", "First", "CAR", "Second", "FOOD", "Food",
                                             "RENT", "Rent"}));
  // The sort may touch only what is written. If it moved the slots, the rows would jump about
  // under a user still typing in the editor.
  EXPECT_EQ(data.Types[1].code, "RENT") << "the tables in memory stay as they are";
  DataSet loaded;
  ASSERT_EQ(LoadAccountsFile(bytes, loaded, LoadMode::Open), LoadStatus::Loaded);
  EXPECT_EQ(AccountsFileText(loaded, ""), bytes);
}

// A file an older version wrote while the editor showed the types as typed, or one edited by
// hand, opens with its types in code order, so FindType finds every one.
TEST(LoadAccountsFile, PutsTypesFromAnOlderFileInCodeOrder) {
  DataSet data;
  data.YearStartMonth = 1;
  const char* typed[][2] = {{"RENT", "Rent"}, {"CAR", "Car"}, {"CAF\x82", "Older"}, {"BANK", "Fees"}};
  for (auto [code, description] : typed) data.Types[++data.TypeCount] = {code, description};
  std::vector<std::string> lines = Lines(AccountsFileText(data, ""));
  const char* asTyped[] = {"RENT", "Rent", "CAR", "Car", "CAF\x82", "Older", "BANK", "Fees"};
  std::string bytes;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string line = i >= 7 && i < 15 ? asTyped[i - 7] : lines[i];
    bytes += line + "\r\n";
  }
  DataSet loaded;
  ASSERT_EQ(LoadAccountsFile(bytes, loaded, LoadMode::Open), LoadStatus::Loaded);
  // One code is looked up with byte 0x90 where the file has 0x82, so FindType must also take these
  // two as the same. A result below kTypeNotFound is a slot that was found.
  for (const char* code : {"BANK", "CAF\x90", "CAR", "RENT"})
    EXPECT_LT(FindType(loaded, code), kTypeNotFound) << code;
  EXPECT_EQ(loaded.Types[1].code, "BANK");
}

// A line break inside a text would push every later line out of its place. CR and LF each become a
// blank, hence the two blanks in the loaded memo and the unchanged 145 lines.
TEST(AccountsFileText, NeverLetsATextSplitItsLine) {
  auto data = SampleDataSet();
  data->memo[1][2] = "two\r\nlines";
  std::string bytes = AccountsFileText(*data, "150689");
  EXPECT_EQ(Lines(bytes).size(), 145u);
  DataSet loaded;
  ASSERT_EQ(LoadAccountsFile(bytes, loaded, LoadMode::Open), LoadStatus::Loaded);
  EXPECT_EQ(loaded.memo[1][2], "two  lines");
}

TEST(LoadAccountsFile, RoundTripsTheSampleIntoDisplayOrder) {
  auto data = SampleDataSet();
  std::string bytes = AccountsFileText(*data, "150689");
  auto loaded = std::make_unique<DataSet>();
  ASSERT_EQ(LoadAccountsFile(bytes, *loaded, LoadMode::Open), LoadStatus::Loaded);
  EXPECT_EQ(loaded->FilePassword, "Ab1~");
  EXPECT_EQ(loaded->YearStartMonth, 4);
  EXPECT_EQ(loaded->YearStartYear, 89);
  EXPECT_EQ(loaded->Year.FinancialYearEndMonth, 3);
  EXPECT_EQ(loaded->Year.FinancialYearEndYear, 90);
  EXPECT_EQ(loaded->LastUpdateDate, "150689");
  EXPECT_EQ(loaded->AccountCount, 4);
  // The padding added on writing stays after loading: the reader drops blanks in front of a text,
  // not those behind it.
  EXPECT_EQ(loaded->Accounts[1].number, "40-11-22 1          ");
  EXPECT_EQ(loaded->Accounts[3].code, "A*");
  EXPECT_EQ(loaded->Accounts[2].maxLimit, 1234567.89);
  EXPECT_EQ(loaded->Accounts[2].minLimit, -12);
  EXPECT_EQ(loaded->Accounts[2].openingBalance, 0.5);
  EXPECT_EQ(loaded->Accounts[2].balance, -1);
  EXPECT_EQ(loaded->Accounts[2].maxLimitOn, 1);
  EXPECT_EQ(loaded->entryCount[4], 400);
  EXPECT_EQ(loaded->memo[4][8], "Last");
  EXPECT_EQ(loaded->RegularCount, 3);
  EXPECT_EQ(loaded->Regulars[1].description, "Birthday");
  EXPECT_EQ(loaded->Regulars[2].typeCode, "RENT");
  // This was slot 2 in the sample. The loader fills slots in file order and sets the order table
  // to 1, 2, 3, so what is shown stays the same though the slots have changed.
  EXPECT_EQ(loaded->Regulars[3].toAccount, "SV");
  EXPECT_EQ(loaded->RegularOrder[1], 1);
  EXPECT_EQ(loaded->TypeCount, 5);
  EXPECT_EQ(loaded->Types[5].code, "TRAN");
  EXPECT_EQ(loaded->BudgetCount, 2);
  EXPECT_EQ(loaded->Budget[1].typeCode, "RENT");
  EXPECT_EQ(loaded->Budget[2].amounts[12], -112);
  EXPECT_EQ(loaded->BudgetOrder[1], 1);
  // Written again from the loaded tables, the file is the same byte for byte.
  EXPECT_EQ(AccountsFileText(*loaded, "150689"), bytes);
}

// A full budget shown in an order other than its slots: written in display order, read back
// into slots 1 to 60 with the identity order, and written again byte for byte.
TEST(LoadAccountsFile, SixtyBudgetLinesRoundTripInDisplayOrder) {
  auto data = std::make_unique<DataSet>();
  data->YearStartMonth = 4;
  data->BudgetCount = kMaxBudgetLines;
  for (int slot = 1; slot <= kMaxBudgetLines; ++slot) {
    BudgetLine& line = data->Budget[slot];
    line.typeCode = "T" + std::to_string(slot);
    line.accountCode = slot % 3 ? "**" : "HO";
    for (int month = 1; month <= kBudgetMonths; ++month) line.amounts[month] = slot * 100 + month;
    // Slot 1 gives 8, slot 2 gives 15 and slot 60 gives 1. Each slot from 1 to 60 turns up exactly
    // once, so no budget line is written twice or left out.
    data->BudgetOrder[slot] = (slot * 7) % kMaxBudgetLines + 1;  // 7 and 60 share no factor
  }
  std::string bytes = AccountsFileText(*data, "");
  std::vector<std::string> lines = Lines(bytes);
  ASSERT_EQ(lines.size(), 5u + 1 + 1 + 1 + 14 * kMaxBudgetLines);
  EXPECT_EQ(lines[7], " 60 ");
  EXPECT_EQ(lines[8], "T" + std::to_string(data->BudgetOrder[1]));
  auto loaded = std::make_unique<DataSet>();
  ASSERT_EQ(LoadAccountsFile(bytes, *loaded, LoadMode::Open), LoadStatus::Loaded);
  ASSERT_EQ(loaded->BudgetCount, kMaxBudgetLines);
  for (int p = 1; p <= kMaxBudgetLines; ++p) {
    const BudgetLine& shown = data->Budget[data->BudgetOrder[p]];
    EXPECT_EQ(loaded->BudgetOrder[p], p);
    EXPECT_EQ(loaded->Budget[p].typeCode, shown.typeCode);
    EXPECT_EQ(loaded->Budget[p].accountCode, shown.accountCode);
    EXPECT_EQ(loaded->Budget[p].amounts, shown.amounts);
  }
  EXPECT_EQ(AccountsFileText(*loaded, ""), bytes);
}

// Every amount the forms can enter (seven digits, two decimals) comes back as the same double.
TEST(LoadAccountsFile, AmountsWithTwoDecimalsComeBackExactly) {
  DataSet data;
  data.YearStartMonth = 1;
  data.BudgetCount = kMaxBudgetLines;
  std::uint64_t seed = 12345;
  for (int round = 0; round < 50; ++round) {
    for (int line = 1; line <= kMaxBudgetLines; ++line) {
      for (int month = 1; month <= kBudgetMonths; ++month) {
        // The unsigned product wraps round, which is well defined, and the fixed seed gives the
        // same amounts on every run.
        seed = seed * 6364136223846793005u + 1442695040888963407u;
        // After the shift 44 bits are left, so the signed value cannot be negative. The remainder
        // is at most 999999999 cents, that is 9999999.99.
        long long cents = static_cast<long long>(seed >> 20) % 1000000000LL;
        data.Budget[line].amounts[month] = (month % 2 ? -1 : 1) * static_cast<double>(cents) / 100;
      }
    }
    auto loaded = std::make_unique<DataSet>();
    ASSERT_EQ(LoadAccountsFile(AccountsFileText(data, ""), *loaded, LoadMode::Open),
              LoadStatus::Loaded);
    // The slots can be compared directly because the order table was left as a new DataSet has it,
    // each place showing its own slot. The sample would need its display order followed here.
    for (int line = 1; line <= kMaxBudgetLines; ++line)
      ASSERT_EQ(loaded->Budget[line].amounts, data.Budget[line].amounts);
  }
}

TEST(LoadAccountsFile, DropsLeadingBlanksOfTextsAndFitsAccountTexts) {
  auto data = SampleDataSet();
  std::vector<std::string> lines = Lines(AccountsFileText(*data, "150689"));
  lines[5] = "  12345678901234567890123";  // number: leading blanks go, then cut to 20
  lines[7] = "H";                          // code: padded to 2
  lines[15] = "   indented memo";
  lines[82] = " ";  // a blank reconciled mark comes back empty
  DataSet loaded;
  ASSERT_EQ(LoadAccountsFile(Joined(lines), loaded, LoadMode::Open), LoadStatus::Loaded);
  EXPECT_EQ(loaded.Accounts[1].number, "12345678901234567890");
  EXPECT_EQ(loaded.Accounts[1].code, "H ");
  EXPECT_EQ(loaded.memo[1][1], "indented memo");
  EXPECT_EQ(loaded.Regulars[1].reconciledMark, "");
}

// Blanks in front are skipped and reading stops at the next blank, so "25D-1 junk" is 25 times a
// tenth, 2.5, with D taken as an exponent like E. What stands before that blank must be a number
// as a whole: the damaged file test below has " 12abc " refused.
TEST(LoadAccountsFile, ReadsNumbersUpToTheFirstBlank) {
  struct Case {
    const char* line;
    double value;
  } cases[] = {{" 4 ", 4},    {"-12 ", -12},   {" .25 ", 0.25},
               {"-.5", -0.5}, {"1.5E3", 1500}, {"25D-1 junk", 2.5},
               {"  7 8", 7},  {"+3", 3},       {" 1234567.89 ", 1234567.89},
               {"2.e1", 20}};
  for (auto c : cases) {
    DataSet data;
    data.YearStartMonth = 1;
    data.BudgetCount = 1;
    std::vector<std::string> lines = Lines(AccountsFileText(data, ""));
    lines[10] = c.line;
    DataSet loaded;
    ASSERT_EQ(LoadAccountsFile(Joined(lines), loaded, LoadMode::Open), LoadStatus::Loaded)
        << c.line;
    EXPECT_DOUBLE_EQ(loaded.Budget[1].amounts[1], c.value) << c.line;
  }
}

// Hand-edited amounts that the file's format writes as zero: the first save writes " 0 ",
// and loading and saving that again changes nothing.
TEST(LoadAccountsFile, ATinyAmountIsWrittenAsTheSameZeroEveryTime) {
  // These load as amounts that are zero or nearly so. If the sign or the tiny value reached the
  // saved text, a file could differ from one save to the next with nothing edited.
  for (const char* amount : {"-2.45748045e-43", "-4.9E-324", "-0", "-1D-40", "2E-31",
                             "-.0000000000000000000000000000004"}) {
    std::vector<std::string> lines = Lines(AccountsFileText(*SampleDataSet(), "150689"));
    lines[86] = amount;  // the first regular transaction's amount
    auto loaded = std::make_unique<DataSet>();
    ASSERT_EQ(LoadAccountsFile(Joined(lines), *loaded, LoadMode::Open), LoadStatus::Loaded)
        << amount;
    std::string saved = AccountsFileText(*loaded, "150689");
    EXPECT_EQ(Lines(saved)[86], " 0 ") << amount;
    auto again = std::make_unique<DataSet>();
    ASSERT_EQ(LoadAccountsFile(saved, *again, LoadMode::Open), LoadStatus::Loaded) << amount;
    EXPECT_EQ(AccountsFileText(*again, "150689"), saved) << amount;
  }
}

// The bytes are compared with the CR LF original, so the loader accepts both line ends while the
// writer turns the file back to CR LF.
TEST(LoadAccountsFile, AcceptsAFileWithBareLineFeeds) {
  auto data = SampleDataSet();
  std::string bytes = AccountsFileText(*data, "150689");
  std::string bare;
  for (char c : bytes)
    if (c != '\r') bare += c;
  DataSet loaded;
  ASSERT_EQ(LoadAccountsFile(bare, loaded, LoadMode::Open), LoadStatus::Loaded);
  EXPECT_EQ(AccountsFileText(loaded, "150689"), bytes);
}

// The template's year stays: Create New File starts the new one after it.
TEST(LoadAccountsFile, TemplateCarriesBalancesForwardAndKeepsItsYear) {
  // The closing balance of 250 becomes the new opening balance and the entry counts go to 0, while
  // memos, regulars, types and budget are kept. The target starts with January 1990 so that the
  // check for April 1989 shows that the file's year has replaced it.
  auto source = SampleDataSet();
  source->Accounts[1].openingBalance = 100;
  source->Accounts[1].balance = 250;
  std::string bytes = AccountsFileText(*source, "150689");
  DataSet data;
  data.YearStartMonth = 1;
  data.YearStartYear = 90;
  data.Year = DeriveFinancialYear(1, 90);
  ASSERT_EQ(LoadAccountsFile(bytes, data, LoadMode::Template), LoadStatus::Loaded);
  EXPECT_EQ(data.Accounts[1].openingBalance, 250);
  EXPECT_EQ(data.Accounts[1].balance, 250);
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(data.entryCount[slot], 0);
  EXPECT_EQ(data.YearStartMonth, 4);
  EXPECT_EQ(data.YearStartYear, 89);
  EXPECT_EQ(data.Year.FinancialYearEndMonth, 3);
  EXPECT_EQ(data.Year.FinancialYearEndYear, 90);
  EXPECT_EQ(data.FilePassword, "Ab1~");
  EXPECT_EQ(data.LastUpdateDate, "150689");
  EXPECT_EQ(data.memo[2][1], "First memo line");
  EXPECT_EQ(data.RegularCount, 3);
  EXPECT_EQ(data.TypeCount, 5);
  EXPECT_EQ(data.BudgetCount, 2);
}

// The second file has all counts at 0, so it says nothing about any slot. The old texts can vanish
// only if the loader clears the slots beyond the new counts as well.
TEST(LoadAccountsFile, ReplacesEverythingAPreviousSetLeft) {
  auto big = SampleDataSet();
  DataSet data;
  ASSERT_EQ(LoadAccountsFile(AccountsFileText(*big, "150689"), data, LoadMode::Open),
            LoadStatus::Loaded);
  DataSet empty;
  empty.YearStartMonth = 1;
  ASSERT_EQ(LoadAccountsFile(AccountsFileText(empty, "010190"), data, LoadMode::Open),
            LoadStatus::Loaded);
  EXPECT_EQ(data.AccountCount, 0);
  EXPECT_EQ(data.Accounts[1].code, "");
  EXPECT_EQ(data.Regulars[1].typeCode, "");
  EXPECT_EQ(data.Types[1].code, "");
  EXPECT_EQ(data.FilePassword, "");
}

// Each way a file can be damaged; the data set it would have replaced must stay whole.
TEST(LoadAccountsFile, RefusesDamagedFilesAndChangesNothing) {
  auto sample = SampleDataSet();
  // Every case edits its own copy of these lines, so the damage never adds up. Edits such as entry
  // count 501 or start month 13 leave the number of lines as it was, and only a check of the value
  // itself can refuse them.
  const std::vector<std::string> good = Lines(AccountsFileText(*sample, "150689"));
  using Edit = std::function<void(std::vector<std::string>&)>;
  struct Case {
    const char* what;
    Edit edit;
  } cases[] = {
      {"ends early", [](auto& l) { l.resize(144); }},
      {"ends inside the accounts", [](auto& l) { l.resize(40); }},
      {"empty file", [](auto& l) { l.clear(); }},
      {"eleven accounts", [](auto& l) { l[3] = " 11 "; }},
      {"negative account count", [](auto& l) { l[3] = "-1 "; }},
      {"fifty-one regulars", [](auto& l) { l[77] = " 51 "; }},
      {"sixty-one types", [](auto& l) { l[105] = " 61 "; }},
      {"sixty-one budget lines", [](auto& l) { l[116] = " 61 "; }},
      {"entry count 501", [](auto& l) { l[14] = " 501 "; }},
      {"entry count -1", [](auto& l) { l[14] = "-1 "; }},
      {"year start month 0", [](auto& l) { l[1] = " 0 "; }},
      {"year start month 13", [](auto& l) { l[1] = " 13 "; }},
      {"year of four digits", [](auto& l) { l[2] = " 1989 "; }},
      {"last update 30 February", [](auto& l) { l[4] = "300289"; }},
      {"last update not digits", [](auto& l) { l[4] = "15JUN9"; }},
      {"start date month 13", [](auto& l) { l[78] = "011389"; }},
      {"expiry date empty", [](auto& l) { l[79] = ""; }},
      {"count not a number", [](auto& l) { l[3] = "four"; }},
      {"amount not a number", [](auto& l) { l[8] = " 12abc "; }},
      {"count with decimals", [](auto& l) { l[116] = " 1.5 "; }},
      {"a line more than the counts say", [](auto& l) { l.push_back("FOOD"); }},
  };
  for (const auto& c : cases) {
    std::vector<std::string> lines = good;
    c.edit(lines);
    auto data = SampleDataSet();
    // The written text stands for the whole data set: if a refused load had already stored some of
    // its lines, the bytes written afterwards would differ.
    std::string before = AccountsFileText(*data, "150689");
    EXPECT_EQ(LoadAccountsFile(Joined(lines), *data, LoadMode::Open), LoadStatus::Damaged)
        << c.what;
    EXPECT_EQ(AccountsFileText(*data, "150689"), before) << c.what;
    EXPECT_EQ(LoadAccountsFile(Joined(lines), *data, LoadMode::Template), LoadStatus::Damaged)
        << c.what;
  }
}

// Lines after the last budget line pass only when they are blank; an extra "FOOD" is refused
// above. The last update date may be empty, unlike the expiry date of a regular transaction.
TEST(LoadAccountsFile, AllowsAnEmptyDateLineAndTrailingBlankLines) {
  DataSet data;
  data.YearStartMonth = 1;
  std::string bytes = AccountsFileText(data, "") + "\r\n  \r\n";
  DataSet loaded;
  ASSERT_EQ(LoadAccountsFile(bytes, loaded, LoadMode::Open), LoadStatus::Loaded);
  EXPECT_EQ(loaded.LastUpdateDate, "");
}

TEST(ScrambleText, ReversesAndShiftsIntoSafeSingleBytes) {
  EXPECT_EQ(ScrambleText(""), "");
  std::string scrambled = ScrambleText("Ab1~");
  EXPECT_EQ(scrambled.size(), 4u);
  EXPECT_NE(scrambled, "Ab1~");
  // The last character comes first and each is moved up by 10, so "Ab1~" starts with '~' + 10 and
  // ends with 'A' + 10.
  EXPECT_EQ(static_cast<unsigned char>(scrambled[0]), '~' + 10);
  EXPECT_EQ(scrambled[3], 'A' + 10);
  for (int code = 32; code <= 126; ++code) {
    // A quote is code 34 and would become 44, a comma, which the check below forbids.
    if (code == ',' || code == '"') continue;  // never typeable
    std::string one(1, static_cast<char>(code));
    unsigned char out = static_cast<unsigned char>(ScrambleText(one)[0]);
    EXPECT_TRUE(out != ',' && out != '"' && out > ' ' && out != '\r' && out != '\n') << code;
    EXPECT_EQ(UnscrambleText(ScrambleText(one)), one) << code;
  }
}

// Loading drops blanks in front of a text, so a password such as "x  " would lose two characters
// once reversed. Shifted by 10, its blanks are written as "**" and survive. StoredPassword must
// give the same answer from the bytes without loading the data set.
TEST(ScrambleText, PasswordsSurviveTheFirstLine) {
  for (std::string password : {"", "a", " x", "x  ", "ZZZZ", "~!@#", "  ", "1;2:"}) {
    DataSet data;
    data.YearStartMonth = 1;
    data.FilePassword = password;
    std::string bytes = AccountsFileText(data, "");
    EXPECT_EQ(StoredPassword(bytes), password);
    DataSet loaded;
    ASSERT_EQ(LoadAccountsFile(bytes, loaded, LoadMode::Open), LoadStatus::Loaded);
    EXPECT_EQ(loaded.FilePassword, password);
  }
}

// Dates are texts of day, month and two-digit year. One is stored in the data set, the other is
// the working date passed in at the save.
struct DateLineCase {
  int startMonth, startYear;
  const char* lastUpdate;
  const char* working;
  const char* expected;
};

// The later of the two dates is taken and then held between the day before the financial year and
// its last day. For April 1989 the bounds are 310389 and 310390, so a working date of 010790 gives
// 310390. Two-digit years cannot be compared as plain numbers, since 99 has to come before 00.
TEST(SavedUpdateDate, KeepsTheLaterDateInsideTheFinancialYear) {
  DateLineCase cases[] = {
      {4, 89, "150689", "200689", "200689"},  // working date later
      {4, 89, "200689", "150689", "200689"},  // posted date later
      {4, 89, "", "200689", "200689"},        // no date yet
      {4, 89, "010189", "020289", "310389"},  // both before the year: the day before it
      {4, 89, "", "010189", "310389"},
      {4, 89, "150689", "010790", "310390"},  // working date after the year: its last day
      {1, 90, "", "011289", "311289"},        // January start: 31 December before
      {1, 90, "", "010391", "311290"},
      {3, 92, "", "010192", "290292"},  // the day before March in a leap year
      {3, 91, "", "010191", "280291"},
      {3, 99, "", "010199", "280299"},       // across 1999/2000
      {3, 99, "", "150300", "290200"},       // 2000 is a leap year
      {1, 0, "151299", "010100", "010100"},  // 99 is before 00
      {1, 0, "", "150699", "311299"},
      {12, 99, "", "150101", "301100"},
      {12, 99, "", "150600", "150600"},
  };
  for (const auto& c : cases) {
    DataSet data;
    data.YearStartMonth = c.startMonth;
    data.YearStartYear = c.startYear;
    data.Year = DeriveFinancialYear(c.startMonth, c.startYear);
    data.LastUpdateDate = c.lastUpdate;
    EXPECT_EQ(SavedUpdateDate(data, c.working), c.expected)
        << c.startMonth << "/" << c.startYear << " " << c.lastUpdate << " " << c.working;
  }
}

TEST(AccountsFileOnDisk, WritesAndReadsARealFile) {
  test::Session session;
  // The temporary pointer owns the sample until the end of this statement, long enough for its
  // contents to be moved out.
  session.program.data = std::move(*SampleDataSet());
  std::string path = (session.dir() / "HOME.CW").string();
  ASSERT_TRUE(WriteAccountsFile(session.program, path, "150689"));
  std::string bytes;
  ASSERT_TRUE(ReadAccountsFile(session.program, path, bytes));
  EXPECT_EQ(bytes, session.ReadFile("HOME.CW"));
  EXPECT_EQ(bytes, AccountsFileText(session.program.data, "150689"));
  DataSet loaded;
  EXPECT_EQ(LoadAccountsFile(bytes, loaded, LoadMode::Open), LoadStatus::Loaded);
}

TEST(ResetDataSet, ReturnsEverythingToTheStartUpState) {
  test::Session session;
  Program& program = session.program;
  program.data = std::move(*SampleDataSet());
  program.data.fullWarningGiven[2] = true;
  program.FileOpen = 1;
  program.CurrentFileName = "HOME";
  program.DataPath = "DATA/";
  ResetDataSet(program);
  const DataSet& data = program.data;
  // The open file's name and flag are cleared with the data, but the data path is a setting of the
  // program and must outlive the reset.
  EXPECT_EQ(program.FileOpen, 0);
  EXPECT_EQ(program.CurrentFileName, "");
  EXPECT_EQ(program.DataPath, "DATA/");
  EXPECT_EQ(data.AccountCount + data.RegularCount + data.TypeCount + data.BudgetCount, 0);
  EXPECT_EQ(data.Accounts[1].code, "");
  EXPECT_EQ(data.Accounts[1].balance, 0);
  EXPECT_EQ(data.entryCount[4], 0);
  EXPECT_EQ(data.memo[1][1], "");
  EXPECT_EQ(data.Regulars[1].description, "");
  EXPECT_EQ(data.Budget[1].amounts[1], 0);
  // The sample had 3 here, and 1 in the second place of the budget order. A reset must put each
  // place back to its own slot and not to 0, as slots start at 1.
  EXPECT_EQ(data.RegularOrder[1], 1);
  EXPECT_EQ(data.BudgetOrder[2], 2);
  EXPECT_EQ(data.FilePassword + data.LastUpdateDate, "");
  EXPECT_EQ(data.YearStartMonth + data.YearStartYear + data.Year.FinancialYearEndMonth, 0);
  EXPECT_FALSE(data.fullWarningGiven[2]);
}

TEST(AccountsFileOnDisk, AMissingFileIsReportedAndCanBeIgnored) {
  test::Session session;
  std::string bytes;
  // The key has to be queued before the call, because the read reports the missing file and takes
  // its answer from the keyboard. One beep and no keys left show that it asked once and used the
  // "i"; the result is still false.
  session.Type("i");
  EXPECT_FALSE(ReadAccountsFile(session.program, (session.dir() / "NONE.CW").string(), bytes));
  EXPECT_EQ(session.Beeps(), 1);
  EXPECT_EQ(session.KeysLeft(), 0u);
}

}  // namespace
}  // namespace cw
