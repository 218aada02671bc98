#include "setup/types_editor.h"

#include <algorithm>

#include "console/field_editor.h"
#include "console/help_window.h"
#include "console/list_screen.h"
#include "console/text_fit.h"
#include "dataset/choose_type.h"
#include "dataset/open_close.h"
#include "dataset/screen_header.h"
#include "model/type_table.h"
#include "text/case_rule.h"

namespace cw {
namespace {

// The highest index the cursor may reach: the empty row after the types, while there is room.
int LastRow(const DataSet& data) { return std::min(data.TypeCount + 1, kMaxTypes); }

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

const HelpLine kTypesHelp[] = {
    {"a character", "Type A New Code Or Description"},
    {"F1", "Edit The Code Or Description"},
    {"Left, Right", "Code Or Description"},
    {"Enter", "Code, Then Description, Then The Next Row"},
    {"Up, Down", "Move One Entry"},
    {"PgUp, PgDn", "Move One Page"},
    {"Home, End", "First Entry, Empty Row After The Last"},
    {"F10", "Delete The Type (Y/N)"},
    {"Esc", "Finish, Types Sorted By Code"},
    kHelpKeyLine,
};

class TypesList : public TwoColumnList {
 public:
  explicit TypesList(Program& program)
      : TwoColumnList(program.console, kTypesLayout, {.homeAlwaysRedraws = true}),
        program_(program),
        data_(program.data) {}

  int Last() const override { return LastRow(data_); }

  std::string FieldText(int index, bool description) const override {
    TransactionType shown;
    if (index >= 1 && index <= LastRow(data_)) shown = data_.Types[index];
    return description ? shown.description : shown.code;
  }

  HelpTable HelpKeys() const override { return kTypesHelp; }
  bool StartsEdit(int key) const override { return StartsFieldEdit(key); }
  int EditAtCursor(int key) override;
  int OwnKey(int key) override;

  bool InUseAtCursor() const override { return !data_.Types[cursor.index].code.empty(); }
  void RemoveAtCursor() override {
    RemoveType(data_, cursor.index);
    SaveOpenDataSet(program_);
  }

 private:
  Program& program_;
  DataSet& data_;
  // Enter after an edit goes by the last row as it was before the edit; 0 when none.
  int lastBeforeEdit_ = 0;
};

// Edits the current field; returns the key the rest of the pass acts on. A changed type
// is saved before the next key.
int TypesList::EditAtCursor(int key) {
  lastBeforeEdit_ = LastRow(data_);
  TransactionType& type = data_.Types[cursor.index];
  TransactionType before = type;
  int row = cursor.row;
  if (!OnSecond()) {
    std::string code = TypeCodeFromField(EditField(console, kTypeCodeCell.column, row,
                                                   kTypeCodeCell.width, "CS", key, type.code, 0));
    if (!code.empty()) type.code = code;  // a code cannot be emptied, only deleted
    console.Write(kTypeCodeCell.column, row, FitText(type.code, kTypeCodeCell.width));
  } else if (type.code.empty()) {
    key = KeyCode::F1;  // no description before a code
  } else {
    type.description = EditField(console, kTypeDescriptionCell.column, row,
                                 kTypeDescriptionCell.width, "S", key, type.description, 0);
  }
  bool changed = type.code != before.code || type.description != before.description;
  bool counted = !type.code.empty() && key != KeyCode::F1;
  if (counted && cursor.index == data_.TypeCount + 1) {
    ++data_.TypeCount;
    changed = true;
  }
  if (changed && cursor.index <= data_.TypeCount) SaveOpenDataSet(program_);
  return counted ? KeyCode::Enter : key;
}

int TypesList::OwnKey(int key) {
  int last = lastBeforeEdit_ != 0 ? lastBeforeEdit_ : LastRow(data_);
  lastBeforeEdit_ = 0;
  return ColumnKey(key, last);
}

}  // namespace

void TypesEditor(Program& program) {
  DataSet& data = program.data;
  if (data.TypeCount < kMaxTypes) data.Types[data.TypeCount + 1] = {};
  DrawScreenHeader(program, "Add/Amend Transaction Types");
  TypesList list(program);
  RunListScreen(list);
  if (data.TypeCount > 1) SortTypes(data);
}

}  // namespace cw
