// The date field of every form, and writing dates on screen as DD/MM/YY.
#pragma once
#include <string>
#include <string_view>

#include "calendar/dates.h"
#include "console/console.h"
#include "console/field_editor.h"

namespace cw {

void ShowDate(Console& console, int column, int row, std::string_view date);
void ShowDateHighlighted(Console& console, int column, int row, std::string_view date);

struct DateFieldRules {
  bool rangeCheck = false;  // restrict to the financial year below
  bool canCancel = false;   // Esc returns six cancel marks
  FinancialYear year{};
  // When before the year's first day: the range starts here instead (entries carried from
  // the year before are dated back to it).
  DateKey earliest;
  // The date the field was given is taken again as it is, whatever the range: the check is
  // for a date typed.
  bool keepsGiven = false;
};

// The date field's keys, for the help tables of the screens that ask for a date.
inline constexpr HelpLine kDateDigitsLine{"0-9", "Type The Day, Month And Year"};
inline constexpr HelpLine kDateSlashLine{"/", "On To The Month Or Year"};
inline constexpr HelpLine kDateMoveLine{"Left, Right", "Move Along The Date"};
inline constexpr HelpLine kDateDeleteLine{"Backspace, Del", "Delete A Digit"};
inline constexpr HelpLine kDateInsLine{"Ins", "Make Room For A Digit"};
inline constexpr HelpLine kDateEnterLine{"Enter", "Take The Date"};

// Whether a valid date keeps the rules' range.
bool DateKeepsRules(const DateFieldRules& rules, std::string_view date);

// A refused date says why on the status line until the next key.
// firstKey F1 edits value; a digit starts a new date with it; any other key starts an empty
// one. Returns a valid DateKey or the cancel marker; currentYear takes the year typed at
// each Enter.
std::string EditDateField(Console& console, int column, int row, int firstKey,
                          std::string_view value, const DateFieldRules& rules, int& currentYear);

}  // namespace cw
