// Dates as DDMMYY keys, their year-first sort keys, months and the financial year.
// Two-digit years are read through a window: 80-99 are 1980-1999, 00-79 are 2000-2079.
#pragma once
#include <string>
#include <string_view>

namespace cw {

using DateKey = std::string;      // "DDMMYY"
using DateSortKey = std::string;  // "YYYYMMDD", carrying the century

int FullYear(int twoDigitYear);
bool IsLeapYear(int twoDigitYear);
std::string_view MonthName(int month);  // 1-12, 13 is "All Months"
int MonthDays(int month);               // the table: February 28, entry 0 and 13 are 0
int MonthDays(int month, int twoDigitYear);

DateSortKey BuildDateSortKey(int day, int month, int twoDigitYear);
DateSortKey SortKeyOf(std::string_view date);
// The sort key as the number YYYYMMDD, which compares as the text does.
int SortNumber(int day, int month, int twoDigitYear);
int SortNumberOf(std::string_view date);
// Writes the six characters DDMMYY of a valid date.
void PutDateKey(int day, int month, int twoDigitYear, char* out);
DateKey DateKeyOfSortKey(std::string_view sortKey);
DateKey MakeDateKey(int day, int month, int twoDigitYear);
// "YYYYMM": compares in month order.
std::string MonthKey(int month, int twoDigitYear);
std::string MonthKeyOf(std::string_view date);

int DayOf(std::string_view date);
int MonthOf(std::string_view date);
int YearOf(std::string_view date);  // two digits
bool IsValidDateKey(std::string_view date);
bool DateBefore(std::string_view a, std::string_view b);

// Month stepping; years wrap 99 to 00.
void StepMonth(int& month, int& twoDigitYear, int months);
// `days` (zero or more) on from the day, carried over the month ends into the next months and
// years.
void StepDays(int& day, int& month, int& twoDigitYear, int days);
DateKey NextDay(std::string_view date);
DateKey PreviousDay(std::string_view date);
// Days since 1 January 1970 of a date's day, month and year (a day past its month's end
// runs on into the next), and the six characters DDMMYY of such a day.
int DayNumber(std::string_view date);
void PutDateOfDayNumber(int dayNumber, char* out);

std::string DateText(std::string_view date);  // "DD/MM/YY", or "" for an empty date
std::string IsoDateText(std::string_view date);  // "YYYY-MM-DD" of a valid date
void AppendIsoDate(std::string& out, int sortNumber);  // YYYYMMDD as "YYYY-MM-DD"

struct FinancialYear {
  int FinancialYearStartMonth = 0;
  int FinancialYearStartYear = 0;
  int FinancialYearEndMonth = 0;
  int FinancialYearEndYear = 0;
};

FinancialYear DeriveFinancialYear(int yearStartMonth, int yearStartYear);
// Calendar month of financial-year month k (1-12).
int FinancialMonth(int yearStartMonth, int k);
bool InFinancialYear(const FinancialYear& year, std::string_view date);
// The year's last day, and the day before its first (in December of the year before when the
// year starts in January).
DateKey FinancialYearLastDay(const FinancialYear& year);
DateKey DayBeforeFinancialYear(const FinancialYear& year);

}  // namespace cw
