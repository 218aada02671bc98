/*
 * Writes data sets straight to disk for the tests to open, using the program's own file routines
 * in a separate session. The household set builds on the general one, then lays its entries over
 * the blank ledger.
 */
#include "e2e/e2e_steps.h"

#include "files/accounts_file.h"
#include "files/ledger_store.h"
#include "harness/session.h"

namespace cw::test {

void WriteDataSetFiles(const std::filesystem::path& dir, const std::string& name,
                       const std::string& dateLine, const std::function<void(DataSet&)>& fill) {
  Session writer;
  Program& program = writer.program;
  fill(program.data);
  std::string stem = (dir / name).string();
  ASSERT_TRUE(WriteAccountsFile(program, stem + ".CW", dateLine));
  ASSERT_TRUE(CreateLedgerFiles(program, stem));
  CloseLedgerFiles(program);
}

void WriteHouseholdDataSet(const std::filesystem::path& dir, double balance,
                           const std::vector<std::string>& records) {
  WriteDataSetFiles(dir, "HOME", "150689", [&](DataSet& data) {
    data.YearStartMonth = 4;
    data.YearStartYear = 89;
    data.Year = DeriveFinancialYear(4, 89);
    data.AccountCount = 1;
    data.Accounts[1] = {"11-22-33", "Household", "HO", 0, 0, 100, balance, 0, 0};
    data.entryCount[1] = static_cast<int>(records.size());
    data.TypeCount = 2;
    data.Types[1] = {"FOOD", "Food"};
    data.Types[2] = {"RENT", "Rent"};
  });
  // Opening for both reading and writing keeps the existing file, so the records replace the first
  // blank ones and the ledger's full length remains.
  std::fstream ledger(dir / "HOME.TRN", std::ios::binary | std::ios::in | std::ios::out);
  for (const std::string& record : records) ledger << record;
}

}  // namespace cw::test
