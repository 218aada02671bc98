#include "setup/types_editor.h"

#include <algorithm>

#include "console/field_editor.h"
#include "console/list_frame.h"
#include "console/text_fit.h"
#include "store/type_table.h"

namespace cw {
namespace {

constexpr int kTypeCodeColumn = 23, kTypeCodeWidth = 4;
constexpr int kTypeDescriptionColumn = 28, kTypeDescriptionWidth = 30;
constexpr int kTypeDividers[] = {27};
constexpr ListColumn kTypeColumns[] = {
    {kTypeCodeColumn, kTypeCodeColumn + kTypeCodeWidth - 1},
    {kTypeDescriptionColumn, kTypeDescriptionColumn + kTypeDescriptionWidth - 1}};
constexpr ListFrameLayout kTypesLayout{
    22, 37, kTypeCodeColumn, "Type Description", kTypeDividers, kTypeColumns};
constexpr std::string_view kInstructions =
    "[PgDn] Move Down Page, [PgUp] Move Up Page, [Esc] To Finish";

struct TypesEditorState {
  Program& program;
  DataSet& data;
  ListCursor cursor;
  bool onDescription = false;
};

// The highest index the cursor may reach: the empty row after the types, while there is room.
int LastRow(const DataSet& data) { return std::min(data.TypeCount + 1, kMaxTypes); }

void WriteTypeRow(Console& console, const DataSet& data, int index, int row, Attr attr) {
  TransactionType shown;
  if (index >= 1 && index <= LastRow(data)) shown = data.Types[index];
  console.screen().Write(kTypeCodeColumn, row, FitText(shown.code, kTypeCodeWidth), attr);
  console.screen().Write(kTypeDescriptionColumn, row,
                         FitText(shown.description, kTypeDescriptionWidth), attr);
}

void WriteNormalRow(TypesEditorState& s, int index, int row) {
  WriteTypeRow(s.program.console, s.data, index, row, s.program.console.AttrOf(ColourRole::Normal));
}

void RedrawPage(TypesEditorState& s) {
  RedrawListPage(s.program.console, kTypesLayout, s.cursor,
                 [&](int index, int row) { WriteNormalRow(s, index, row); });
}

void ShowMove(TypesEditorState& s, ListMove move) {
  ShowListMove(s.program.console, kTypesLayout, s.cursor, move,
               [&](int index, int row) { WriteNormalRow(s, index, row); });
}

// Edits the current field; returns the key the rest of the pass acts on.
int EditCurrentField(TypesEditorState& s, int key) {
  Console& console = s.program.console;
  TransactionType& type = s.data.Types[s.cursor.index];
  int row = s.cursor.row;
  if (!s.onDescription) {
    std::string code =
        UpperText(EditField(console, kTypeCodeColumn, row, kTypeCodeWidth, "S", key, type.code, 0));
    if (!code.empty()) type.code = code;  // a code cannot be emptied, only deleted
    console.Write(kTypeCodeColumn, row, FitText(type.code, kTypeCodeWidth));
  } else if (type.code.empty()) {
    key = KeyCode::F1;  // no description before a code
  } else {
    type.description = EditField(console, kTypeDescriptionColumn, row, kTypeDescriptionWidth, "S",
                                 key, type.description, 0);
  }
  if (type.code.empty() || key == KeyCode::F1) return key;
  if (s.cursor.index == s.data.TypeCount + 1) ++s.data.TypeCount;
  return KeyCode::Enter;
}

// Types below the deleted one move up; an uncounted code typed with F1 on the empty row
// only clears that row.
void RemoveType(DataSet& data, int index) {
  if (index > data.TypeCount) {
    data.Types[index] = {};
    return;
  }
  int last = LastRow(data);
  for (int slot = index; slot < last; ++slot) data.Types[slot] = data.Types[slot + 1];
  data.Types[last] = {};
  --data.TypeCount;
}

void DeleteCurrentType(TypesEditorState& s) {
  Console& console = s.program.console;
  Attr blinking = console.AttrOf(ColourRole::Blink);
  WriteTypeRow(console, s.data, s.cursor.index, s.cursor.row, blinking);
  console.ShowStatus("Please Confirm To Delete Entry (Y/N)?");
  if (console.ReadChoiceKey('Y', 'N') == "Y") {
    RemoveType(s.data, s.cursor.index);
    ShowMove(s, s.cursor.AfterDelete(LastRow(s.data)));
  } else {
    WriteNormalRow(s, s.cursor.index, s.cursor.row);
  }
  console.ShowStatus(kInstructions);
}

void ActOnKey(TypesEditorState& s, int key, int last) {
  ListCursor& cursor = s.cursor;
  switch (key) {
    case KeyCode::Right:
      s.onDescription = true;
      break;
    case KeyCode::Left:
      s.onDescription = false;
      break;
    case KeyCode::Enter:
      if (!s.onDescription) {
        s.onDescription = true;
      } else if (cursor.index < last) {
        s.onDescription = false;
        ShowMove(s, cursor.Down(last));
      }
      break;
    case KeyCode::Down:
      ShowMove(s, cursor.Down(last));
      break;
    case KeyCode::Up:
      ShowMove(s, cursor.Up());
      break;
    case KeyCode::PgUp:
      ShowMove(s, cursor.PageUp(last));
      break;
    case KeyCode::PgDn:
      ShowMove(s, cursor.PageDown(last));
      break;
    case KeyCode::Home:
      cursor.Home();
      RedrawPage(s);
      break;
    case KeyCode::End:
      ShowMove(s, cursor.End(last));
      break;
    case KeyCode::F10:
      if (last > 1 && !s.data.Types[cursor.index].code.empty()) DeleteCurrentType(s);
      break;
    default:
      break;
  }
}

void DrawTypesScreen(TypesEditorState& s) {
  DrawScreenHeader(s.program, "Add/Amend Transaction Types");
  s.program.console.ShowStatus(kInstructions);
  DrawListFrame(s.program.console, kTypesLayout);
  RedrawPage(s);
}

}  // namespace

void TypesEditor(Program& program) {
  TypesEditorState s{program, program.data, {}};
  if (s.data.TypeCount < kMaxTypes) s.data.Types[s.data.TypeCount + 1] = {};
  DrawTypesScreen(s);
  for (;;) {
    int last = LastRow(s.data);
    int key =
        s.onDescription
            ? ShowFieldAndReadKey(program.console, kTypeDescriptionColumn, s.cursor.row,
                                  kTypeDescriptionWidth, s.data.Types[s.cursor.index].description)
            : ShowFieldAndReadKey(program.console, kTypeCodeColumn, s.cursor.row, kTypeCodeWidth,
                                  s.data.Types[s.cursor.index].code);
    if (key == KeyCode::Esc) break;
    if (StartsFieldEdit(key)) key = EditCurrentField(s, key);
    ActOnKey(s, key, last);
  }
  if (s.data.TypeCount > 1) SortTypes(s.data);
}

}  // namespace cw
