/*
 * Checks the calendar functions on day-month-year keys with two-digit years: validity, sort order,
 * stepping by days and months, and the bounds of a financial year. The functions are called
 * directly, without a console or session. Many cases sit at the turn of the century or the end of
 * February, since there the two-digit year wraps from 99 to 0 and a month's length depends on the
 * year.
 */
#include "calendar/dates.h"

#include <gtest/gtest.h>

namespace cw {
namespace {

TEST(YearWindow, TwoDigitYearsSpan1980To2079) {
  EXPECT_EQ(FullYear(80), 1980);
  EXPECT_EQ(FullYear(99), 1999);
  EXPECT_EQ(FullYear(0), 2000);
  EXPECT_EQ(FullYear(26), 2026);
  EXPECT_EQ(FullYear(79), 2079);
  // Year 0 stands for 2000, which is a leap year because it divides by 400.
  for (int yy : {80, 84, 88, 92, 96, 0, 4, 24, 28}) EXPECT_TRUE(IsLeapYear(yy)) << yy;
  for (int yy : {81, 89, 99, 1, 25, 26}) EXPECT_FALSE(IsLeapYear(yy)) << yy;
}

TEST(MonthTable, NamesAndLengths) {
  EXPECT_EQ(MonthName(1), "January");
  EXPECT_EQ(MonthName(9), "September");
  // Month 13 stands for the whole year and has no length of its own; without a year, February
  // counts 28 days.
  EXPECT_EQ(MonthName(13), "All Months");
  EXPECT_EQ(MonthDays(0), 0);
  EXPECT_EQ(MonthDays(2), 28);
  EXPECT_EQ(MonthDays(13), 0);
  EXPECT_EQ(MonthDays(2, 88), 29);
  EXPECT_EQ(MonthDays(2, 0), 29);
  EXPECT_EQ(MonthDays(2, 89), 28);
  EXPECT_EQ(MonthDays(4, 88), 30);
}

// Compared as plain text, 010100 would come before 311299; with the full year in front, 20000101
// rightly follows 19991231.
TEST(SortKeys, CarryTheCenturySoOrderHoldsAcross2000) {
  EXPECT_EQ(BuildDateSortKey(5, 3, 88), "19880305");
  EXPECT_EQ(SortKeyOf("311299"), "19991231");
  EXPECT_EQ(SortKeyOf("010100"), "20000101");
  EXPECT_TRUE(DateBefore("311299", "010100"));
  EXPECT_FALSE(DateBefore("010100", "311299"));
  EXPECT_TRUE(DateBefore("010188", "020188"));
  EXPECT_EQ(DateKeyOfSortKey("20261222"), "221226");
  // September 1999 must precede January 2000 although both its month and its two-digit year are
  // larger.
  EXPECT_LT(MonthKeyOf("150999"), MonthKeyOf("010100"));
}

TEST(SortNumbers, OrderAsTheSortKeysDoAndDatesAreWrittenBack) {
  const char* dates[] = {"010180", "290288", "311299", "010100", "290200", "311279"};
  for (const char* a : dates) {
    // Each date is also paired with itself, so equal dates must not count as one before the other.
    for (const char* b : dates)
      EXPECT_EQ(SortNumberOf(a) < SortNumberOf(b), SortKeyOf(a) < SortKeyOf(b)) << a << " " << b;
    EXPECT_EQ(std::to_string(SortNumberOf(a)), SortKeyOf(a));
    // Exactly six characters with no room for a terminator, so the string below is built with an
    // explicit length.
    char out[6];
    PutDateKey(DayOf(a), MonthOf(a), YearOf(a), out);
    EXPECT_EQ(std::string(out, 6), a);
  }
  EXPECT_EQ(SortKeyOf(""), "1999-1-1");  // an unreadable date keeps its place in a sort
}

TEST(DateKeys, ValidityAndDayStepping) {
  struct Case {
    const char* date;
    bool valid;
  } cases[] = {{"290288", true},  {"290289", false}, {"310488", false}, {"000188", false},
               {"011388", false}, {"010100", true},  {"290200", true},  {"2902", false},
               {"ab0188", false}, {"311226", true}};
  // The refused dates include day 0, month 13, 31 April, a text that is too short and one with
  // letters.
  for (auto c : cases) EXPECT_EQ(IsValidDateKey(c.date), c.valid) << c.date;
  EXPECT_EQ(NextDay("311299"), "010100");
  // 28 February leads to the 29th in 88 but straight to 1 March in 89.
  EXPECT_EQ(NextDay("280288"), "290288");
  EXPECT_EQ(NextDay("280289"), "010389");
  EXPECT_EQ(PreviousDay("010100"), "311299");
  EXPECT_EQ(PreviousDay("010388"), "290288");
}

TEST(StepMonth, WrapsMonthsAndYears) {
  struct Case {
    int month, year, by, wantMonth, wantYear;
  } cases[] = {{12, 99, 1, 1, 0},    {1, 0, -1, 12, 99}, {3, 88, 12, 3, 89},
               {6, 90, -18, 12, 88}, {11, 99, 3, 2, 0},  {1, 80, 0, 1, 80}};
  for (auto c : cases) {
    // StepMonth changes its arguments in place, so copies are passed and the case stays intact for
    // the messages. Eighteen months back from June 90 is December 88.
    int month = c.month, year = c.year;
    StepMonth(month, year, c.by);
    EXPECT_EQ(month, c.wantMonth) << c.month << "/" << c.year << " by " << c.by;
    EXPECT_EQ(year, c.wantYear) << c.month << "/" << c.year << " by " << c.by;
  }
}

TEST(StepDays, CarriesOverMonthEndsAndYears) {
  struct Case {
    int day, month, year, by, wantDay, wantMonth, wantYear;
  } cases[] = {{28, 2, 88, 1, 29, 2, 88}, {28, 2, 89, 1, 1, 3, 89},  {25, 12, 99, 14, 8, 1, 0},
               {31, 1, 26, 0, 31, 1, 26}, {20, 1, 26, 14, 3, 2, 26}, {17, 2, 0, 14, 2, 3, 0}};
  for (auto c : cases) {
    int day = c.day, month = c.month, year = c.year;
    StepDays(day, month, year, c.by);
    // From 25 December 99, fourteen days use up the 6 left in the month and end on 8 January 0;
    // from 17 February 0 they use up 12, because of the leap day, and end on 2 March.
    EXPECT_EQ(MakeDateKey(day, month, year), MakeDateKey(c.wantDay, c.wantMonth, c.wantYear))
        << c.day << "/" << c.month << "/" << c.year << " by " << c.by;
  }
}

TEST(FinancialYear, EndsTwelveMonthsOnAndNumbersItsMonths) {
  struct Case {
    int startMonth, startYear, endMonth, endYear;
  } cases[] = {{1, 90, 12, 90}, {4, 90, 3, 91}, {2, 88, 1, 89}, {12, 99, 11, 0}, {3, 99, 2, 0}};
  // A year starting in January ends in the same year; any other start ends in the month before it,
  // one year on, so December 99 leads to November 0.
  for (auto c : cases) {
    FinancialYear year = DeriveFinancialYear(c.startMonth, c.startYear);
    EXPECT_EQ(year.FinancialYearStartMonth, c.startMonth);
    EXPECT_EQ(year.FinancialYearStartYear, c.startYear);
    EXPECT_EQ(year.FinancialYearEndMonth, c.endMonth) << c.startMonth;
    EXPECT_EQ(year.FinancialYearEndYear, c.endYear) << c.startMonth;
  }
  EXPECT_EQ(FinancialMonth(4, 1), 4);
  EXPECT_EQ(FinancialMonth(4, 9), 12);
  // The second argument is a place in the financial year and the result a calendar month: the
  // tenth month from April is 4 + 10 - 1 = 13, less 12, January.
  EXPECT_EQ(FinancialMonth(4, 10), 1);
  EXPECT_EQ(FinancialMonth(4, 12), 3);
  EXPECT_EQ(FinancialMonth(1, 12), 12);

  FinancialYear april88 = DeriveFinancialYear(4, 88);
  EXPECT_TRUE(InFinancialYear(april88, "010488"));
  EXPECT_TRUE(InFinancialYear(april88, "310389"));
  EXPECT_FALSE(InFinancialYear(april88, "310388"));
  EXPECT_FALSE(InFinancialYear(april88, "010489"));
  // July 99 to June 2000, so January 2000 lies inside and July 2000 just outside.
  FinancialYear acrossCentury = DeriveFinancialYear(7, 99);
  EXPECT_TRUE(InFinancialYear(acrossCentury, "150100"));
  EXPECT_FALSE(InFinancialYear(acrossCentury, "150700"));
}

// Years starting in March put both results at the end of February: from March 88 the last day is
// 28 February 89, while the day before the start is 29 February 88.
TEST(FinancialYear, LastDayAndTheDayBefore) {
  struct Case {
    int startMonth, startYear;
    const char* lastDay;
    const char* dayBefore;
  } cases[] = {
      {3, 89, "280290", "280289"}, {3, 88, "280289", "290288"}, {3, 95, "290296", "280295"},
      {1, 90, "311290", "311289"}, {1, 0, "311200", "311299"},  {7, 99, "300600", "300699"},
  };
  for (const auto& c : cases) {
    FinancialYear year = DeriveFinancialYear(c.startMonth, c.startYear);
    EXPECT_EQ(FinancialYearLastDay(year), c.lastDay) << c.startMonth << "/" << c.startYear;
    EXPECT_EQ(DayBeforeFinancialYear(year), c.dayBefore) << c.startMonth << "/" << c.startYear;
  }
}

}  // namespace
}  // namespace cw
