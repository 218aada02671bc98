/*
 * Lets the user edit the memo lines of one account in a box. AccountMemo copies the chosen
 * account's lines, DrawMemoBox shows them, and EditLines changes the copy until Esc. A Y at the
 * closing question writes the whole copy back, and otherwise it is dropped. Lines are numbered
 * from 1, so element 0 of MemoLines is not shown or edited.
 */
#include "setup/account_memo.h"

#include <array>

#include "console/field_editor.h"
#include "console/help_window.h"
#include "console/text_fit.h"
#include "dataset/pick_lists.h"
#include "dataset/screen_header.h"

namespace cw {
namespace {

constexpr int kBoxColumn = 18, kBoxRow = 8, kBoxWidth = 46, kBoxHeight = 11;
constexpr int kNameColumn = 30, kAccountNameWidth = 20;
constexpr int kLabelColumn = 19, kLineColumn = 33;
constexpr int kFirstLineRow = 10;

using MemoLines = std::array<std::string, kMemoLines + 1>;

int LineRow(int line) { return kFirstLineRow + line - 1; }

void DrawMemoBox(Program& program, int slot, const MemoLines& lines) {
  Console& console = program.console;
  DrawScreenHeader(program, "Set Up/Amend Account Memo");
  console.ShowStatus("[Esc] To Finish");
  console.DrawBox(kBoxColumn, kBoxRow, kBoxWidth, kBoxHeight);
  // The name goes on the box's top row, so it must be written after DrawBox or the frame would
  // cover it.
  console.PrintHighlighted(
      kNameColumn, kBoxRow,
      " " + FitText(program.data.Accounts[slot].name, kAccountNameWidth) + " ");
  for (int line = 1; line <= kMemoLines; ++line) {
    console.Write(kLabelColumn, LineRow(line), "Memo Line " + std::to_string(line) + " :");
    console.Write(kLineColumn, LineRow(line), FitText(lines[line], kMemoWidth));
  }
}

const HelpLine kMemoHelp[] = {
    {"Up, Down, Enter", "Move Between The Lines"},
    {"F1", "Edit The Line"},
    {"a character", "Type A New Line"},
    {"Esc", "Finish: Asks Whether To Save"},
    kHelpKeyLine,
};

void EditLines(Console& console, MemoLines& lines) {
  HelpScope help(console, kMemoHelp);
  int line = 1;
  for (;;) {
    int row = LineRow(line);
    console.PrintHighlighted(kLineColumn, row, FitText(lines[line], kMemoWidth));
    int key = console.ReadKey();
    // Drawn plain before the key is acted on, so neither Esc nor a move leaves the line
    // highlighted.
    console.Write(kLineColumn, row, FitText(lines[line], kMemoWidth));
    if (key == KeyCode::Esc) return;
    if (StartsFieldEdit(key)) {
      lines[line] = EditField(console, kLineColumn, row, kMemoWidth, "S", key, lines[line], 0);
      // A newly typed line moves on as if Down had been pressed; after F1 the key stays F1.
      if (key != KeyCode::F1) key = KeyCode::Down;
    }
    line = FormFieldAfterKey(key, line, kMemoLines);
  }
}

}  // namespace

void AccountMemo(Program& program) {
  Console& console = program.console;
  if (program.data.AccountCount == 0) {
    console.PressSpaceToContinue("No Accounts Have Been Set UP");
    return;
  }
  DrawScreenHeader(program, "Set Up/Amend Account Memo");
  int slot = ChooseAccount(program, "Account", 0);
  if (slot < 1 || slot > program.data.AccountCount) return;
  MemoLines lines = program.data.memo[slot];
  DrawMemoBox(program, slot, lines);
  EditLines(console, lines);
  console.ShowStatus("Please Confirm To Save Memo (Y/N)?");
  if (console.ReadChoiceKey('Y', 'N') == "Y") program.data.memo[slot] = lines;
}

}  // namespace cw
