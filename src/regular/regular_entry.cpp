/*
 * Leads the user through one definition's fields in a fixed order, working on a draft copied from
 * the data set. The copy goes back only when the last field is accepted, so Esc at an earlier one
 * needs no undoing. The order matters: the type decides whether a destination is asked for, and
 * type and accounts together decide whether the amount is a debit or a credit. Refused values stay
 * in the draft and are offered again.
 */
#include "regular/regular_entry.h"

#include <cmath>
#include <optional>

#include "calendar/date_field.h"
#include "console/field_editor.h"
#include "console/number_mask.h"
#include "console/number_text.h"
#include "console/text_fit.h"
#include "model/date.h"
#include "model/type_table.h"
#include "program/program.h"
#include "regular/regular_list.h"
#include "text/case_rule.h"

namespace cw {
namespace {

constexpr std::string_view kFrequencyHint =
    "(D)ay (W)eek (F)ortnight (M)onth (B)i-Month (Q)uarter (H)alf Year (Y)early";
// These letters must match those StepOf in the posting walk knows; one accepted here but missing
// there would make a definition that posts nothing.
constexpr std::string_view kFrequencies = "DWFMBQHY";

struct EntryForm {
  Program& program;
  Console& console;
  int row;
  std::string_view statusText;
  std::string_view hint;
  RegularTransaction draft;
};

bool IsTransfer(const EntryForm& f) { return f.draft.typeCode == kTransferType; }

// One text field with Esc allowed, started on its present value; nullopt when cancelled.
std::optional<std::string> EditText(EntryForm& f, ListCell cell, std::string_view value) {
  std::string text =
      EditField(f.console, cell.column, f.row, cell.width, "ES", KeyCode::F1, value, 0);
  if (IsEditCancelled(text)) return std::nullopt;
  return text;
}

std::optional<DateKey> EditDate(EntryForm& f, int column, int firstKey, std::string_view value) {
  DateFieldRules rules;
  rules.canCancel = true;
  std::string date =
      EditDateField(f.console, column, f.row, firstKey, value, rules, f.program.CurrentYear);
  if (IsEditCancelled(date)) return std::nullopt;
  return date;
}

// The message takes over the status line, so the form's own text has to be put back afterwards.
void Refuse(EntryForm& f, std::string_view message) {
  f.console.PressSpaceToContinue(message);
  f.console.ShowStatus(f.statusText);
}

bool EditDates(EntryForm& f, int column, int startKey) {
  for (;;) {
    auto start = EditDate(f, column, startKey, f.draft.startDate);
    if (!start) return false;
    f.draft.startDate = *start;
    auto expiry = EditDate(f, kRegularExpiryCell.column, KeyCode::F1, f.draft.expiryDate);
    if (!expiry) return false;
    f.draft.expiryDate = *expiry;
    // An expiry equal to the start is accepted and allows a single occurrence, the start date
    // itself.
    if (!(Date(f.draft.expiryDate) < Date(f.draft.startDate))) return true;
    Refuse(f, "Expirey Date Must Be After Start Date");
    // The key that opened the form belongs to the first pass only; used again, a digit would be
    // typed into the date a second time.
    startKey = KeyCode::F1;
  }
}

// The message refusing a type, or "" when the type may be used.
std::string_view TypeRefusal(const EntryForm& f, std::string_view type) {
  if (type == kTransferType && f.program.data.AccountCount < 2)
    return "At Least 2 Accounts Must Be Set Up To Use TRAN";
  if (type.empty()) return "A Type Must Be Specified";
  return "";
}

bool EditType(EntryForm& f) {
  for (;;) {
    auto type = EditText(f, kRegularTypeCell, f.draft.typeCode);
    if (!type) return false;
    f.draft.typeCode = UpperCodePage(*type);
    std::string_view refusal = TypeRefusal(f, f.draft.typeCode);
    if (refusal.empty()) {
      // An undefined type only draws a warning and is kept. FindType searches by halves, so the
      // type table must be in code order here.
      if (FindType(f.program.data, f.draft.typeCode) >= kTypeNotFound)
        f.console.PressSpaceToContinue("Warning Type Is Undefined");
      f.console.ShowStatus(f.statusText);
      break;
    }
    Refuse(f, refusal);
  }
  f.console.Write(kRegularTypeCell.column, f.row,
                  FitText(f.draft.typeCode, kRegularTypeCell.width));
  return true;
}

bool EditFrequency(EntryForm& f) {
  f.console.ShowStatus(kFrequencyHint);
  for (;;) {
    auto letter = EditText(f, kRegularFrequencyCell, f.draft.frequency);
    if (!letter) return false;
    f.draft.frequency = UpperCodePage(*letter);
    // The length test is needed because find also succeeds for an empty text and for a run of
    // neighbouring letters such as "WF".
    if (f.draft.frequency.size() == 1 && kFrequencies.find(f.draft.frequency) != kFrequencies.npos)
      break;
    f.console.Beep();
  }
  f.console.ShowStatus(f.statusText);
  f.console.Write(kRegularFrequencyCell.column, f.row, f.draft.frequency);
  return true;
}

bool EditMark(EntryForm& f) {
  std::string mark = EditLetterField(f.console, kRegularMarkCell.column, f.row, "ES", KeyCode::F1,
                                     f.draft.reconciledMark, "* ");
  if (IsEditCancelled(mark)) return false;
  // A blank is stored as an empty mark, so the cell is cleared by hand below.
  f.draft.reconciledMark = mark == "*" ? "*" : "";
  if (f.draft.reconciledMark.empty()) f.console.Write(kRegularMarkCell.column, f.row, " ");
  return true;
}

// An account code, or empty; a code no account has is silently asked for again.
bool EditCode(EntryForm& f, ListCell cell, std::string& code) {
  for (;;) {
    auto typed = EditText(f, cell, code);
    if (!typed) return false;
    // The code is the draft's own field, so an unknown one is shown again for correction.
    code = UpperCodePage(*typed);
    f.console.Write(cell.column, f.row, FitText(code, cell.width));
    if (code.empty() || FindAccount(f.program.data, code) != 0) return true;
  }
}

std::string_view AccountsRefusal(const EntryForm& f) {
  const RegularTransaction& d = f.draft;
  // Must come before the equality test, since two empty codes are also equal and would get the
  // wrong message.
  if (d.fromAccount.empty() && d.toAccount.empty()) return "Either From Or To Must Be Defined";
  if (d.fromAccount == d.toAccount) return "From And To Cannot Be The Same";
  if (IsTransfer(f) && (d.fromAccount.empty() || d.toAccount.empty()))
    return "From And To Must Be Defined When Using TRAN";
  return "";
}

bool EditAccounts(EntryForm& f) {
  for (;;) {
    // Shown again on every pass, because a refusal overwrites the list of codes.
    f.console.ShowStatus(f.hint);
    if (!EditCode(f, kRegularFromCell, f.draft.fromAccount)) return false;
    // Outside a transfer the destination is asked for only when the source is empty, so just one
    // side is filled. The refusal of equal codes can therefore arise only for a transfer.
    bool askTo = f.draft.fromAccount.empty() || IsTransfer(f);
    if (askTo && !EditCode(f, kRegularToCell, f.draft.toAccount)) return false;
    // A destination kept from an earlier transfer would turn the payment into a credit.
    if (!askTo && !f.draft.toAccount.empty()) {
      f.draft.toAccount.clear();
      f.console.Write(kRegularToCell.column, f.row, std::string(kRegularToCell.width, ' '));
    }
    std::string_view refusal = AccountsRefusal(f);
    if (refusal.empty()) return true;
    f.console.PressSpaceToContinue(refusal);
  }
}

bool EditDescription(EntryForm& f) {
  f.console.ShowStatus(f.statusText);
  auto text = EditText(f, kRegularDescriptionCell, f.draft.description);
  if (!text) return false;
  f.draft.description = *text;
  return true;
}

// One pass over the amount cell the rules choose; nullopt when cancelled.
std::optional<double> EditAmountOnce(EntryForm& f, bool debit) {
  double& amount = f.draft.amount;
  // Debits are held as negative amounts. When the accounts or type have changed the side, the old
  // figure is wiped from the other column and the new cell starts at 0.
  if (debit && amount > 0) {
    f.console.Write(kRegularCreditCell.column, f.row, std::string(kRegularCreditCell.width, ' '));
    amount = 0;
  } else if (!debit && amount < 0) {
    f.console.Write(kRegularDebitCell.column, f.row, std::string(kRegularDebitCell.width, ' '));
    amount = 0;
  }
  int column = debit ? kRegularDebitCell.column : kRegularCreditCell.column;
  std::string text = EditField(f.console, column, f.row, kRegularAmountWidth, "EN", KeyCode::F1,
                               " " + ShortestNumberText(std::fabs(amount)), kRegularAmountDecimals);
  if (IsEditCancelled(text)) return std::nullopt;
  double value = ReadNumberPrefix(text);
  // The sign is put back after editing: -25.5 is shown as 25.5 in the debit cell, and typing 30
  // there returns -30.
  return debit ? -value : value;
}

bool EditAmount(EntryForm& f) {
  // Without a destination the money leaves the source account, and a transfer is entered from the
  // source's side; only a definition with a destination alone is a credit.
  bool debit = f.draft.toAccount.empty() || IsTransfer(f);
  for (;;) {
    auto amount = EditAmountOnce(f, debit);
    if (!amount) return false;
    f.draft.amount = *amount;
    if (f.draft.amount == 0)
      f.console.PressSpaceToContinue("A Value For Credit Or Debit Must Be Entered");
    f.console.ShowStatus(f.statusText);
    if (f.draft.amount != 0) return true;
  }
}

}  // namespace

std::string AccountCodeHint(const DataSet& data) {
  std::string hint;
  for (int slot = 1; slot <= data.AccountCount; ++slot)
    hint += " (" + data.Accounts[slot].code + "),";
  // Every code adds a trailing comma and the last one is dropped. With no accounts the text is
  // empty, and pop_back on an empty string is undefined.
  if (!hint.empty()) hint.pop_back();
  return hint;
}

int EditRegularTransaction(Program& program, int column, int screenRow, int position,
                           std::string_view statusText, std::string_view accountCodeHint,
                           int startKey) {
  DataSet& data = program.data;
  int index = data.RegularOrder[position];
  EntryForm f{program,    program.console, screenRow,
              statusText, accountCodeHint, data.Regulars[index]};
  // The && chain sets the order of the fields and stops at the first one cancelled.
  bool stored = EditDates(f, column, startKey) && EditType(f) && EditFrequency(f) && EditMark(f) &&
                EditAccounts(f) && EditDescription(f) && EditAmount(f);
  if (!stored) return 0;
  // Only the definition's slot is written; RegularCount and RegularOrder are left as they are,
  // also when a free position was filled.
  data.Regulars[index] = f.draft;
  return 1;
}

}  // namespace cw
