/*
 * Checks that there is something to post, asks for a date, has it confirmed, and then sets
 * LastUpdateDate and runs the normal posting. Moving that date is the whole mechanism: the posting
 * window opens just after it, so occurrences from the following day on fall due again. Nothing in
 * the data set changes here before the confirmation.
 */
#include "regular/back_date.h"

#include <optional>

#include "calendar/date_field.h"
#include "console/field_editor.h"
#include "console/help_window.h"
#include "dataset/screen_header.h"
#include "model/date.h"
#include "program/program.h"
#include "regular/post_regulars.h"

namespace cw {
namespace {

constexpr int kPromptRow = 13, kPromptColumn = 23, kDateColumn = 50;

// Nothing to post without definitions, accounts and types; the message says which.
bool ReadyToBackDate(Program& program) {
  const DataSet& data = program.data;
  std::string_view missing;
  // The tests run in order and only the first thing missing is reported.
  if (data.RegularCount == 0)
    missing = "No Regular Transactions Have Been Set Up";
  else if (data.AccountCount == 0)
    missing = "No Accounts Set Up";
  else if (data.TypeCount == 0)
    missing = "No Transaction Types Have Been Set Up";
  if (missing.empty()) return true;
  program.console.PressSpaceToContinue(missing);
  return false;
}

const HelpLine kBackDateHelp[] = {
    kDateDigitsLine,
    kDateSlashLine,
    kDateMoveLine,
    kDateDeleteLine,
    kDateInsLine,
    kDateEnterLine,
    {"Esc", "Leave Without Back-Dating"},
    kHelpKeyLine,
};

// A date outside the year beeps; one after today is asked for again without a sound. Both
// say which dates are taken until the next key.
std::optional<DateKey> ReadBackDate(Program& program) {
  Console& console = program.console;
  HelpScope help(console, kBackDateHelp);
  DateKey first = DayBeforeFinancialYear(program.data.Year);
  DateKey yearEnd = FinancialYearLastDay(program.data.Year);
  // The earlier of today and the year's end: for a year ending 31 March and a working date of 10
  // April, the last date taken is 31 March.
  DateKey last = Date(program.WorkingDate) < Date(yearEnd) ? program.WorkingDate : yearEnd;
  std::string taken = "Date Must Lie Between " + DateText(first) + " And " + DateText(last);
  DateFieldRules rules;
  rules.canCancel = true;
  DateKey shown;
  for (;;) {
    // The refused date is passed back in as the starting value, so the user can correct it instead
    // of typing it anew.
    shown = EditDateField(console, kDateColumn, kPromptRow, KeyCode::F1, shown, rules,
                          program.CurrentYear);
    if (IsEditCancelled(shown)) return std::nullopt;
    Date chosen(shown);
    if (chosen >= Date(first) && chosen <= Date(last)) return shown;
    if (chosen < Date(first) || chosen > Date(yearEnd)) console.Beep();
    console.ShowStatusUntilKey(taken);
  }
}

}  // namespace

void BackDateRegulars(Program& program) {
  Console& console = program.console;
  DrawScreenHeader(program, "Back Date Regular Transactions");
  if (!ReadyToBackDate(program)) return;
  console.ShowStatus("");
  console.Select(ColourRole::Normal);
  console.Write(kPromptColumn, kPromptRow, "Enter Date To Back Date To:");
  std::optional<DateKey> chosen = ReadBackDate(program);
  if (!chosen) return;
  console.ShowStatus("Please Confirm To Back Date (Y/N)?");
  if (console.ReadChoiceKey('Y', 'N') != "Y") return;
  // The chosen day itself is not posted: 31 March posts from 1 April on. Choosing today leaves a
  // window that is not due, so no entry is made.
  program.data.LastUpdateDate = *chosen;
  PostDueRegulars(program);
}

}  // namespace cw
