/*
 * Lets the user pick an account and edit the report criteria on the screen, then helps apply them.
 * ReportSelectionForm asks for the account first, fills the empty criteria, draws the form and
 * loops over keys, passing typed characters to EditFormField. Edits go straight into
 * program.criteria, so leaving the form does not undo them. AccountsOfChoice turns the returned
 * choice into accounts, and MatchesTypeAndMark tests an entry against part of the criteria.
 */
#include "reports/report_selection_form.h"

#include "calendar/date_field.h"
#include "console/field_editor.h"
#include "console/help_window.h"
#include "console/pick_list.h"
#include "console/text_fit.h"
#include "dataset/pick_lists.h"
#include "model/type_table.h"
#include "program/program.h"
#include "text/case_rule.h"

namespace cw {
namespace {

constexpr int kLabelColumn = 1;
constexpr int kValueColumn = 45;
constexpr int kStartDateField = 1, kEndDateField = 2, kTypeField = 3, kReconciledField = 4,
              kReconcileAllField = 5, kSearchField = 6;
constexpr std::string_view kFinishHint = "Press [Esc] To Finish";

struct FormField {
  std::string_view label;
  int width;  // 0: a date
};
// Indexed by the field numbers above, so the empty first element must stay. The labels of fields 3
// to 5 are 44 characters long and start in column 1, which puts their values at column 45, the
// same as kValueColumn.
const FormField kFields[] = {
    {},
    {"Start Date                                :", 0},
    {"End Date                                  :", 0},
    {"Type                                      : ", 4},
    {"(R)econciled, (U)nreconciled, (B)oth?     : ", 1},
    {"Reconcile All (Y/N)?                      : ", 1},
    {"Search For Occurrence Of                   : ", 27},
};

// Field 1 is on row 9 and field 6 on row 19, with a free row between neighbours.
int FieldRow(int field) { return 2 * field + 7; }

// The result refers into criteria, so assigning to it changes the criteria themselves. A number
// without a case of its own gets the search text.
std::string& FieldValue(ReportCriteria& criteria, int field) {
  switch (field) {
    case kStartDateField:
      return criteria.StartDate;
    case kEndDateField:
      return criteria.EndDate;
    case kTypeField:
      return criteria.TypeCode;
    case kReconciledField:
      return criteria.ReconciledFilter;
    case kReconcileAllField:
      return criteria.ReconcileAll;
    default:
      return criteria.SearchText;
  }
}

}  // namespace

// A value already present is kept. TypeCode and SearchText are left alone: an empty type code
// already matches every type in MatchesTypeAndMark.
void FillCriteriaDefaults(Program& program) {
  ReportCriteria& c = program.criteria;
  const FinancialYear& year = program.data.Year;
  if (c.StartDate.empty())
    c.StartDate = MakeDateKey(1, year.FinancialYearStartMonth, year.FinancialYearStartYear);
  if (c.EndDate.empty()) c.EndDate = FinancialYearLastDay(year);
  if (c.ReconciledFilter.empty()) c.ReconciledFilter = "B";
  if (c.ReconcileAll.empty()) c.ReconcileAll = "N";
}

namespace {

// A field's value in the normal colours, or highlighted. The search text is first written
// one column further right, after its longer label; a visit clears that column too.
void ShowField(Program& program, int field, bool highlighted) {
  Console& console = program.console;
  const std::string& value = FieldValue(program.criteria, field);
  int row = FieldRow(field);
  if (kFields[field].width == 0) {
    if (highlighted)
      ShowDateHighlighted(console, kValueColumn, row, value);
    else
      ShowDate(console, kValueColumn, row, value);
    return;
  }
  std::string text = FitText(value, kFields[field].width);
  if (highlighted) return console.PrintHighlighted(kValueColumn, row, text);
  console.Select(ColourRole::Normal);
  // A 27-character search text first drawn from column 46 reaches column 72; redrawn from 45 it
  // ends at 71, so the added space wipes the leftover character.
  console.Write(kValueColumn, row, field == kSearchField ? text + " " : text);
}

void DrawForm(Program& program, int lastField) {
  Console& console = program.console;
  console.ClearWindow(1, 6, kScreenColumns, 24);
  console.ShowStatus(kFinishHint);
  for (int field = 1; field <= lastField; ++field) {
    console.Write(kLabelColumn, FieldRow(field), kFields[field].label);
    if (kFields[field].width == 0)
      ShowField(program, field, false);
    else
      console.Write(kLabelColumn + static_cast<int>(kFields[field].label.size()), FieldRow(field),
                    FieldValue(program.criteria, field));
  }
}

// Falls back unless value is exactly one allowed character: "X" or an empty answer against "BUR"
// with fallback "B" gives "B".
std::string OneOf(const std::string& value, std::string_view allowed, std::string_view fallback) {
  if (value.size() == 1 && allowed.find(value[0]) != std::string_view::npos) return value;
  return std::string(fallback);
}

// The form's loop has already read key, so it is handed to the editor instead of being lost. value
// is a reference, so each assignment below updates the criteria at once.
void EditFormField(Program& program, int field, int key) {
  Console& console = program.console;
  std::string& value = FieldValue(program.criteria, field);
  int row = FieldRow(field);
  if (kFields[field].width == 0) {
    value = EditDateField(console, kValueColumn, row, key, value, CriteriaDateRules(program),
                          program.CurrentYear);
    return ShowField(program, field, false);
  }
  if (field == kReconciledField || field == kReconcileAllField)
    value = EditLetterField(console, kValueColumn, row, "S", key, value,
                            field == kReconciledField ? "BUR" : "YN");
  else
    value = EditField(console, kValueColumn, row, kFields[field].width, "S", key, value, 0);
  if (field == kTypeField) value = UpperCodePage(value);
  // An empty code skips the lookup because it means no type filter. An unknown code is cleared to
  // that same state, and the form still moves on to the next field.
  if (field == kTypeField && !value.empty() && FindType(program.data, value) >= kTypeNotFound) {
    console.PressSpaceToContinue("Transaction Type Is Undefined");
    console.ShowStatus(kFinishHint);
    value.clear();
  }
  // MatchesTypeAndMark compares with capital letters: a stored "r" would equal neither "R" nor "U"
  // and would let both kinds of entries through.
  if (field == kReconciledField) value = OneOf(UpperCodePage(value), "BUR", "B");
  if (field == kReconcileAllField) value = OneOf(UpperCodePage(value), "YN", "N");
  ShowField(program, field, false);
}

}  // namespace

const HelpLine kSelectionHelp[] = {
    {"Up, Down", "Move Between The Fields"},
    {"a character", "Type A New Value, Then The Next Field"},
    {"/", "In A Date: On To The Month Or Year"},
    {"R, U, B / Y, N", "The Answers Those Fields Take"},
    {"Esc", "Finish: The Report Runs"},
    kHelpKeyLine,
};

int ReportSelectionForm(Program& program, bool full) {
  int choice = ChooseAccount(program, "For Report", 2);
  if (choice == kPickCancelled) return kReportCancelled;
  // Runs before DrawForm so that the form shows the defaults, and after the account list so that
  // cancelling there leaves the criteria as they were.
  FillCriteriaDefaults(program);
  int lastField = full ? kSearchField : kReconciledField;
  DrawForm(program, lastField);
  HelpScope help(program.console, kSelectionHelp);
  int field = kStartDateField;
  for (;;) {
    ShowField(program, field, true);
    int key = program.console.ReadKey();
    ShowField(program, field, false);
    // Esc here finishes the form and does not cancel it: the edits stand and the chosen account is
    // returned.
    if (key == KeyCode::Esc) return choice;
    if ((key >= 32 && key <= 127) || IsTextCharacter(key)) {
      EditFormField(program, field, key);
      // A finished edit counts as Down, so typing leads through the fields in order; on the last
      // field the highlight stays.
      key = KeyCode::Down;
    }
    if (key == KeyCode::Down && field < lastField) ++field;
    if (key == KeyCode::Up && field > 1) --field;
  }
}

DateFieldRules CriteriaDateRules(Program& program) {
  return {true, false, program.data.Year, EarliestEntryDate(program)};
}

// Both ends are included. With 5 accounts, choice 3 gives {3, 3} and choice 6 gives {1, 5}; with
// none, choice 1 gives {1, 0}, an empty range.
AccountRange AccountsOfChoice(const Program& program, int choice) {
  if (IsAllAccounts(program, choice)) return {1, program.data.AccountCount};
  return {choice, choice};
}

bool IsAllAccounts(const Program& program, int choice) {
  return choice > program.data.AccountCount;
}

// The type is tested first, then the mark. A mark that is neither empty nor accepted by
// IsReconciledMark passes only when the filter is neither "U" nor "R". Dates and search text are
// not tested here.
bool MatchesTypeAndMark(const ReportCriteria& criteria, const LedgerEntryView& entry) {
  if (!criteria.TypeCode.empty() && !SameCode(criteria.TypeCode, entry.type)) return false;
  const std::string& filter = criteria.ReconciledFilter;
  if (filter == "U") return entry.mark.empty();
  if (filter == "R") return IsReconciledMark(entry.mark);
  return true;
}

}  // namespace cw
