/*
 * Adds an account or amends a chosen one through a form. AccountForm gets a slot from ChooseSlot,
 * starts an AccountDraft empty or from that slot, and lets EditForm change the draft until Esc.
 * The user then confirms: N drops the draft, while a code that CodeRefused turns down leads back
 * into the form with the draft kept. SaveDraft alone writes to the account, so the slot is
 * untouched until then. Field numbers 1 to 8 tie kFields, the draft's accessors and the key
 * handling together.
 */
#include "setup/account_form.h"

#include <algorithm>
#include <array>
#include <utility>

#include "console/field_editor.h"
#include "console/help_window.h"
#include "console/number_mask.h"
#include "console/number_text.h"
#include "console/text_fit.h"
#include "dataset/pick_lists.h"
#include "dataset/screen_header.h"
#include "text/case_rule.h"

namespace cw {
namespace {

constexpr int kBoxColumn = 19, kBoxRow = 6, kBoxWidth = 42, kBoxHeight = 17;
constexpr int kLabelColumn = 20;
constexpr int kTextWidth = 20, kCodeWidth = 2, kNumberWidth = 7;
constexpr int kFieldCount = 8;
constexpr std::string_view kExitHint = "Press [Esc] To Exit";
constexpr std::string_view kReservedCode = "**";

enum class FieldKind { Text, Code, Number, Flag };

struct FormField {
  int row;
  std::string_view label;
  int column;
  FieldKind kind;
  int width;
  int decimals;
};

// Entry 0 is empty so that field numbers, which start at 1, index the table directly. Reordering
// the entries means changing the numbers in AccountDraft's accessors too.
constexpr std::array<FormField, kFieldCount + 1> kFields = {{
    {},
    {7, "Account Number:", 40, FieldKind::Text, kTextWidth, 0},
    {9, "Account Name:", 40, FieldKind::Text, kTextWidth, 0},
    {11, "Account Code:", 40, FieldKind::Code, kCodeWidth, 0},
    {13, "Min Warning Limit:", 53, FieldKind::Number, kNumberWidth, 0},
    {15, "Min Warning Limit On:", 57, FieldKind::Flag, 3, 0},
    {17, "Max Warning Limit:", 53, FieldKind::Number, kNumberWidth, 0},
    {19, "Max Warning Limit On:", 57, FieldKind::Flag, 3, 0},
    {21, "Opening Balance:", 50, FieldKind::Number, kNumberWidth, 2},
}};

struct AccountDraft {
  std::string number;
  std::string name;
  std::string code;
  double minLimit = 0;
  int minLimitOn = 0;
  double maxLimit = 0;
  int maxLimitOn = 0;
  double openingBalance = 0;
  // Kept apart so that a new opening balance shifts the balance by the same amount: an opening of
  // 100 with a balance of 130 gives 30 here, and changing the opening to 150 saves a balance of
  // 180.
  double movement = 0;  // balance - opening balance: the reconciled entries' effect

  // The accessors pick a member by field number and end in a fallback, so the caller must match
  // the field's kind first: Number(5) would quietly give the opening balance.
  std::string& Text(int field) { return field == 1 ? number : field == 2 ? name : code; }
  double& Number(int field) {
    return field == 4 ? minLimit : field == 6 ? maxLimit : openingBalance;
  }
  int& Flag(int field) { return field == 5 ? minLimitOn : maxLimitOn; }
};

// Number and name are trimmed here and fitted to their width again by SaveDraft; the code is taken
// as stored, so a one-letter code arrives with its "*".
AccountDraft DraftOf(const Account& account) {
  return {
      TrimText(account.number), TrimText(account.name), account.code,
      account.minLimit,         account.minLimitOn,     account.maxLimit,
      account.maxLimitOn,       account.openingBalance, account.balance - account.openingBalance};
}

// Both words are three characters wide, so either one covers the other on the screen. A flag other
// than 1 reads as No.
std::string FlagText(int flag) { return flag == 1 ? "Yes" : " No"; }

// The field as the form shows it when it is not the current one.
std::string FieldText(AccountDraft& draft, int field) {
  const FormField& f = kFields[field];
  switch (f.kind) {
    case FieldKind::Number:
      return FormatWithMask(draft.Number(field), f.width, f.decimals);
    case FieldKind::Flag:
      return FlagText(draft.Flag(field));
    case FieldKind::Text:
    case FieldKind::Code:
      break;
  }
  return FitText(draft.Text(field), f.width);
}

void DrawForm(Console& console, AccountDraft& draft) {
  console.ShowStatus(kExitHint);
  console.DrawBox(kBoxColumn, kBoxRow, kBoxWidth, kBoxHeight);
  for (int field = 1; field <= kFieldCount; ++field) {
    console.Write(kLabelColumn, kFields[field].row, kFields[field].label);
    console.Write(kFields[field].column, kFields[field].row, FieldText(draft, field));
  }
}

// The field is drawn plain again before the key is returned, so moving on leaves no highlight
// behind.
int MarkFieldAndReadKey(Console& console, AccountDraft& draft, int field) {
  const FormField& f = kFields[field];
  if (f.kind == FieldKind::Number)
    ShowNumberHighlighted(console, f.column, f.row, draft.Number(field), f.width, f.decimals);
  else
    console.PrintHighlighted(f.column, f.row, FieldText(draft, field));
  int key = console.ReadKey();
  console.Write(f.column, f.row, FieldText(draft, field));
  return key;
}

// Numbers go to the field editor with a leading blank unless negative.
std::string NumberFieldText(double value) {
  std::string text = ShortestNumberText(value);
  return value < 0 ? text : " " + text;
}

// Upper case, without the leading blanks that the accounts file would drop at the next open.
std::string CodeText(const std::string& typed) {
  // For blank or empty text find_first_not_of gives npos; std::min turns that into the size, so
  // substr yields an empty code instead of throwing. "  ab" becomes "AB".
  return UpperCodePage(typed.substr(std::min(typed.find_first_not_of(' '), typed.size())));
}

void EditFormField(Console& console, AccountDraft& draft, int field, int key) {
  const FormField& f = kFields[field];
  switch (f.kind) {
    case FieldKind::Text:
      draft.Text(field) =
          EditField(console, f.column, f.row, f.width, "S", key, draft.Text(field), 0);
      break;
    case FieldKind::Code:
      draft.code =
          CodeText(EditField(console, f.column, f.row, f.width, "S", key, draft.code, 0));
      console.Write(f.column, f.row, FitText(draft.code, f.width));
      break;
    case FieldKind::Number:
      draft.Number(field) =
          ReadNumberPrefix(EditField(console, f.column, f.row, f.width, "NM", key,
                                     NumberFieldText(draft.Number(field)), f.decimals));
      break;
    case FieldKind::Flag:
      // The key is itself the new value here; one other than Y or N, F1 included, leaves the flag
      // as it was.
      if (key == 'Y' || key == 'y') draft.Flag(field) = 1;
      if (key == 'N' || key == 'n') draft.Flag(field) = 0;
      console.Write(f.column, f.row, FlagText(draft.Flag(field)));
      break;
  }
}

// The field loop, from field 1 until Esc.
const HelpLine kAccountHelp[] = {
    {"Up, Down, Enter", "Move Between The Fields"},
    {"F1", "Edit The Field's Contents"},
    {"a character", "Type A New Value"},
    {"Y, N", "In A Limit On/Off Field: Yes Or No"},
    {"Esc", "Finish: Asks Whether To Save"},
    kHelpKeyLine,
};

void EditForm(Console& console, AccountDraft& draft) {
  HelpScope help(console, kAccountHelp);
  int field = 1;
  for (;;) {
    int key = MarkFieldAndReadKey(console, draft, field);
    if (key == KeyCode::Esc) return;
    if (StartsFieldEdit(key)) {
      EditFormField(console, draft, field, key);
      // A typed value moves on as if Down had been pressed; after F1 the key is passed on
      // unchanged.
      if (key != KeyCode::F1) key = KeyCode::Down;
    }
    field = FormFieldAfterKey(key, field, kFieldCount);
  }
}

// The code as it would be stored: a single character gets "*" after it.
std::string StoredCode(const std::string& code) { return code.size() == 1 ? code + "*" : code; }

// A refused code keeps the user in the form; an empty one beeps before the message too. A
// code of only the letter that shares the cancel marker's code is reserved as well: no
// field that takes an account code could be given it.
bool CodeRefused(Console& console, const AccountDraft& draft) {
  // Checking the stored form catches a lone "*" too: it would become "**", the reserved code.
  std::string stored = StoredCode(draft.code);
  if (draft.code.empty()) {
    console.Beep();
    console.PressSpaceToContinue("Account Code Is Not Defined");
  } else if (stored == kReservedCode || IsEditCancelled(UpperCodePage(stored))) {
    console.PressSpaceToContinue("Reserved Account Code");
  } else {
    return false;
  }
  // The confirmation question replaced the exit hint, so it is put back for the next round of
  // editing.
  console.ShowStatus(kExitHint);
  return true;
}

void SaveDraft(AccountDraft draft, Account& account) {
  // Limits entered the wrong way round are exchanged: 500 and 100 are saved as 100 and 500.
  if (draft.minLimit > draft.maxLimit) std::swap(draft.minLimit, draft.maxLimit);
  account.number = FitText(draft.number, kTextWidth);
  account.name = FitText(draft.name.empty() ? "No Name" : draft.name, kTextWidth);
  account.code = UpperCodePage(StoredCode(draft.code));
  account.minLimit = draft.minLimit;
  account.maxLimit = draft.maxLimit;
  account.minLimitOn = draft.minLimitOn;
  account.maxLimitOn = draft.maxLimitOn;
  account.openingBalance = draft.openingBalance;
  account.balance = draft.openingBalance + draft.movement;
}

// The account slot the form works on, or 0 when the form does not open.
int ChooseSlot(Program& program, int mode) {
  DataSet& data = program.data;
  if (mode == kAddAccount) {
    if (data.AccountCount + 1 > kMaxAccounts) {
      program.console.PressSpaceToContinue("Maximum Number Of Accounts Set Up");
      return 0;
    }
    DrawScreenHeader(program, "Add Account");
    // The slot after the last account. It is not counted until AccountForm has saved into it, so
    // leaving the form adds nothing.
    return data.AccountCount + 1;
  }
  if (data.AccountCount == 0) {
    program.console.PressSpaceToContinue("No Accounts Set Up");
    return 0;
  }
  DrawScreenHeader(program, "Amend Account");
  int slot = ChooseAccount(program, "Account For Amendment", 0);
  if (slot < 1 || slot > data.AccountCount) return 0;
  DrawScreenHeader(program, "Amend Account");
  return slot;
}

}  // namespace

void AccountForm(Program& program, int mode) {
  int slot = ChooseSlot(program, mode);
  if (slot == 0) return;
  Console& console = program.console;
  AccountDraft draft = mode == kAddAccount ? AccountDraft{} : DraftOf(program.data.Accounts[slot]);
  DrawForm(console, draft);
  for (;;) {
    EditForm(console, draft);
    console.ShowStatus(mode == kAddAccount
                           ? "Please Confirm To Save Account Details (Y/N)?"
                           : "Please Confirm To Save Amended Account Details (Y/N)?");
    if (console.ReadChoiceKey('Y', 'N') == "N") return;
    if (!CodeRefused(console, draft)) break;
  }
  SaveDraft(draft, program.data.Accounts[slot]);
  // Raised last, once the new slot holds the account.
  if (mode == kAddAccount) ++program.data.AccountCount;
}

}  // namespace cw
