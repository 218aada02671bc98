// The field readers every statement format shares: dates and amounts as banks write them.
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "calendar/dates.h"
#include "statement_readers/csv_layout.h"

namespace cw {

std::string_view TrimBlanks(std::string_view text);

// Day, month and year in `order`, split by `separator` (0: any of / . -); `yearDigits` 2 or 4
// (0: either). A time after the date is ignored. Nothing when it is no date of the window.
std::optional<DateKey> ParseStatementDate(std::string_view text, DateOrder order,
                                          int yearDigits = 0, char separator = 0);

// A signed amount: leading or trailing minus, or brackets; currency signs and blanks
// ignored; the other mark groups thousands. Rounded to the penny.
std::optional<double> ParseStatementAmount(std::string_view text, char decimalMark);

}  // namespace cw
