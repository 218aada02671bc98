/*
 * Decides whether an entry can be exported and builds the text that names it in a note. EntryFault
 * gives the first fault it finds, date before amount.
 */
#include "export/entry_checks.h"

#include <cmath>

#include "calendar/dates.h"
#include "console/field_editor.h"
#include "console/number_mask.h"

namespace cw {
namespace {

// Control codes as blanks: a note is one line.
void AppendPrintable(std::string& out, std::string_view text) {
  // The cast keeps bytes from 128 up, negative where char is signed, from being taken for control
  // codes.
  for (char ch : text) out += static_cast<unsigned char>(ch) < 32 ? ' ' : ch;
}

}  // namespace

std::string EntryFault(const LedgerEntryView& entry) {
  if (!IsValidDateKey(entry.date)) return "its date is not a date";
  if (!std::isfinite(entry.amount)) return "its amount is not a number";
  return "";
}

std::string EntryLabel(int slot, const Account& account, const LedgerEntryView& entry) {
  std::string label;
  label.reserve(96);
  label += "account ";
  label += std::to_string(slot);
  label += " (";
  AppendPrintable(label, TrimTextView(account.code));
  label += ' ';
  AppendPrintable(label, TrimTextView(account.name));
  label += "), ";
  // Labels are made for faulty entries too, so a date that fails the check is shown as its stored
  // characters.
  if (IsValidDateKey(entry.date))
    label += DateText(entry.date);
  else
    AppendPrintable(label, entry.date);
  label += ' ';
  AppendPrintable(label, entry.description);
  label += ' ';
  label += ExactDecimal(entry.amount, 2);
  return label;
}

}  // namespace cw
