/*
 * Each way of building a date fills the text, validity and sort number together, so later
 * comparisons need only the number.
 */
#include "model/date.h"

#include <algorithm>

namespace cw {

Date::Date(std::string_view key)
    : length_(static_cast<std::uint8_t>(std::min(key.size(), kWidth))),
      valid_(IsValidDateKey(key)),
      sortNumber_(SortNumberOf(key)) {
  std::copy_n(key.begin(), length_, text_.begin());
}

Date Date::Of(int day, int month, int twoDigitYear) {
  if (day < 0 || month < 0 || twoDigitYear < 0) return Date(MakeDateKey(day, month, twoDigitYear));
  char key[kWidth];
  PutDateKey(day, month, twoDigitYear, key);
  return Date(std::string_view(key, kWidth));
}

Date Date::OfDayNumber(int dayNumber) {
  Date date;
  PutDateOfDayNumber(dayNumber, date.text_.data());
  // Must be set before Key() is read: with length 0 the next two lines would judge a blank date.
  date.length_ = kWidth;
  date.valid_ = IsValidDateKey(date.Key());
  date.sortNumber_ = SortNumberOf(date.Key());
  return date;
}

}  // namespace cw
