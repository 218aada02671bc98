/*
 * Lets the user correct a CSV layout on a form that shows the statement's first lines above the
 * fields. The layout is worked on as a draft, an array of numbers in the order of kFields: DraftOf
 * fills it, the field editing changes it and LayoutOf turns it back. Esc in the fields leads to a
 * question, and a confirmed draft is handed back only when CheckCsvLayout finds nothing to refuse.
 * The same draft form serves to name the fields in which two layouts differ.
 */
#include "importing/csv_layout_form.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>

#include "console/field_editor.h"
#include "console/help_window.h"
#include "console/number_text.h"
#include "dataset/screen_header.h"
#include "importing/import_question.h"
#include "program/program.h"
#include "text/case_rule.h"
#include "text/charsets.h"

namespace cw {
namespace {

// kFieldCount must stay twice kFieldsPerSide, as the fields are laid out in two sides, and
// kMostColumn is the largest number that kColumnWidth digits can show.
constexpr int kFieldCount = 14, kFieldsPerSide = 7, kColumnWidth = 2, kMostColumn = 99;
constexpr int kLineWidth = 78, kLineColumn = 2;

// A choice is picked by its key; Space steps to the next one.
struct Choice {
  char key;
  std::string_view text;
};
// The draft stores a choice as its place in these tables, so their order must match the value
// tables further down.
constexpr Choice kOrders[] = {{'D', "DMY"}, {'M', "MDY"}, {'Y', "YMD"}};
constexpr Choice kYearDigits[] = {{'2', "2"}, {'4', "4"}};
constexpr Choice kSeparators[] = {{'/', "/"}, {'.', "."}, {'-', "-"}};
// No stands first because this field has no value table: its place, 0 or 1, is read directly as
// false or true.
constexpr Choice kYesNo[] = {{'N', "No"}, {'Y', "Yes"}};
constexpr Choice kDecimalMarks[] = {{'P', "Point"}, {'C', "Comma"}};

struct LayoutField {
  std::string_view label;
  std::span<const Choice> choices;  // empty: a column number (0 for none)
};

// Left side first, then the right; the draft holds one number per field in this order.
constexpr std::array<LayoutField, kFieldCount> kFields = {{
    {"Date Column:", {}},
    {"Date Order (D/M/Y):", kOrders},
    {"Year Digits (2/4):", kYearDigits},
    {"Date Separator (/ . -):", kSeparators},
    {"Description Column:", {}},
    {"Joined Description Column:", {}},
    {"Heading Lines To Skip:", {}},
    {"Amount Column:", {}},
    {"Debit Column:", {}},
    {"Credit Column:", {}},
    {"Signs Reversed (Y/N):", kYesNo},
    {"Decimal Mark (P/C):", kDecimalMarks},
    {"Type Column:", {}},
    {"Balance Column:", {}},
}};

using Draft = std::array<int, kFieldCount>;

// The place of a value in its table. A value the table lacks gives 0, so the form then shows the
// first choice.
template <class T, std::size_t N>
int IndexOf(const T (&values)[N], T value) {
  for (std::size_t k = 0; k < N; ++k)
    if (values[k] == value) return static_cast<int>(k);
  return 0;
}

// These run parallel to the choices above: place 1 is both "MDY" on the form and DateOrder::MDY in
// the layout. A choice added to one table needs its partner at the same place in the other.
constexpr DateOrder kOrderValues[] = {DateOrder::DMY, DateOrder::MDY, DateOrder::YMD};
constexpr int kYearValues[] = {2, 4};
constexpr char kSeparatorValues[] = {'/', '.', '-'};
constexpr char kDecimalValues[] = {'.', ','};

// The entries must follow the order of kFields, since the form finds label, choices and number by
// the same index.
Draft DraftOf(const CsvLayout& l) {
  return {l.dateColumn,
          IndexOf(kOrderValues, l.dateOrder),
          IndexOf(kYearValues, l.yearDigits),
          IndexOf(kSeparatorValues, l.dateSeparator),
          l.descriptionColumn,
          l.descriptionColumn2,
          l.skipLines,
          l.amountColumn,
          l.debitColumn,
          l.creditColumn,
          l.signsReversed ? 1 : 0,
          IndexOf(kDecimalValues, l.decimalMark),
          l.typeColumn,
          l.balanceColumn};
}

// The reverse of DraftOf, so a field moved in one must move in the other and in kFields. The
// choice numbers index the value tables unchecked; this holds because IndexOf and EditLayoutField
// give only places within them.
CsvLayout LayoutOf(const Draft& d) {
  CsvLayout l;
  l.dateColumn = d[0];
  l.dateOrder = kOrderValues[d[1]];
  l.yearDigits = kYearValues[d[2]];
  l.dateSeparator = kSeparatorValues[d[3]];
  l.descriptionColumn = d[4];
  l.descriptionColumn2 = d[5];
  l.skipLines = d[6];
  l.amountColumn = d[7];
  l.debitColumn = d[8];
  l.creditColumn = d[9];
  l.signsReversed = d[10] == 1;
  l.decimalMark = kDecimalValues[d[11]];
  l.typeColumn = d[12];
  l.balanceColumn = d[13];
  return l;
}

// Fields 0 to 6 stand on the left and 7 to 13 on the right, so field 9 shares its row with field
// 2.
int Row(int field) { return kLayoutFirstFieldRow + field % kFieldsPerSide; }
int LabelColumn(int field) { return field < kFieldsPerSide ? kLayoutLeftLabel : kLayoutRightLabel; }
int FieldColumn(int field) { return field < kFieldsPerSide ? kLayoutLeftField : kLayoutRightField; }
int FieldWidth(int field) {
  if (kFields[field].choices.empty()) return kColumnWidth;
  int widest = 0;
  for (const Choice& c : kFields[field].choices)
    widest = std::max(widest, static_cast<int>(c.text.size()));
  return widest;
}

// Padded to the full field width so that a shorter value wipes out a longer one on the screen.
// Numbers go to the right and choices to the left: 7 becomes " 7" and "No" becomes "No ".
std::string FieldText(const Draft& draft, int field) {
  std::span<const Choice> choices = kFields[field].choices;
  std::string text =
      choices.empty() ? std::to_string(draft[field]) : std::string(choices[draft[field]].text);
  int width = FieldWidth(field);
  if (choices.empty()) return std::string(width - text.size(), ' ') + text;
  return text + std::string(width - text.size(), ' ');
}

// The file's first lines as the code page shows them.
void ShowFirstLines(Console& console, std::string_view bytes) {
  bytes = WithoutByteOrderMark(bytes);
  std::size_t start = 0;
  for (int k = 0; k < kLayoutFirstLinesShown && start < bytes.size(); ++k) {
    // A last line without a line feed makes find give npos; min turns that into the end of the
    // bytes, and start then lands beyond them, which ends the loop.
    std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    std::string line(bytes.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::replace(line.begin(), line.end(), '\t', ' ');
    console.Write(kLineColumn, kLayoutFirstLinesRow + k,
                  StatementTextToCodePage(StatementBytesAsUtf8(line), kLineWidth));
    start = end + 1;
  }
}

// The widest row counts, so a short heading line does not lower the number; a table without rows
// gives 0.
int ColumnsOf(const CsvTable& table) {
  int columns = 0;
  for (const CsvRow& row : table.rows)
    columns = std::max(columns, static_cast<int>(row.fields.size()));
  return columns;
}

// The label up to its colon or its bracketed keys, whichever comes first: "Date Order (D/M/Y):"
// gives "Date Order".
std::string_view FieldName(int field) {
  std::string_view label = kFields[field].label;
  return label.substr(0, std::min(label.find(':'), label.find(" (")));
}

// Fields named between a head and a tail, within the screen: too long, the shorter head and
// the names without the word "Column", then the names cut, so the tail is always seen.
std::string FittedRow(std::string_view head, std::string_view shortHead, std::string names,
                      std::string_view tail) {
  std::size_t width = kLineWidth;
  if (head.size() + names.size() + tail.size() <= width)
    return std::string(head) + names + std::string(tail);
  constexpr std::string_view kWord = " Column";
  for (std::size_t at; (at = names.find(kWord)) != std::string::npos;)
    names.erase(at, kWord.size());
  // For the misfit row this is 78 - 26 - 16 = 36 cells, so longer names are cut to 33 and three
  // dots. The sizes are unsigned: the short head and the tail must leave at least 3 cells of the
  // line.
  std::size_t room = width - shortHead.size() - tail.size();
  if (names.size() > room) names = names.substr(0, room - 3) + "...";
  return std::string(shortHead) + names + std::string(tail);
}

// The second row gives the kept values only, because the detected ones already stand in the form's
// fields.
void ShowMisfit(Console& console, const KeptLayoutMisfit& misfit, const CsvLayout& detected) {
  std::string differences = KeptLayoutDifferences(misfit.kept, detected);
  console.PrintCentred(FittedRow("The Kept Layout Does Not Fit: ", "Kept Layout Does Not Fit: ",
                                 misfit.columns, "; Detected Again"),
                       kLayoutMisfitRow);
  std::string kept =
      differences.empty() ? "Detected As Kept" : FittedRow("Kept: ", "Kept: ", differences, "");
  console.PrintCentred(kept, kLayoutKeptRow);
}

void DrawForm(Program& program, std::string_view bytes, int columns, const Draft& draft) {
  Console& console = program.console;
  DrawScreenHeader(program, "CSV Statement Layout");
  console.Select(ColourRole::Normal);
  ShowFirstLines(console, bytes);
  console.PrintCentred("Columns In The File: " + std::to_string(columns) + "   (0 Means None)",
                       kLayoutColumnsRow);
  for (int field = 0; field < kFieldCount; ++field) {
    console.Write(LabelColumn(field), Row(field), kFields[field].label);
    console.Write(FieldColumn(field), Row(field), FieldText(draft, field));
  }
  console.ShowStatus(kLayoutHint);
}

// False when the cursor stays on the field: a choice stepped with Space or F1, or refused.
bool EditLayoutField(Console& console, Draft& draft, int field, int key) {
  std::span<const Choice> choices = kFields[field].choices;
  int column = FieldColumn(field), row = Row(field);
  bool moves = true;
  if (choices.empty()) {
    // A key that is no digit leaves the column as it is and moves on.
    if (key == KeyCode::F1 || (key >= '0' && key <= '9')) {
      std::string typed =
          EditField(console, column, row, kColumnWidth, "N", key, std::to_string(draft[field]), 0);
      // Held to what two digits can show. The number of columns in the file plays no part here; it
      // goes to CheckCsvLayout when the form is confirmed.
      draft[field] = std::clamp(static_cast<int>(ReadNumberPrefix(typed)), 0, kMostColumn);
    }
  } else if (key == KeyCode::Space || key == KeyCode::F1) {
    // Steps round to the first choice after the last: from YMD, (2 + 1) % 3 gives 0, which is DMY.
    draft[field] = (draft[field] + 1) % static_cast<int>(choices.size());
    moves = false;
  } else {
    // Keys beyond 255 are no characters and are kept as they are: cut down to a char, 324 would
    // become 68 and pass for the letter D.
    int upper = key >= 0 && key <= 255
                    ? static_cast<unsigned char>(UpperCodePage(static_cast<char>(key)))
                    : key;
    auto found = std::find_if(choices.begin(), choices.end(),
                              [upper](const Choice& c) { return c.key == upper; });
    moves = found != choices.end();
    if (moves)
      draft[field] = static_cast<int>(found - choices.begin());
    else
      console.Beep();
  }
  console.Write(column, row, FieldText(draft, field));
  return moves;
}

// The field loop until Esc.
const HelpLine kLayoutHelp[] = {
    {"Up, Down, Enter", "Move Between The Fields"},
    {"a digit, F1", "A Column's Number (0 Means None)"},
    {"Space, F1", "Step Through A Field's Choices"},
    {"a letter", "The Choice Starting With It"},
    {"Esc", "Finish: The Layout Is Right"},
    kHelpKeyLine,
};

void EditFields(Console& console, Draft& draft) {
  HelpScope help(console, kLayoutHelp);
  int field = 1;  // FormFieldAfterKey counts from 1
  for (;;) {
    int index = field - 1;
    console.PrintHighlighted(FieldColumn(index), Row(index), FieldText(draft, index));
    int key = console.ReadKey();
    // Written plain again before the key is acted on, so no highlight stays behind when the cursor
    // moves.
    console.Write(FieldColumn(index), Row(index), FieldText(draft, index));
    if (key == KeyCode::Esc) return;
    // An edit that is complete counts as Down, so typing fills one field after another. A stepped
    // or refused choice, and F1, hand their own key to FormFieldAfterKey instead.
    if (StartsFieldEdit(key) && EditLayoutField(console, draft, index, key) && key != KeyCode::F1)
      key = KeyCode::Down;
    field = FormFieldAfterKey(key, field, kFieldCount);
  }
}

}  // namespace

// Compares the two layouts as drafts and lists each differing field with the value from kept. If
// kept has date column 1 and a decimal comma where the other has 2 and a point, the text is "Date
// Column 1, Decimal Mark Comma"; equal layouts give an empty text.
std::string KeptLayoutDifferences(const CsvLayout& kept, const CsvLayout& layout) {
  Draft was = DraftOf(kept), now = DraftOf(layout);
  std::string out;
  for (int field = 0; field < kFieldCount; ++field) {
    if (was[field] == now[field]) continue;
    std::string value = FieldText(was, field);
    // FieldText pads to the field's width, and the padding would show in the middle of the list. A
    // value always has some character other than a blank, so both searches find one.
    value.erase(0, value.find_first_not_of(' '));
    value.erase(value.find_last_not_of(' ') + 1);
    out += (out.empty() ? "" : ", ") + std::string(FieldName(field)) + " " + value;
  }
  return out;
}

std::optional<CsvLayout> EditCsvLayout(Program& program, std::string_view fileBytes,
                                       CsvLayout layout, const KeptLayoutMisfit* misfit) {
  Console& console = program.console;
  int columns = ColumnsOf(ReadCsvTable(fileBytes));
  Draft draft = DraftOf(layout);
  DrawForm(program, fileBytes, columns, draft);
  // With a misfit, the caller passes the newly detected layout as the one to edit, so the kept
  // layout is compared with what the form now shows.
  if (misfit) ShowMisfit(console, *misfit, layout);
  for (;;) {
    EditFields(console, draft);
    ImportAnswer answer = AskYesNoOrLeave(console, kLayoutQuestion);
    if (answer == ImportAnswer::Leave) return std::nullopt;
    // Only Y has the draft checked. After N or a refusal the loop goes back to the fields with the
    // same draft, so nothing entered is lost.
    if (answer == ImportAnswer::Yes) {
      CsvLayout chosen = LayoutOf(draft);
      std::string refused = CheckCsvLayout(chosen, columns);
      if (refused.empty()) return chosen;
      console.PressSpaceToContinue(refused);
    }
    console.ShowStatus(kLayoutHint);
  }
}

}  // namespace cw
