// A date as the files hold it: six characters DDMMYY, or a blank, or text that is no date
// (a damaged record, 31/02). Read once into calendar's sort number, so comparing and
// counting days never reads the text again.
#pragma once
#include <array>
#include <compare>
#include <cstdint>
#include <string_view>

#include "calendar/dates.h"

namespace cw {

class Date {
 public:
  static constexpr std::size_t kWidth = 6;

  Date() : Date(std::string_view{}) {}
  // The text as stored; only its first six characters are kept, as a ledger field does.
  explicit Date(std::string_view key);
  static Date Of(int day, int month, int twoDigitYear);
  static Date OfDayNumber(int dayNumber);

  bool Blank() const { return length_ == 0; }
  bool Valid() const { return valid_; }
  std::string_view Key() const { return {text_.data(), length_}; }
  DateKey KeyText() const { return DateKey(Key()); }

  // YYYYMMDD, as calendar reads any text (a blank or broken date has a number too, so
  // sorting by it keeps today's order).
  int SortNumber() const { return sortNumber_; }
  // The same as calendar's text key "YYYYMMDD", for sorts that order text keys.
  DateSortKey SortKey() const { return SortKeyOf(Key()); }
  int Day() const { return DayOf(Key()); }
  int Month() const { return MonthOf(Key()); }
  int Year() const { return YearOf(Key()); }  // two digits
  // Days since 1 January 1970; meaningful for a valid date.
  int DayNumber() const { return cw::DayNumber(Key()); }
  bool InYear(const FinancialYear& year) const { return InFinancialYear(year, Key()); }

  std::string Text() const { return DateText(Key()); }  // "DD/MM/YY", "" when blank
  void AppendIso(std::string& out) const { AppendIsoDate(out, sortNumber_); }

  // In date order, by the sort number alone.
  friend bool operator==(const Date& a, const Date& b) { return a.sortNumber_ == b.sortNumber_; }
  friend std::strong_ordering operator<=>(const Date& a, const Date& b) {
    return a.sortNumber_ <=> b.sortNumber_;
  }

 private:
  std::array<char, kWidth> text_{};
  std::uint8_t length_ = 0;
  bool valid_ = false;
  int sortNumber_ = 0;
};

// Whole days from `from` to `to` (negative when `to` is earlier); for valid dates.
inline int DaysBetween(const Date& from, const Date& to) {
  return to.DayNumber() - from.DayNumber();
}

}  // namespace cw
