/*
 * Writes the entries of one account, or of every account in slot order, as CSV records and hands
 * them to the sink in pieces. Each account's code and name are encoded once and start all its
 * records, while a running balance moves from the opening balance through the reconciled entries.
 * An entry that fails the check becomes a note for the caller instead of a record.
 */
#include "export/entries_csv.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "console/field_editor.h"
#include "export/entry_checks.h"
#include "files/csv_text.h"
#include "text/charsets.h"

namespace cw {
namespace {

constexpr int kDecimals = 2;
const std::vector<std::string> kHeadings = {"Account Code", "Account Name", "Date",   "Type",
                                            "Reconciled",   "Description",  "Amount", "Balance"};

// A text cell of code page 437 text; `scratch` keeps its storage from cell to cell.
void AppendText(std::string& record, std::string_view text, std::string& scratch) {
  bool ascii = std::all_of(text.begin(), text.end(),
                           [](char ch) { return static_cast<unsigned char>(ch) < 128; });
  if (ascii) return AppendCsvText(record, text);
  scratch.clear();
  AppendCp437AsUtf8(scratch, text);
  AppendCsvText(record, scratch);
}

// The entry's record after its account's `lead`; the balance on reconciled entries only.
void AppendEntry(std::string& out, std::string_view lead, const BookEntry& entry,
                 std::optional<double> balance, std::string& scratch) {
  out += lead;
  AppendCsvDate(out, entry.date.SortNumber());
  out += ',';
  AppendText(out, entry.type.Text(), scratch);
  out += balance ? ",Y," : ",N,";  // the reconciled mark, the program's own letter
  AppendText(out, entry.description.Text(), scratch);
  out += ',';
  AppendCsvExactNumber(out, entry.amount.Stored(), kDecimals);
  out += ',';
  // The comma before this cell is already out, so an unreconciled record still has eight cells,
  // the last one empty.
  if (balance) AppendCsvNumber(out, *balance, kDecimals);
  out += "\r\n";
}

void AddAccount(const Books& books, int a, ExportText& text, ExportNotes& notes) {
  const Account& account = books.AccountAt(a);
  std::string scratch, lead;  // lead: the code and name that start each of its records
  AppendText(lead, TrimTextView(account.code), scratch);
  lead += ',';
  AppendText(lead, TrimTextView(account.name), scratch);
  lead += ',';
  double running = account.openingBalance;
  for (const BookEntry& entry : books.Entries(a)) {
    // Checked before the balance moves: one infinite or NaN amount would spoil every later balance
    // of the account.
    if (std::string fault = EntryFault(entry); !fault.empty()) {
      notes.push_back(EntryLabel(a, account, entry) + ": " + fault + "; left out");
      continue;
    }
    bool reconciled = entry.reconciled;
    // Opening at 100.00, a reconciled -1.50 shows 98.50, an unreconciled -20.00 shows no balance,
    // and a reconciled 5.00 then shows 103.50.
    if (reconciled) running += entry.amount.Stored();
    AppendEntry(text.text(), lead, entry, reconciled ? std::optional(running) : std::nullopt,
                scratch);
    text.EndRecord();
  }
}

}  // namespace

ExportNotes ExportEntriesCsv(const Books& books, int account, const ExportSink& sink) {
  ExportText text(sink);
  ExportNotes notes;
  // This assignment replaces the buffer's contents, so it must precede the first account.
  text.text() = CsvRecord(kHeadings);
  for (int a = 1; a <= books.AccountCount(); ++a)
    if (account == 0 || account == a) AddAccount(books, a, text, notes);
  text.Flush();
  return notes;
}

}  // namespace cw
