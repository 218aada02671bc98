#include "export/entry_checks.h"

#include <cmath>

#include "calendar/dates.h"
#include "console/cp437.h"
#include "console/field_editor.h"
#include "console/number_mask.h"

namespace cw {

std::string EntryFault(const LedgerEntryView& entry) {
  if (!IsValidDateKey(entry.date)) return "its date is not a date";
  if (!std::isfinite(entry.amount)) return "its amount is not a number";
  return "";
}

std::string EntryLabel(int slot, const Account& account, const LedgerEntryView& entry) {
  std::string date = IsValidDateKey(entry.date) ? DateText(entry.date) : std::string(entry.date);
  std::string label = "account " + std::to_string(slot) + " (" + TrimText(account.code) + " " +
                      TrimText(account.name) + "), " + date + " " +
                      std::string(entry.description) + " " + ExactDecimal(entry.amount, 2);
  for (char& ch : label)
    if (static_cast<unsigned char>(ch) < 32) ch = ' ';
  return Cp437ToUtf8(label);
}

}  // namespace cw
