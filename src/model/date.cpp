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
  return Date(MakeDateKey(day, month, twoDigitYear));
}

Date Date::OfDayNumber(int dayNumber) { return Date(DateOfDayNumber(dayNumber)); }

}  // namespace cw
