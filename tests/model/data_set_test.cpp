/*
 * Pins down the empty state of a data set and how accounts are looked up in it. One helper fills
 * the tables to capacity and another checks the start-up state, so a new session and a reset one
 * are held to the same rule: blank texts, zero numbers and order arrays that name their own
 * positions. The account lookup is tested apart, on a data set of its own.
 */
#include "model/data_set.h"

#include <gtest/gtest.h>

#include "harness/session.h"

namespace cw::test {
namespace {

// Gives the tables values that differ from the start-up state, so that a field the reset passes
// over shows up in the check. Slots count from 1, and slot 0 is left as it was.
void FillToCapacity(Program& program) {
  DataSet& d = program.data;
  for (int k = 1; k <= kMaxAccounts; ++k) {
    d.Accounts[k] =
        Account{"12-34-56 00001234   ", "Current Account     ", "CA", 500, -100, 12.5, 99.25, 1, 1};
    d.entryCount[k] = kEntriesPerAccount;
    for (int line = 1; line <= kMemoLines; ++line) d.memo[k][line] = std::string(kMemoWidth, 'm');
    d.fullWarningGiven[k] = true;
  }
  for (int k = 1; k <= kMaxTypes; ++k) d.Types[k] = TransactionType{"FOOD", "Groceries"};
  for (int k = 1; k <= kMaxRegulars; ++k) {
    d.Regulars[k] =
        RegularTransaction{"010490", "010491", "TRAN", "M", "*", "Rent", "CA", "SA", -450};
    // Reversed, so slot 1 holds the highest number; an order already equal to its positions would
    // look reset without being so.
    d.RegularOrder[k] = kMaxRegulars + 1 - k;
  }
  for (int k = 1; k <= kMaxBudgetLines; ++k) {
    d.Budget[k].typeCode = "FOOD";
    d.Budget[k].accountCode = "**";
    for (int month = 1; month <= kBudgetMonths; ++month) d.Budget[k].amounts[month] = month;
    d.BudgetOrder[k] = kMaxBudgetLines + 1 - k;
  }
  d.AccountCount = kMaxAccounts;
  d.TypeCount = kMaxTypes;
  d.RegularCount = kMaxRegulars;
  d.BudgetCount = kMaxBudgetLines;
  d.YearStartMonth = 4;
  d.YearStartYear = 90;
  // Derived from the same month and year as the two fields above, so the three agree.
  d.Year = DeriveFinancialYear(4, 90);
  d.LastUpdateDate = "310390";
  d.FilePassword = "ABCD";
  program.FileOpen = 1;
  program.CurrentFileName = "HOME";
  program.DataPath = "/data/";
  program.WorkingDate = "050489";
}

// The loops begin at 0, so the slot the tables do not use must be blank too.
void ExpectStartUpState(const DataSet& d) {
  for (int k = 0; k <= kMaxAccounts; ++k) {
    const Account& a = d.Accounts[k];
    EXPECT_TRUE(a.number.empty() && a.name.empty() && a.code.empty()) << k;
    EXPECT_TRUE(a.maxLimit == 0 && a.minLimit == 0 && a.openingBalance == 0 && a.balance == 0);
    EXPECT_TRUE(a.minLimitOn == 0 && a.maxLimitOn == 0);
    EXPECT_EQ(d.entryCount[k], 0);
    for (const std::string& line : d.memo[k]) EXPECT_TRUE(line.empty());
    EXPECT_FALSE(d.fullWarningGiven[k]);
  }
  for (const TransactionType& t : d.Types) EXPECT_TRUE(t.code.empty() && t.description.empty());
  for (int k = 0; k <= kMaxRegulars; ++k) {
    const RegularTransaction& r = d.Regulars[k];
    for (const std::string* text :
         {&r.startDate, &r.expiryDate, &r.typeCode, &r.frequency, &r.reconciledMark, &r.description,
          &r.fromAccount, &r.toAccount})
      EXPECT_TRUE(text->empty()) << k;
    EXPECT_EQ(r.amount, 0);
    // An order array at rest is not zero: each position holds its own number, slot 0 included.
    EXPECT_EQ(d.RegularOrder[k], k);
  }
  for (int k = 0; k <= kMaxBudgetLines; ++k) {
    const BudgetLine& b = d.Budget[k];
    EXPECT_TRUE(b.typeCode.empty() && b.accountCode.empty()) << k;
    for (double amount : b.amounts) EXPECT_EQ(amount, 0);
    EXPECT_EQ(d.BudgetOrder[k], k);
  }
  EXPECT_EQ(d.AccountCount + d.TypeCount + d.RegularCount + d.BudgetCount, 0);
  EXPECT_EQ(d.YearStartMonth, 0);
  EXPECT_EQ(d.YearStartYear, 0);
  EXPECT_EQ(d.Year.FinancialYearStartMonth, 0);
  EXPECT_EQ(d.Year.FinancialYearStartYear, 0);
  EXPECT_EQ(d.Year.FinancialYearEndMonth, 0);
  EXPECT_EQ(d.Year.FinancialYearEndYear, 0);
  EXPECT_TRUE(d.LastUpdateDate.empty());
  EXPECT_TRUE(d.FilePassword.empty());
}

TEST(DataSet, StartsEmptyWithIdentityOrders) {
  Session s;
  ExpectStartUpState(s.program.data);
}

TEST(ResetDataSet, EmptiesEveryTableFilledToCapacity) {
  Session s;
  FillToCapacity(s.program);
  ResetDataSet(s.program);
  ExpectStartUpState(s.program.data);
  EXPECT_EQ(s.program.FileOpen, 0);
  EXPECT_EQ(s.program.CurrentFileName, "");
  // The reset forgets the open file but keeps the data path and the working date, which the next
  // file opened still needs.
  EXPECT_EQ(s.program.DataPath, "/data/");
  EXPECT_EQ(s.program.WorkingDate, "050489");
}

// Codes as the account form stores them; "\x82" is é, whose upper case is "\x90" (É).
TEST(FindAccount, TheWholeCodeCaseApart) {
  // The result is the account's slot, or 0 for none. The star in A* is an ordinary character: A
  // alone does not find it, and neither C nor CUR finds CU.
  DataSet d;
  d.AccountCount = 3;
  d.Accounts[1].code = "CU";
  d.Accounts[2].code = "A*";
  d.Accounts[3].code = "\x90T";
  const struct {
    const char* code;
    int slot;
  } cases[] = {{"CU", 1}, {"cu", 1}, {"A*", 2},  {"\x82t", 3},
               {"C", 0},  {"A", 0},  {"CUR", 0}, {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(FindAccount(d, c.code), c.slot) << c.code;
  // Slot 3 still holds its code, but lowering the count to 2 puts it out of the search's reach.
  d.AccountCount = 2;
  EXPECT_EQ(FindAccount(d, "\x90T"), 0);  // past the count
}

}  // namespace
}  // namespace cw::test
