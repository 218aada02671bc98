/*
 * Lets the user pick a transaction type from a list drawn over the current screen, or define a new
 * one in place. ChooseType clears the rows, builds a TypePick and hands it to RunListScreen, which
 * drives it through the overrides. The pick ends with a code in chosen_, set either by Enter on a
 * type or by a new type that has been inserted and saved. Refused input leaves its reason in
 * refusal_, shown once in place of the hint before the next key.
 */
#include "dataset/choose_type.h"

#include <algorithm>
#include <vector>

#include "console/field_editor.h"
#include "console/help_window.h"
#include "console/list_screen.h"
#include "dataset/open_close.h"
#include "model/type_table.h"
#include "text/case_rule.h"

namespace cw {
namespace {

constexpr std::string_view kTransferRefused = "TRAN Is Kept For Transfers";
constexpr std::string_view kTypeDefined = "Transaction Type Is Already Defined";
constexpr std::string_view kTypesFull = "There Is No Room For Another Type";

const HelpLine kTypePickHelp[] = {
    {"Enter", "Choose The Highlighted Type"},
    {"Ins", "A New Type: Its Code, Then Its Description"},
    {"a character", "A New Type's Code, On The Empty Last Row"},
    {"Up, Down", "Move One Type"},
    {"PgUp, PgDn", "Move One Page"},
    {"Home, End", "First Type, Empty Row After The Last"},
    {"Esc", "Cancel (A New Type Too)"},
    kHelpKeyLine,
};

class TypePick : public ListScreen {
 public:
  explicit TypePick(Program& program)
      : ListScreen(program.console, kTypesLayout), program_(program) {
    // Slots count from 1 and TRAN is skipped, so a list index and a slot can differ; TypeAt
    // translates through slots_.
    const DataSet& data = program.data;
    for (int slot = 1; slot <= data.TypeCount; ++slot)
      if (data.Types[slot].code != kTransferType) slots_.push_back(slot);
  }

  void StartAt(std::string_view code) {
    auto at = std::find_if(slots_.begin(), slots_.end(), [&](int slot) {
      return SameCode(program_.data.Types[slot].code, code);
    });
    // An unknown code, or TRAN, leaves the cursor where the list starts it.
    if (at == slots_.end()) return;
    cursor.index = static_cast<int>(at - slots_.begin()) + 1;
    // A type beyond the first page is placed on the page's last row, with the ones before it
    // above.
    cursor.row = kListTopRow + std::min(cursor.index - 1, kListPageRows - 1);
  }
  const std::string& Chosen() const { return chosen_; }

  // The empty row for a new type counts only while the table has room; the minimum of 1 keeps a
  // row for the cursor even when nothing is listed.
  int Last() const override { return std::max(1, TypeRows() + Room()); }
  void DrawRow(int index, int row, Attr attr) override {
    DrawTypeRow(console, index <= TypeRows() ? TypeAt(index) : TransactionType{}, row, attr);
  }
  ListCell CursorCell() const override { return kTypeCodeCell; }
  std::string CursorText() const override {
    return OnEmptyRow() ? std::string() : TypeAt(cursor.index).code;
  }
  HelpTable HelpKeys() const override { return kTypePickHelp; }
  std::string Hint() const override { return std::string(kTypePickHint); }

  bool StartsEdit(int key) const override {
    // Ins works on any row, but Enter or a character starts a new type only on the empty row;
    // elsewhere Enter chooses, in OwnKey.
    return key == KeyCode::Ins || (OnEmptyRow() && (StartsFieldEdit(key) || key == KeyCode::Enter));
  }
  int EditAtCursor(int key) override;
  int OwnKey(int key) override {
    if (key != KeyCode::Enter || OnEmptyRow()) return key;
    chosen_ = TypeAt(cursor.index).code;
    return kNoListKey;
  }
  bool Finished() const override { return !chosen_.empty(); }

  void BeforeKey() override {
    console.ShowStatus(refusal_.empty() ? Hint() : refusal_);
    refusal_.clear();
  }
  bool InUseAtCursor() const override { return false; }
  void RemoveAtCursor() override {}

 private:
  int TypeRows() const { return static_cast<int>(slots_.size()); }
  int Room() const { return program_.data.TypeCount < kMaxTypes ? 1 : 0; }
  bool OnEmptyRow() const { return cursor.index > TypeRows(); }
  const TransactionType& TypeAt(int index) const { return program_.data.Types[slots_[index - 1]]; }
  void Refuse(std::string_view why) {
    console.Beep();
    refusal_ = why;
  }
  std::string NewCode(int key);

  Program& program_;
  std::vector<int> slots_;  // the types listed, in code order
  std::string chosen_, refusal_;
};

// The code typed on the empty row; "" when abandoned or refused.
std::string TypePick::NewCode(int key) {
  // A key that starts no field edit is replaced by F1, which opens the field.
  int first = StartsFieldEdit(key) ? key : KeyCode::F1;
  std::string code = TypeCodeFromField(EditField(console, kTypeCodeCell.column, cursor.row,
                                                 kTypeCodeCell.width, "ES", first, "", 0));
  // Tested before the lookup, so that TRAN gets its own reason even when it is in the table.
  if (code == kTransferType) {
    Refuse(kTransferRefused);
    return {};
  }
  if (!code.empty() && FindType(program_.data, code) < kTypeNotFound) {
    Refuse(kTypeDefined);
    return {};
  }
  return code;
}

// A new type on the empty row, the cursor taken there first.
int TypePick::EditAtCursor(int key) {
  if (!Room()) {
    Refuse(kTypesFull);
    return kNoListKey;
  }
  int oldTop = cursor.Top();
  if (cursor.End(Last()) == ListMove::Paged) ShowPage(ListPage::End, oldTop);
  TransactionType type{NewCode(key), ""};
  if (!type.code.empty()) {
    WriteListCell(console, kTypeCodeCell, cursor.row, type.code,
                  console.AttrOf(ColourRole::Normal));
    type.description = EditField(console, kTypeDescriptionCell.column, cursor.row,
                                 kTypeDescriptionCell.width, "ES", KeyCode::F1, "", 0);
  }
  // Nothing has entered the table yet, so abandoning only needs the row redrawn, which wipes the
  // code written above.
  if (type.code.empty() || IsEditCancelled(type.description)) {
    DrawNormalRow(cursor.index, cursor.row);
    return kNoListKey;
  }
  InsertType(program_.data, type);
  SaveOpenDataSet(program_);
  // slots_ is not rebuilt after the insertion; chosen_ makes Finished true, and Chosen returns the
  // code without it.
  chosen_ = type.code;
  return kNoListKey;
}

}  // namespace

void DrawTypeRow(Console& console, const TransactionType& type, int row, Attr attr) {
  WriteListCell(console, kTypeCodeCell, row, type.code, attr);
  WriteListCell(console, kTypeDescriptionCell, row, type.description, attr);
}

std::string ChooseType(Program& program, std::string_view current) {
  // Nothing of the screen under the list's rows may read as part of it.
  program.console.ClearWindow(1, kListBoxRow, kScreenColumns, kListBoxRow + kListBoxHeight - 1);
  TypePick pick(program);
  pick.StartAt(current);
  RunListScreen(pick);
  return pick.Chosen();
}

}  // namespace cw
