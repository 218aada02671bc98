/*
 * Tests whether an entry can be exported and builds the text that names it in a note.
 */
#include "export/entry_checks.h"

#include <cmath>

#include "console/field_editor.h"

namespace cw {
namespace {

// Control codes as blanks: a note is one line.
void AppendPrintable(std::string& out, std::string_view text) {
  // Without the cast, bytes from 128 up would be negative where char is signed and become blanks.
  for (char ch : text) out += static_cast<unsigned char>(ch) < 32 ? ' ' : ch;
}

}  // namespace

std::string EntryFault(const BookEntry& entry) {
  if (!entry.date.Valid()) return "its date is not a date";
  if (!std::isfinite(entry.amount.Stored())) return "its amount is not a number";
  return "";
}

std::string EntryLabel(int slot, const Account& account, const BookEntry& entry) {
  std::string label;
  label.reserve(96);
  label += "account ";
  label += std::to_string(slot);
  label += " (";
  AppendPrintable(label, TrimTextView(account.code));
  label += ' ';
  AppendPrintable(label, TrimTextView(account.name));
  label += "), ";
  // Entries refused for their date are labelled too, so a bad date shows its key, control codes
  // blanked.
  if (entry.date.Valid())
    label += entry.date.Text();
  else
    AppendPrintable(label, entry.date.Key());
  label += ' ';
  AppendPrintable(label, entry.description.Text());
  label += ' ';
  entry.amount.AppendExact(label);
  return label;
}

}  // namespace cw
