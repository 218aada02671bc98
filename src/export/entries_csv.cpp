#include "export/entries_csv.h"

#include <vector>

#include "calendar/dates.h"
#include "console/cp437.h"
#include "console/field_editor.h"
#include "console/number_mask.h"
#include "export/entry_checks.h"
#include "files/csv_text.h"
#include "files/ledger_store.h"
#include "program/program.h"

namespace cw {
namespace {

constexpr int kDecimals = 2;
const std::vector<std::string> kHeadings = {"Account Code", "Account Name", "Date",
                                            "Type",         "Reconciled",   "Description",
                                            "Amount",       "Balance"};

void AddAccount(Program& program, int a, ExportResult& result) {
  const Account& account = program.data.Accounts[a];
  std::string code = Cp437ToUtf8(TrimText(account.code));
  std::string name = Cp437ToUtf8(TrimText(account.name));
  double running = account.openingBalance;
  for (int p = 1; p <= program.data.entryCount[a]; ++p) {
    LedgerEntryView entry = ReadReportEntry(program, a, p);
    if (std::string fault = EntryFault(entry); !fault.empty()) {
      result.notes.push_back(EntryLabel(a, account, entry) + ": " + fault + "; left out");
      continue;
    }
    bool reconciled = IsReconciledMark(entry.mark);
    if (reconciled) running += entry.amount;
    const std::string fields[] = {code,
                                  name,
                                  IsoDateText(entry.date),
                                  Cp437ToUtf8(entry.type),
                                  reconciled ? "Y" : "N",
                                  Cp437ToUtf8(entry.description),
                                  ExactDecimal(entry.amount, kDecimals),
                                  reconciled ? PlainNumber(running, kDecimals) : ""};
    result.text += CsvRecord(fields);
  }
}

}  // namespace

ExportResult ExportEntriesCsv(Program& program, int account) {
  ExportResult result;
  result.text = CsvRecord(kHeadings);
  for (int a = 1; a <= program.data.AccountCount; ++a)
    if (account == 0 || account == a) AddAccount(program, a, result);
  return result;
}

}  // namespace cw
