#include "console/field_editor.h"

#include <algorithm>

#include "console/help_window.h"
#include "console/number_mask.h"
#include "console/number_text.h"
#include "text/case_rule.h"
#include "text/charsets.h"

namespace cw {
namespace {

enum class FieldKind { Text, Number, SignedNumber };

struct Field {
  FieldKind kind = FieldKind::Text;
  int width = 1;
  int decimals = 0;    // always 0 for text
  std::string buffer;  // width characters, then "." and the decimals when there are any
  std::string_view takes;  // a one-letter field's letters (upper case); empty: all of the kind
  bool endFilled = false;  // typed into the last position of a part; typing is refused


  bool Numeric() const { return kind != FieldKind::Text; }
  bool HasPoint() const { return decimals > 0; }
  int PointAt() const { return width + 1; }
  int Length() const { return static_cast<int>(buffer.size()); }
};

bool Acceptable(const Field& field, int key) {
  if (!field.takes.empty())
    return key >= 0 && key <= 255 &&
           field.takes.find(UpperCodePage(static_cast<char>(key))) != std::string_view::npos;
  bool digit = key >= '0' && key <= '9';
  switch (field.kind) {
    case FieldKind::Number:
      return digit;
    case FieldKind::SignedNumber:
      return digit || key == '-';
    case FieldKind::Text:
      break;
  }
  return IsTextCharacter(key);
}

// Number and one-letter fields refuse, with a beep, a character they do not take.
bool RefusesWrongKeys(const Field& field) { return field.Numeric() || !field.takes.empty(); }

// The last position of the integer part or of the whole field: typing stops there.
bool AtPartEnd(const Field& field, int p) {
  return p == field.Length() || (field.HasPoint() && p == field.width);
}

FieldKind KindOf(std::string_view mode) {
  // NM goes first, since the test for N would match it too. A mode that fits neither, an empty one
  // included, is text.
  if (mode.rfind("NM", 0) == 0) return FieldKind::SignedNumber;
  if (mode.rfind("N", 0) == 0) return FieldKind::Number;
  return FieldKind::Text;
}

std::string Fitted(std::string_view text, int width) {
  std::string fitted(text.substr(0, width));
  fitted.resize(width, kPlaceholder);
  return fitted;
}

// The buffer of F1 on a present value: the integer part left-aligned, the decimals cut
// (not rounded) and padded with "0".
std::string PresentBuffer(const Field& field, std::string_view value) {
  if (!field.Numeric()) return Fitted(value, field.width);
  std::size_t point = value.find('.');
  // The integer part keeps its first characters: 1234.5 with width 3 and decimals 2 becomes
  // 123.50. A missing fraction becomes zeros, not placeholders.
  std::string buffer = Fitted(value.substr(0, point), field.width);
  if (!field.HasPoint()) return buffer;
  std::string decimals(point == std::string_view::npos ? "" : value.substr(point + 1));
  decimals.resize(field.decimals, '0');
  return buffer + "." + decimals;
}

std::string NewBuffer(const Field& field, int firstKey) {
  std::string buffer(field.width, kPlaceholder);
  if (field.HasPoint()) buffer += "." + std::string(field.decimals, kPlaceholder);
  buffer[0] = static_cast<char>(firstKey);
  return buffer;
}

// The characters without the fixed point: digits carry across it as one row.
std::string RowOf(const Field& field) {
  std::string row = field.buffer;
  if (field.HasPoint()) row.erase(field.PointAt() - 1, 1);
  return row;
}

void SetRow(Field& field, std::string row) {
  if (field.HasPoint()) row.insert(row.begin() + (field.PointAt() - 1), '.');
  field.buffer = std::move(row);
}

// Positions past the point drop by one more, as the row has no point: with width 5, position 5 is
// index 4 and position 7 is index 5.
int RowIndex(const Field& field, int position) {
  return field.HasPoint() && position > field.PointAt() ? position - 2 : position - 1;
}

// Shifts the row right and drops its last character, so the length stays. Digits can cross into
// the decimals: inserting at position 1 of 123.45 leaves an empty position, then 12.34.
void InsertPlaceholder(Field& field, int position) {
  std::string row = RowOf(field);
  row.insert(row.begin() + RowIndex(field, position), kPlaceholder);
  row.pop_back();
  SetRow(field, std::move(row));
}

void DeleteAt(Field& field, int position) {
  std::string row = RowOf(field);
  row.erase(RowIndex(field, position), 1);
  row += kPlaceholder;
  SetRow(field, std::move(row));
}

void MoveRight(const Field& field, int& p) {
  if (p < field.Length()) ++p;
  if (field.HasPoint() && p == field.PointAt()) ++p;
}

void MoveLeft(const Field& field, int& p) {
  if (p > 1) --p;
  if (field.HasPoint() && p == field.PointAt()) --p;
}

// Applies one editing key; true when the buffer changed and must be rewritten.
bool ApplyKey(Console& console, Field& field, int key, int& p) {
  bool changed = false;
  int before = p;
  if (Acceptable(field, key)) {
    if (field.endFilled) {
      console.Beep();
      return false;
    }
    field.buffer[p - 1] = static_cast<char>(key);
    changed = true;
    if (AtPartEnd(field, p))
      field.endFilled = field.Length() > 1;
    else
      key = KeyCode::Right;
  } else if (key == '.' && field.HasPoint()) {
    if (p <= field.width) p = field.PointAt() + 1;
  } else if (key == KeyCode::Ins) {
    InsertPlaceholder(field, p);
    changed = true;
  } else if (key == KeyCode::Backspace && p > 1) {
    int at = p - 1;
    if (field.HasPoint() && at == field.PointAt()) at = field.width;
    DeleteAt(field, at);
    changed = true;
    key = KeyCode::Left;
  } else if (key == KeyCode::Del) {
    DeleteAt(field, p);
    changed = true;
  } else if (key == KeyCode::Home) {
    p = 1;
  } else if (RefusesWrongKeys(field) && IsTextCharacter(key)) {
    console.Beep();
  }
  if (key == KeyCode::Right) MoveRight(field, p);
  if (key == KeyCode::Left) MoveLeft(field, p);
  if (p != before) field.endFilled = false;
  return changed;
}

// Gaps inside the text become blanks and leading blanks stay. In an all-blank field the search
// gives npos, and npos + 1 is 0, so everything is erased.
std::string TextResult(const Field& field) {
  std::string text = field.buffer;
  std::replace(text.begin(), text.end(), kPlaceholder, ' ');
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Empty positions are dropped, not blanked, so digits on both sides of a gap join: 1, a gap and 2
// give 12.
std::string NumberBuffer(const Field& field) {
  std::string text = field.buffer;
  text.erase(std::remove(text.begin(), text.end(), kPlaceholder), text.end());
  return text;
}

// The numeric prefix as typed, in its shortest form ("12", ".5", "-3", "0"). Built from the
// digits themselves: a double written back at full precision could show 70.9 as
// 70.90000000000001.
std::string ShortestTypedNumber(std::string_view text) {
  std::size_t i = std::min(text.find_first_not_of(' '), text.size());
  bool negative = i < text.size() && text[i] == '-';
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  auto digits = [&] {
    std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return std::string(text.substr(from, i - from));
  };
  std::string whole = digits(), fraction;
  if (i < text.size() && text[i] == '.') {
    ++i;
    fraction = digits();
  }
  // Outer zeros go: 007.50 becomes 7.5. A part of zeros alone ends up empty, and when both are
  // empty the result is 0, without a sign even for -0.
  whole.erase(0, whole.find_first_not_of('0'));
  fraction.erase(fraction.find_last_not_of('0') + 1);
  if (whole.empty() && fraction.empty()) return "0";
  return (negative ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

// A text of nothing but the letter that shares the cancel marker's code would come back
// as a cancel (or become one once a code is upper-cased), so a cancellable field does not
// take it.
bool ReadsAsCancel(const Field& field) {
  return !field.Numeric() && IsEditCancelled(UpperCodePage(TextResult(field)));
}

// Enter: the result, with the field rewritten as a value rather than a buffer.
std::string FinishField(Console& console, int column, int row, const Field& field) {
  if (!field.Numeric()) {
    std::string text = TextResult(field);
    console.Write(column, row, text + std::string(field.width - text.size(), ' '));
    return text;
  }
  std::string typed = NumberBuffer(field);
  console.Write(column, row, FormatWithMask(ReadNumberPrefix(typed), field.width, field.decimals));
  return ShortestTypedNumber(typed);
}

// The field as it starts: F1 edits the present value, an accepted key starts a new one. A
// key a number or one-letter field does not take is refused with a beep and the present
// value edited; any other key is not the field's. False when the field is not opened.
bool StartField(Console& console, Field& field, int firstKey, std::string_view value, int& p) {
  bool present = firstKey == KeyCode::F1;
  if (!present && !Acceptable(field, firstKey)) {
    if (!RefusesWrongKeys(field) || !IsTextCharacter(firstKey)) return false;
    console.Beep();
    present = true;
  }
  field.buffer = present ? PresentBuffer(field, value) : NewBuffer(field, firstKey);
  p = !present && field.width > 1 ? 2 : 1;
  field.endFilled = !present && field.width == 1 && field.Length() > 1;
  return true;
}

std::string EditParsedField(Console& console, int column, int row, Field field,
                            std::string_view mode, int firstKey, std::string_view value) {
  bool canCancel = !mode.empty() && mode[0] == 'E';
  bool refusesMarker = canCancel || (!mode.empty() && mode[0] == 'C');
  if (field.Numeric() && !value.empty() && value[0] == ' ') value.remove_prefix(1);
  int p = 1;
  if (!StartField(console, field, firstKey, value, p)) return std::string(value);
  console.Select(ColourRole::Normal);
  console.Write(column, row, field.buffer);
  for (;;) {
    int at = column + p - 1;
    std::string here(1, field.buffer[p - 1]);
    console.PrintHighlighted(at, row, here);
    int key = console.ReadKey();
    console.Write(at, row, here);
    if (key == KeyCode::Enter) {
      if (refusesMarker && ReadsAsCancel(field)) {
        console.Beep();
        continue;
      }
      return FinishField(console, column, row, field);
    }
    if (key == KeyCode::Esc) {
      if (canCancel) return std::string(field.width, kCancelMark);
      continue;
    }
    if (ApplyKey(console, field, key, p)) console.Write(column, row, field.buffer);
  }
}

std::string_view ModeLetters(std::string_view mode) {
  if (!mode.empty() && (mode[0] == 'E' || mode[0] == 'C')) mode.remove_prefix(1);
  return mode;
}

}  // namespace

std::string EditField(Console& console, int column, int row, int width, std::string_view mode,
                      int firstKey, std::string_view value, int decimals) {
  Field field;
  field.kind = KindOf(ModeLetters(mode));
  field.width = std::max(width, 1);
  field.decimals = field.Numeric() ? std::max(decimals, 0) : 0;
  return EditParsedField(console, column, row, field, mode, firstKey, value);
}

std::string EditLetterField(Console& console, int column, int row, std::string_view mode,
                            int firstKey, std::string_view value, std::string_view takes) {
  Field field;
  field.takes = takes;
  return EditParsedField(console, column, row, field, mode, firstKey, value);
}

bool IsEditCancelled(std::string_view text) {
  return !text.empty() && text.find_first_not_of(kCancelMark) == std::string_view::npos;
}

// The view points into the caller's storage and must not outlive it.
std::string_view TrimTextView(std::string_view text) {
  if (text.empty() || text[0] == '\0') return {};
  std::size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;  // every ledger record is measured at open
  return text.substr(0, end);
}

std::string TrimText(std::string_view text) { return std::string(TrimTextView(text)); }

const HelpLine kPasswordHelp[] = {
    {"a character", "Shown As *, Four At Most"},
    {"Backspace", "Delete The Last One"},
    {"Enter", "Take The Password"},
    kHelpKeyLine,
};

std::string ReadPassword(Console& console, int column, int row) {
  HelpScope help(console, kPasswordHelp);
  std::string password;
  for (;;) {
    std::string shown(password.size(), '*');
    shown.resize(kPasswordLength, ' ');
    console.Write(column, row, shown);
    int at = column + static_cast<int>(password.size());
    console.PrintHighlighted(at, row, " ");
    int key = console.ReadKey();
    console.Write(at, row, " ");
    if (key == KeyCode::Enter) return password;
    if (key >= 32 && key <= 126 && password.size() < kPasswordLength)
      password += static_cast<char>(key);
    else if (key == KeyCode::Backspace && !password.empty())
      password.pop_back();
  }
}

void ShowNumberHighlighted(Console& console, int column, int row, double value, int width,
                           int decimals) {
  console.PrintHighlighted(column, row, FormatWithMask(value, width, decimals));
}

// The highlight lasts only while the key is awaited. A negative width counts as 0, since substr
// and resize would read it as a huge size.
int ShowFieldAndReadKey(Console& console, int column, int row, int width, std::string_view value) {
  std::string shown(value.substr(0, std::max(width, 0)));
  shown.resize(std::max(width, 0), ' ');
  console.PrintHighlighted(column, row, shown);
  int key = console.ReadKey();
  console.Write(column, row, shown);
  return key;
}

bool IsTextCharacter(int key) {
  return (key >= 32 && key <= 126) || key == kPoundSign || IsCp437Letter(key);
}

bool StartsFieldEdit(int key) { return key == KeyCode::F1 || IsTextCharacter(key); }

// Stops at the ends instead of wrapping: with count 3, Down on field 3 stays at 3.
int FormFieldAfterKey(int key, int field, int count) {
  if ((key == KeyCode::Enter || key == KeyCode::Down) && field < count) return field + 1;
  if (key == KeyCode::Up && field > 1) return field - 1;
  return field;
}

}  // namespace cw
