// The exports and the CSV reports over hostile data: accounts whose codes and names, and
// entries whose every byte, come from the input, so that names, transfer pairing, amounts
// and dates of any shape go through the journal, the CSV export and each report's CSV; no
// CSV field may reach a spreadsheet as a formula.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/formula_guard.h"
#include "export/entries_csv.h"
#include "export/journal_export.h"
#include "files/books_reader.h"
#include "files/ledger_store.h"
#include "fuzz_program.h"
#include "model/ledger_entry.h"
#include "reports/account_summary.h"
#include "reports/income_expenditure_summary.h"
#include "reports/manual_transactions_report.h"
#include "reports/report_selection_form.h"
#include "reports/report_writer.h"

namespace {

// Thirty bytes make one account: the code at offset 0, the name at 2 and the opening balance at
// 22. The offsets used when the accounts are filled must keep to this layout.
constexpr std::size_t kAccountBytes = 2 + 20 + 8;         // code, name, opening balance
constexpr std::size_t kEntryBytes = 1 + cw::kEntryBytes;  // account, record

class KeptPaper : public cw::PaperSink {
 public:
  void Send(std::string_view bytes) override { kept += bytes; }
  std::string kept;
};

// Aborts on a field of the comma-separated text that a spreadsheet would run as a formula:
// one beginning with "=", "+", "-", "@", a tab or CR that is not a plain number.
void CheckNoFormulas(std::string_view csv) {
  std::string field;
  bool quoted = false;
  auto check = [&field] {
    bool number = field.size() > 1 && field[0] == '-' &&
                  field.find_first_not_of("0123456789.", 1) == std::string::npos;
    if (cw::LooksLikeFormula(field) && !number) std::abort();
    field.clear();
  };
  for (std::size_t i = 0; i < csv.size(); ++i) {
    char ch = csv[i];
    if (quoted && ch == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
      field += '"';
      ++i;
    } else if (ch == '"') {
      quoted = !quoted;
    } else if (!quoted && (ch == ',' || ch == '\n')) {
      check();
    } else if (quoted || ch != '\r') {
      field += ch;
    }
  }
  check();
}

void WriteCsvReports(cw::Program& program) {
  cw::FillCriteriaDefaults(program);
  int all = program.data.AccountCount + 1;
  cw::ReportWriter summary(program, std::make_unique<KeptPaper>(), cw::ReportFormat::Csv);
  cw::WriteAccountSummary(summary);
  cw::ReportWriter transactions(program, std::make_unique<KeptPaper>(), cw::ReportFormat::Csv);
  cw::WriteManualTransactionsReport(transactions, all, false);
  cw::ReportWriter income(program, std::make_unique<KeptPaper>(), cw::ReportFormat::Csv);
  cw::WriteIncomeExpenditureSummary(income, all, cw::TotalIncomeExpenditure(program, all));
  for (cw::ReportWriter* writer : {&summary, &transactions, &income})
    CheckNoFormulas(static_cast<KeptPaper*>(writer->Paper())->kept);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  cw::fuzz::FuzzProgram fuzz;
  cw::Program& program = fuzz.program;
  cw::DataSet& set = program.data;
  set.YearStartMonth = 1 + data[0] % 12;
  set.YearStartYear = data[0] % 100;
  set.Year = cw::DeriveFinancialYear(set.YearStartMonth, set.YearStartYear);
  set.TypeCount = 3;
  set.Types[1] = {"A:B", "Odd; type"};
  set.Types[2] = {"FOOD", "Food \x9C"};
  set.Types[3] = {"TRAN", "Transfers"};
  std::size_t at = 1;
  int accounts = 1 + data[0] % cw::kMaxAccounts;
  for (int a = 1; a <= accounts && at + kAccountBytes <= size; ++a, at += kAccountBytes) {
    const char* bytes = reinterpret_cast<const char*>(data + at);
    double opening = 0;
    std::memcpy(&opening, bytes + 22, sizeof opening);
    set.Accounts[a] = {
        "", std::string(bytes + 2, 20), std::string(bytes, 2), 0, 0, opening, opening, 0, 0};
    set.AccountCount = a;
  }
  if (set.AccountCount == 0) return 0;
  if (!cw::CreateLedgerFiles(program, "F")) return 0;
  for (; at + kEntryBytes <= size; at += kEntryBytes) {
    int account = 1 + data[at] % set.AccountCount;
    cw::LedgerEntry entry;
    cw::DecodeEntry(data + at + 1, entry);
    cw::AppendEntry(program, account, entry);
  }
  std::string text;
  cw::ExportSink keep = [&text](std::string_view piece) { text += piece; };
  try {
    cw::Books books = cw::ReadBooks(program);
    cw::ExportJournal(books, 0, keep);
    cw::ExportJournal(books, 1 + data[0] % set.AccountCount, keep);
    // The same set as two years: every entry dated before the year is found carried.
    cw::ExportJournal({{&books, 0}, {&books, 0}}, keep);
    text.clear();
    cw::ExportEntriesCsv(books, 0, keep);
    CheckNoFormulas(text);
    WriteCsvReports(program);
  } catch (const cw::Abandoned&) {
  }
  cw::CloseLedgerFiles(program);
  return 0;
}
