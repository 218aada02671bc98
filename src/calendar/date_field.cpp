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

DateKey RangeStart(const DateFieldRules& rules) {
  const FinancialYear& fy = rules.year;
  DateKey first = MakeDateKey(1, fy.FinancialYearStartMonth, fy.FinancialYearStartYear);
  if (!rules.earliest.empty() && SortKeyOf(rules.earliest) < SortKeyOf(first))
    return rules.earliest;
  return first;
}

// Why a typed date is refused: empty when it is taken into result.
std::string ValidateDate(const std::string& buffer, const DateFieldRules& rules, int& currentYear,
                         DateKey& result) {
  int day = PartValue(buffer, 0), month = PartValue(buffer, 2), year = PartValue(buffer, 4);
  currentYear = std::max(year, 0);
  // Every year is a valid one, so a year left out must be refused by itself.
  if (year < 0 || month < 1 || month > 12 || day < 1 || day > MonthDays(month, year))
    return "Not A Date";
  result = MakeDateKey(day, month, year);
  if (DateKeepsRules(rules, result)) return "";
  return "Date Must Lie Between " + DateText(RangeStart(rules)) + " And " +
         DateText(FinancialYearLastDay(rules.year));
}

void DeleteAt(std::string& buffer, int index) {
  buffer.erase(index, 1);
  buffer += kPlaceholder;
}

struct DateEdit {
  std::string buffer;
  int p = 1;                    // the digit position, 1 to 6
  bool arrivedByDigit = false;  // p reached a part's start by typing the last digit before it
};

// "/" goes on to the next part and blanks the rest of the one it leaves, unless the
// part was just filled by typing, so "01/04/26" and "1/4/26" both give 01/04/26.
bool Slash(DateEdit& edit) {
  if (edit.arrivedByDigit || edit.p > 4) return false;
  int next = edit.p <= 2 ? 3 : 5;
  for (int i = edit.p; i < next; ++i) edit.buffer[i - 1] = kPlaceholder;
  edit.p = next;
  return true;
}

// One editing key; true when the buffer changed and must be rewritten.
bool ApplyDateKey(DateEdit& edit, int key) {
  bool changed = false, arrived = false;
  if (key >= '0' && key <= '9') {
    edit.buffer[edit.p - 1] = static_cast<char>(key);
    changed = true;
    arrived = edit.p == 2 || edit.p == 4;
    key = KeyCode::Right;
  } else if (key == '/') {
    changed = Slash(edit);
  } else if (key == KeyCode::Backspace && edit.p > 1) {
    DeleteAt(edit.buffer, edit.p - 2);
    changed = true;
    key = KeyCode::Left;
  } else if (key == KeyCode::Ins) {
    edit.buffer.insert(edit.buffer.begin() + (edit.p - 1), kPlaceholder);
    edit.buffer.resize(kDigits);
    changed = true;
  } else if (key == KeyCode::Del) {
    DeleteAt(edit.buffer, edit.p - 1);
    changed = true;
  }
  if (key == KeyCode::Right && edit.p < kDigits) ++edit.p;
  if (key == KeyCode::Left && edit.p > 1) --edit.p;
  edit.arrivedByDigit = arrived;
  return changed;
}

}  // namespace

bool DateKeepsRules(const DateFieldRules& rules, std::string_view date) {
  if (!rules.rangeCheck || InFinancialYear(rules.year, date)) return true;
  DateSortKey key = SortKeyOf(date);
  return key >= SortKeyOf(RangeStart(rules)) && key <= SortKeyOf(FinancialYearLastDay(rules.year));
}

void ShowDate(Console& console, int column, int row, std::string_view date) {
  console.Write(column, row, DateText(date));
}

void ShowDateHighlighted(Console& console, int column, int row, std::string_view date) {
  console.PrintHighlighted(column, row, DateText(date));
}

std::string EditDateField(Console& console, int column, int row, int firstKey,
                          std::string_view value, const DateFieldRules& rules, int& currentYear) {
  DateEdit edit;
  bool digit = firstKey >= '0' && firstKey <= '9';
  if (firstKey == KeyCode::F1 && !value.empty()) edit.buffer = std::string(value);
  if (digit) edit.buffer = static_cast<char>(firstKey) + std::string(kDigits - 1, kPlaceholder);
  edit.buffer.resize(kDigits, kPlaceholder);
  edit.p = digit ? 2 : 1;
  ShowDate(console, column, row, edit.buffer);
  for (;;) {
    int at = column + kOffsets[edit.p - 1];
    std::string here(1, edit.buffer[edit.p - 1]);
    console.PrintHighlighted(at, row, here);
    int key = console.ReadKey();
    console.Write(at, row, here);
    if (key == KeyCode::Esc && rules.canCancel) return std::string(kDigits, kCancelMark);
    if (key == KeyCode::Enter) {
      DateKey result;
      std::string refusal = ValidateDate(edit.buffer, rules, currentYear, result);
      if (refusal.empty() || (rules.keepsGiven && result == value)) {
        ShowDate(console, column, row, result);
        return result;
      }
      console.Beep();
      console.ShowStatusUntilKey(refusal);
    } else if (ApplyDateKey(edit, key)) {
      ShowDate(console, column, row, edit.buffer);
    }
  }
}

}  // namespace cw
