/*
 * Lets the user type or amend a date as six digits held in a DDMMYY buffer, with placeholders for
 * blanks, and shown with slashes. Each pass of the edit loop highlights one position, reads a key,
 * changes the buffer and then moves the cursor. Enter sends the buffer through the calendar and
 * range checks; a refused date beeps and stays open for editing.
 */
#include "calendar/date_field.h"

#include <algorithm>
#include <array>

namespace cw {
namespace {

constexpr int kDigits = 6;
// Screen offsets of the digits, skipping the slashes at 2 and 5: the third digit, first of the
// month, lies 3 columns in.
constexpr std::array<int, kDigits> kOffsets = {0, 1, 3, 4, 6, 7};

// A two-character part with placeholders as blanks; a blank beside one digit is ignored.
// -1 when the part holds no digit at all.
int PartValue(const std::string& buffer, int from) {
  // Starts at -1 so that no digits differs from zero: "7 " and " 7" both give 7, "00" gives 0.
  int value = -1;
  for (int i = from; i < from + 2; ++i)
    if (buffer[i] >= '0' && buffer[i] <= '9') value = std::max(value, 0) * 10 + (buffer[i] - '0');
  return value;
}

bool ValidateDate(const std::string& buffer, const DateFieldRules& rules, int& currentYear,
                  DateKey& result) {
  int day = PartValue(buffer, 0), month = PartValue(buffer, 2), year = PartValue(buffer, 4);
  // Set before the checks, so a refused date still changes it; a blank year gives 0.
  currentYear = std::max(year, 0);
  // Every year is a valid one, so a year left out must be refused by itself.
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > MonthDays(month, year)) return false;
  result = MakeDateKey(day, month, year);
  return DateKeepsRules(rules, result);
}

void DeleteAt(std::string& buffer, int index) {
  buffer.erase(index, 1);
  buffer += kPlaceholder;
}

}  // namespace

bool DateKeepsRules(const DateFieldRules& rules, std::string_view date) {
  return !rules.rangeCheck || InFinancialYear(rules.year, date);
}

void ShowDate(Console& console, int column, int row, std::string_view date) {
  console.Write(column, row, DateText(date));
}

void ShowDateHighlighted(Console& console, int column, int row, std::string_view date) {
  console.PrintHighlighted(column, row, DateText(date));
}

std::string EditDateField(Console& console, int column, int row, int firstKey,
                          std::string_view value, const DateFieldRules& rules, int& currentYear) {
  std::string buffer;
  if (firstKey == KeyCode::F1)
    buffer = value.empty() ? std::string(kDigits, kPlaceholder) : std::string(value);
  else
    buffer = static_cast<char>(firstKey) + std::string(kDigits - 1, kPlaceholder);
  // Pads or cuts the starting value to six, which keeps buffer[p - 1] in bounds for p from 1 to 6.
  buffer.resize(kDigits, kPlaceholder);
  int p = firstKey == KeyCode::F1 ? 1 : 2;
  ShowDate(console, column, row, buffer);
  for (;;) {
    int at = column + kOffsets[p - 1];
    std::string here(1, buffer[p - 1]);
    console.PrintHighlighted(at, row, here);
    int key = console.ReadKey();
    console.Write(at, row, here);
    if (key == KeyCode::Esc && rules.canCancel) return std::string(kDigits, kCancelMark);
    if (key >= '0' && key <= '9') {
      buffer[p - 1] = static_cast<char>(key);
      console.Write(at, row, std::string(1, buffer[p - 1]));
      // Hands the cursor step to the Right test below, which stays on the sixth digit at the end.
      key = KeyCode::Right;
    } else if (key == '/') {
      if (p <= 2)
        p = 3;
      else if (p <= 4)
        p = 5;
    } else if (key == KeyCode::Backspace && p > 1) {
      // Removes the character before the cursor; the Left step below then follows the text that
      // moved up.
      DeleteAt(buffer, p - 2);
      ShowDate(console, column, row, buffer);
      key = KeyCode::Left;
    } else if (key == KeyCode::Ins) {
      buffer.insert(buffer.begin() + (p - 1), kPlaceholder);
      // The insertion made seven characters; the last one is dropped.
      buffer.resize(kDigits);
      ShowDate(console, column, row, buffer);
    } else if (key == KeyCode::Del) {
      DeleteAt(buffer, p - 1);
      ShowDate(console, column, row, buffer);
    } else if (key == KeyCode::Enter) {
      DateKey result;
      if (ValidateDate(buffer, rules, currentYear, result)) {
        ShowDate(console, column, row, result);
        return result;
      }
      console.Beep();
    }
    if (key == KeyCode::Right && p < kDigits) ++p;
    if (key == KeyCode::Left && p > 1) --p;
  }
}

}  // namespace cw
