// The domain's values: dates as the files hold them, amounts with their two roundings side by
// side, codes by the one case rule.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "model/amount.h"
#include "model/books.h"
#include "model/code.h"
#include "model/date.h"

namespace cw::test {
namespace {

TEST(Date, HoldsWhatTheFilesHoldAndReadsItOnce) {
  struct Case {
    const char* text;
    bool blank, valid;
    const char* key;
  } cases[] = {{"150390", false, true, "150390"},   {"", true, false, ""},
               {"310226", false, false, "310226"},   // 31 February: kept, no day
               {"29022", false, false, "29022"},     // cut short
               {"1503901", false, false, "150390"},  // a field holds six
               {"AB0390", false, false, "AB0390"}};
  for (const Case& c : cases) {
    Date date(c.text);
    EXPECT_EQ(date.Blank(), c.blank) << c.text;
    EXPECT_EQ(date.Valid(), c.valid) << c.text;
    EXPECT_EQ(date.Key(), c.key) << c.text;
    EXPECT_EQ(date.SortNumber(), SortNumberOf(c.text)) << c.text;  // calendar's reading
  }
  EXPECT_EQ(Date().Key(), "");
  EXPECT_EQ(Date("150390").Text(), "15/03/90");
  EXPECT_EQ(Date().Text(), "");
  std::string iso;
  Date("150390").AppendIso(iso);
  EXPECT_EQ(iso, "1990-03-15");
}

TEST(Date, ComparesInDateOrderAcrossTheCenturyWindow) {
  EXPECT_LT(Date("311299"), Date("010100"));  // 1999 before 2000
  EXPECT_LT(Date("010180"), Date("311279"));  // 1980 before 2079
  EXPECT_LT(Date("280226"), Date("010326"));
  EXPECT_EQ(Date("150390"), Date("150390"));
  EXPECT_EQ(Date::Of(5, 3, 88).Key(), "050388");
}

TEST(Date, CountsDaysByTheCalendar) {
  struct Case {
    const char* from;
    const char* to;
    int days;
  } cases[] = {{"311299", "010100", 1},  {"280200", "010300", 2},  // 2000 is a leap year
               {"280201", "010301", 1},  {"010126", "311226", 364},
               {"081226", "011226", -7}, {"010180", "010181", 366}};
  for (const Case& c : cases)
    EXPECT_EQ(DaysBetween(Date(c.from), Date(c.to)), c.days) << c.from << " " << c.to;
  EXPECT_EQ(Date("010180").DayNumber(), 3652);  // from 1 January 1970
  for (const char* text : {"010180", "290296", "311299", "010100", "311279"})
    EXPECT_EQ(Date::OfDayNumber(Date(text).DayNumber()).Key(), text);
}

TEST(Amount, KeepsTheStoredDoubleExactly) {
  for (double stored : {0.1, -12.345, 1e300, -0.0}) {
    EXPECT_EQ(Amount(stored).Stored(), stored);
    EXPECT_EQ(std::signbit(Amount(stored).Stored()), std::signbit(stored));
  }
  EXPECT_TRUE(std::isnan(Amount(std::numeric_limits<double>::quiet_NaN()).Stored()));
}

// Both of today's roundings, side by side: the pence round the binary double, the masks the
// 15-digit decimal, so where a double lies just below a half penny they differ.
TEST(Amount, PenceRoundTheDoubleAndTheMasksRoundTheDecimal) {
  struct Case {
    double stored;
    long long pence;
    const char* shown;
  } cases[] = {{1.005, 100, "    1.01"},   {1.015, 101, "    1.02"}, {0.285, 28, "    0.29"},
               {-1.005, -100, "   -1.01"}, {2.675, 268, "    2.68"}, {12.345, 1235, "   12.35"},
               {0.125, 13, "    0.13"},    {-2.5, -250, "   -2.50"}, {0.004, 0, "    0.00"},
               {1500, 150000, " 1500.00"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Amount(c.stored).Pence(), c.pence) << c.stored;
    EXPECT_EQ(Amount(c.stored).Shown(5), c.shown) << c.stored;
  }
  EXPECT_EQ(Amount(123456.5).Shown(5), "%123456.50");
  EXPECT_TRUE(Amount(10.001).SamePence(Amount(9.999)));
  EXPECT_FALSE(Amount(10.005).SamePence(Amount(10)));
}

TEST(Amount, WholePenceDebitsAndExactText) {
  EXPECT_EQ(Amount(1.005).ToWholePence().Stored(), 1);
  EXPECT_EQ(Amount(-9.999).ToWholePence().Stored(), -10);
  EXPECT_EQ(Amount(4.5).ToWholePence().Stored(), 4.5);
  EXPECT_TRUE(Amount(-0.005).DebitToThePenny());
  EXPECT_FALSE(Amount(-0.004).DebitToThePenny());
  EXPECT_FALSE(Amount(std::numeric_limits<double>::quiet_NaN()).DebitToThePenny());
  EXPECT_EQ(Amount(12.345).Exact(), "12.345");
  EXPECT_EQ(Amount(1.5).Exact(), "1.50");
  EXPECT_EQ(Amount(-0.3).Exact(), "-0.30");
  std::string out = "at ";
  Amount(7).AppendExact(out);
  EXPECT_EQ(out, "at 7.00");
}

TEST(Code, ComparesByTheOneCaseRule) {
  EXPECT_EQ(Code("food"), Code("FOOD"));
  EXPECT_EQ(Code("caf\x82"), Code("CAF\x90"));  // é and É in the code page
  EXPECT_NE(Code("\x83"), Code("A"));           // â has no capital of its own
  EXPECT_NE(Code("FOO"), Code("FOOD"));
  EXPECT_EQ(Code("tran"), "TRAN");
  EXPECT_LT(Code("bank"), Code("CASH"));
  EXPECT_LT(Code("FOOD"), Code("FOODS"));
  EXPECT_EQ(Code("caf\x82").Text(), "caf\x82");  // kept as given
  EXPECT_EQ(Code("caf\x82").Upper(), "CAF\x90");
  EXPECT_TRUE(Code().Empty());
}

TEST(BookEntry, TakesAnEntrysTextsAndMarkAsTheLedgerHoldsThem) {
  BookEntry entry(LedgerEntryView{"150390", "FOOD", "*", "Groceries", -12.5}, 7);
  EXPECT_EQ(entry.record, 7);
  EXPECT_EQ(entry.date, Date("150390"));
  EXPECT_EQ(entry.type, "FOOD");
  EXPECT_TRUE(entry.reconciled);
  EXPECT_EQ(entry.description.Text(), "Groceries");
  EXPECT_EQ(entry.amount.Stored(), -12.5);
  EXPECT_FALSE(BookEntry(LedgerEntryView{"", "", "", "", 0}).reconciled);
}

}  // namespace
}  // namespace cw::test
