/*
 * Converts dates between six-character keys, year-first sort keys, day counts and screen text, and
 * does month, day and financial-year arithmetic on them. DayOf, MonthOf and YearOf read the parts
 * of a key, giving -1 for a part that cannot be read, and many other functions build on these and
 * on FullYear, which supplies the century. Comparisons go through the year-first forms, since
 * DDMMYY text does not sort by date.
 */
#include "calendar/dates.h"

#include <array>
#include <chrono>

namespace cw {
namespace {

constexpr std::array<std::string_view, 14> kMonthNames = {
    "",     "January", "February",  "March",   "April",    "May",      "June",
    "July", "August",  "September", "October", "November", "December", "All Months"};
constexpr std::array<int, 14> kMonthDays = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31, 0};

int TwoDigits(std::string_view text, std::size_t at) {
  // Text too short for the part is caught here, so the two reads below stay within it; an empty
  // date gives -1 for each part.
  if (text.size() < at + 2) return -1;
  char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
  return (a - '0') * 10 + (b - '0');
}

// Digits by arithmetic: date keys are built for every step of a posting walk.
void PutTwoDigits(int value, char* out) {
  // Holds for 0 to 99 only; callers reduce the value first, as 100 would put ':' in the tens
  // place.
  out[0] = static_cast<char>('0' + value / 10);
  out[1] = static_cast<char>('0' + value % 10);
}

std::string Pad2(int value) {
  int kept = value % 100;
  // A negative remainder keeps its sign, so -1 becomes "-1", while 105 becomes "05".
  if (kept < 0) return std::to_string(kept);
  std::string text(2, '0');
  PutTwoDigits(kept, text.data());
  return text;
}

}  // namespace

int FullYear(int twoDigitYear) {
  // The second remainder lifts negative years into range: -1 gives 99 and so 1999.
  int yy = ((twoDigitYear % 100) + 100) % 100;
  return yy >= 80 ? 1900 + yy : 2000 + yy;
}

// Division by 4 is enough: the window's one century year, 2000, is a leap year.
bool IsLeapYear(int twoDigitYear) { return FullYear(twoDigitYear) % 4 == 0; }

std::string_view MonthName(int month) {
  if (month < 1 || month > 13) return "";
  return kMonthNames[month];
}

int MonthDays(int month) {
  if (month < 0 || month > 13) return 0;
  return kMonthDays[month];
}

int MonthDays(int month, int twoDigitYear) {
  if (month == 2 && IsLeapYear(twoDigitYear)) return 29;
  return MonthDays(month);
}

DateSortKey BuildDateSortKey(int day, int month, int twoDigitYear) {
  int full = FullYear(twoDigitYear);
  if (day < 0 || month < 0) return std::to_string(full) + Pad2(month) + Pad2(day);  // unreadable
  DateSortKey key(8, '0');
  PutTwoDigits(full / 100, key.data());
  PutTwoDigits(full % 100, key.data() + 2);
  PutTwoDigits(month % 100, key.data() + 4);
  PutTwoDigits(day % 100, key.data() + 6);
  return key;
}

int SortNumber(int day, int month, int twoDigitYear) {
  return FullYear(twoDigitYear) * 10000 + month * 100 + day;
}

int SortNumberOf(std::string_view date) {
  return SortNumber(DayOf(date), MonthOf(date), YearOf(date));
}

void PutDateKey(int day, int month, int twoDigitYear, char* out) {
  PutTwoDigits(day % 100, out);
  PutTwoDigits(month % 100, out + 2);
  PutTwoDigits(((twoDigitYear % 100) + 100) % 100, out + 4);
}

DateSortKey SortKeyOf(std::string_view date) {
  return BuildDateSortKey(DayOf(date), MonthOf(date), YearOf(date));
}

DateKey DateKeyOfSortKey(std::string_view sortKey) {
  if (sortKey.size() != 8) return "";
  return std::string(sortKey.substr(6, 2)) + std::string(sortKey.substr(4, 2)) +
         std::string(sortKey.substr(2, 2));
}

DateKey MakeDateKey(int day, int month, int twoDigitYear) {
  return Pad2(day) + Pad2(month) + Pad2(twoDigitYear);
}

std::string MonthKey(int month, int twoDigitYear) {
  return std::to_string(FullYear(twoDigitYear)) + Pad2(month);
}

std::string MonthKeyOf(std::string_view date) { return MonthKey(MonthOf(date), YearOf(date)); }

int DayOf(std::string_view date) { return TwoDigits(date, 0); }
int MonthOf(std::string_view date) { return TwoDigits(date, 2); }
int YearOf(std::string_view date) { return TwoDigits(date, 4); }

bool IsValidDateKey(std::string_view date) {
  if (date.size() != 6) return false;
  int day = DayOf(date), month = MonthOf(date), year = YearOf(date);
  if (day < 0 || month < 0 || year < 0) return false;
  return month >= 1 && month <= 12 && day >= 1 && day <= MonthDays(month, year);
}

bool DateBefore(std::string_view a, std::string_view b) { return SortKeyOf(a) < SortKeyOf(b); }

void StepMonth(int& month, int& twoDigitYear, int months) {
  int index = (month - 1) + months;
  // Rounds towards minus infinity, which plain division would not: from January back one month,
  // index -1 gives a shift of -1 and month -1 + 12 + 1 = 12.
  int yearShift = index >= 0 ? index / 12 : -((11 - index) / 12);
  month = index - yearShift * 12 + 1;
  twoDigitYear = (((twoDigitYear + yearShift) % 100) + 100) % 100;
}

void StepDays(int& day, int& month, int& twoDigitYear, int days) {
  day += days;
  // Each month's length is looked up afresh: 31 January 2026 plus 30 is day 61, then 30 February,
  // then 2 March.
  while (day > MonthDays(month, twoDigitYear)) {
    day -= MonthDays(month, twoDigitYear);
    StepMonth(month, twoDigitYear, 1);
  }
}

DateKey NextDay(std::string_view date) {
  int day = DayOf(date) + 1, month = MonthOf(date), year = YearOf(date);
  // A day already past its month's end also lands on the first of the next: 31/02 gives 01/03.
  if (day > MonthDays(month, year)) {
    day = 1;
    StepMonth(month, year, 1);
  }
  return MakeDateKey(day, month, year);
}

DateKey PreviousDay(std::string_view date) {
  int day = DayOf(date) - 1, month = MonthOf(date), year = YearOf(date);
  if (day < 1) {
    StepMonth(month, year, -1);
    // The month has already moved back, so this is the earlier month's length: 01/03/24 gives
    // 29/02/24.
    day = MonthDays(month, year);
  }
  return MakeDateKey(day, month, year);
}

int DayNumber(std::string_view date) {
  using namespace std::chrono;
  // The month must be 1 to 12; chrono leaves the count unspecified otherwise.
  year_month_day ymd{year(FullYear(YearOf(date))), month(static_cast<unsigned>(MonthOf(date))),
                     day(static_cast<unsigned>(DayOf(date)))};
  return static_cast<int>(sys_days(ymd).time_since_epoch().count());
}

void PutDateOfDayNumber(int dayNumber, char* out) {
  std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{dayNumber}}};
  PutDateKey(static_cast<int>(static_cast<unsigned>(date.day())),
             static_cast<int>(static_cast<unsigned>(date.month())),
             static_cast<int>(date.year()) % 100, out);
}

std::string DateText(std::string_view date) {
  if (date.empty()) return "";
  std::string text(date.substr(0, 2));
  text += '/';
  // The length tests let a part-filled key through, as substr throws when its start lies past the
  // end; "0104" gives "01/04/".
  if (date.size() > 2) text += date.substr(2, 2);
  text += '/';
  if (date.size() > 4) text += date.substr(4, 2);
  return text;
}

FinancialYear DeriveFinancialYear(int yearStartMonth, int yearStartYear) {
  FinancialYear year;
  year.FinancialYearStartMonth = yearStartMonth;
  year.FinancialYearStartYear = yearStartYear;
  // Only a January start ends in the same calendar year; April 99 runs to March 00.
  if (yearStartMonth + 11 <= 12) {
    year.FinancialYearEndMonth = yearStartMonth + 11;
    year.FinancialYearEndYear = yearStartYear;
  } else {
    year.FinancialYearEndMonth = yearStartMonth - 1;
    year.FinancialYearEndYear = (yearStartYear + 1) % 100;
  }
  return year;
}

// Both numbers count from 1, hence the 2 taken off: an April start and k = 10 give (4 + 10 - 2) %
// 12 + 1 = 1, January.
int FinancialMonth(int yearStartMonth, int k) { return ((yearStartMonth + k - 2) % 12) + 1; }

bool InFinancialYear(const FinancialYear& year, std::string_view date) {
  // Whole months are compared, so the day plays no part; the century in the keys puts 2000 after
  // 1999.
  std::string month = MonthKeyOf(date);
  return month >= MonthKey(year.FinancialYearStartMonth, year.FinancialYearStartYear) &&
         month <= MonthKey(year.FinancialYearEndMonth, year.FinancialYearEndYear);
}

DateKey FinancialYearLastDay(const FinancialYear& year) {
  int month = year.FinancialYearEndMonth, twoDigitYear = year.FinancialYearEndYear;
  return MakeDateKey(MonthDays(month, twoDigitYear), month, twoDigitYear);
}

DateKey DayBeforeFinancialYear(const FinancialYear& year) {
  return PreviousDay(MakeDateKey(1, year.FinancialYearStartMonth, year.FinancialYearStartYear));
}

std::string IsoDateText(std::string_view date) {
  std::string text;
  AppendIsoDate(text, SortNumberOf(date));
  return text;
}

void AppendIsoDate(std::string& out, int sortNumber) {
  char text[] = "0000-00-00";
  // Fills from the last digit back, passing over the hyphens at 4 and 7.
  for (int at : {9, 8, 6, 5, 3, 2, 1, 0}) {
    text[at] = static_cast<char>('0' + sortNumber % 10);
    sortNumber /= 10;
  }
  out.append(text, sizeof text - 1);
}

}  // namespace cw
