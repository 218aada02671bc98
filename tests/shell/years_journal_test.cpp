// Three years, each made from the one before with its open entries carried, in one journal:
// hledger and ledger read it, its balance assertions hold, and each year ends at its set's
// book balance; a wrong opening is an assertion that fails.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "console/number_mask.h"
#include "harness/csv_reader.h"
#include "shell/batch_export.h"
#include "shell/batch_fixture.h"

namespace cw::test {
namespace {

// Standard output of a shell command, or nothing when it failed; what it said in `said`.
std::optional<std::string> Output(const std::string& command, std::string* said = nullptr) {
  std::string text;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  if (said != nullptr) *said = text;
  if (::pclose(pipe) != 0) return std::nullopt;
  return text;
}

using Entries = std::vector<std::pair<int, LedgerEntry>>;

DataSet YearFrom(int startYear, double home, double savings, const char* savingsName = "Savings") {
  DataSet data;
  data.YearStartMonth = 4;
  data.YearStartYear = startYear;
  data.Year = DeriveFinancialYear(4, startYear);
  data.LastUpdateDate = MakeDateKey(31, 3, startYear + 1);
  data.AccountCount = 2;
  data.Accounts[1] = {"11-22-33", "Household", "HO", 0, 0, home, home, 0, 0};
  data.Accounts[2] = {"44-55-66", savingsName, "SV", 0, 0, savings, savings, 0, 0};
  data.TypeCount = 3;
  data.Types[1] = {"FOOD", "Food"};
  data.Types[2] = {"PAY", "Wages"};
  data.Types[3] = {"TRAN", "Transfers"};
  return data;
}

// A cheque open through all three years, a transfer whose receiving half clears in the
// second and whose paying half is still open in the third, a card payment cleared in the
// second, a cheque of the second cleared in the third; the savings renamed in the third.
const Entries kFirst = {
    {1, {"010424", "PAY", "*", "Pay", 1000}},
    {1, {"100524", "FOOD", "*", "Shop", -40}},
    {1, {"200325", "FOOD", "", "Cheque 7", -25}},
    {1, {"250325", "TRAN", "", "Transfer To Account SV", -60}},
    {2, {"250325", "TRAN", "", "Transfer From Account HO", 60}},
    {1, {"280325", "FOOD", "", "Card", -5}},
};
const Entries kSecond = {
    {1, {"200325", "FOOD", "", "Cheque 7", -25}},
    {1, {"250325", "TRAN", "", "Transfer To Account SV", -60}},
    {2, {"250325", "TRAN", "*", "Transfer From Account HO", 60}},
    {1, {"280325", "FOOD", "*", "Card", -5}},
    {1, {"010425", "PAY", "*", "Pay", 1000}},
    {1, {"010226", "FOOD", "", "Late cheque", -10}},
};
const Entries kThird = {
    {1, {"200325", "FOOD", "", "Cheque 7", -25}},
    {1, {"250325", "TRAN", "", "Transfer To Account SV", -60}},
    {1, {"010226", "FOOD", "*", "Late cheque", -10}},
    {1, {"010426", "PAY", "*", "Pay", 1000}},
};

class YearsJournal : public BatchDataSetTest {
 protected:
  void WriteSet(const std::string& name, const DataSet& data, const Entries& entries) {
    Program& program = session.program;
    program.data = data;
    ASSERT_TRUE(CreateLedgerFiles(program, name));
    for (const auto& [account, entry] : entries) ASSERT_TRUE(AppendEntry(program, account, entry));
    ASSERT_TRUE(WriteAccountsFile(program, name + ".CW", data.LastUpdateDate));
    CloseLedgerFiles(program);
    ResetDataSet(program);
  }

  // The second year's household opening is `secondOpening` (1060.00 is right).
  void WriteYears(double secondOpening = 1060) {
    WriteSet("Y1", YearFrom(24, 100, 0), kFirst);
    WriteSet("Y2", YearFrom(25, secondOpening, 0), kSecond);
    WriteSet("Y3", YearFrom(26, 2055, 60, "Rainy Day"), kThird);
  }

  int Export(const std::string& first, std::vector<std::string> later) {
    ExportRequest request{"journal", first, "", ""};
    request.laterSets = std::move(later);
    exported.clear();
    return RunCommand([&](Services& services,
                          std::ostream& err) { return RunBatchExport(request, services, err); },
                      exported, said);
  }

  std::string JournalPath() {
    WriteFile("years.journal", exported);
    return (session.dir() / "years.journal").string();
  }

  // An account's balance at the end of `end` (YYYY-MM-DD, exclusive) from both tools.
  std::string Balance(const std::string& account, const std::string& end, bool cleared) {
    std::string journal = JournalPath();
    std::string status = cleared ? " --cleared" : "";
    std::optional<std::string> fromHledger = Output(
        "hledger -f '" + journal + "' bal -N -O csv -e " + end + status + " '^" + account + "$'");
    std::optional<std::string> fromLedger =
        Output("ledger -f '" + journal + "' --pedantic bal --flat --no-total -e " + end + status +
               " --balance-format '%(quantity(display_total))\\n' '^" + account + "$'");
    EXPECT_TRUE(fromHledger && fromLedger) << account << end;
    std::optional<CsvRows> rows = ReadCsv(fromHledger.value_or(""), false);
    std::string hledger = rows && rows->size() == 2 ? (*rows)[1][1] : "";
    std::string ledger = fromLedger.value_or("");
    ledger.erase(ledger.find_last_not_of("\n ") + 1);
    EXPECT_EQ(PlainNumber(std::stod(hledger.empty() ? "0" : hledger), 2),
              PlainNumber(std::stod(ledger.empty() ? "0" : ledger), 2))
        << account << " " << end;
    return PlainNumber(std::stod(hledger.empty() ? "0" : hledger), 2);
  }

  void SetUp() override {
    if (!Output("command -v ledger hledger"))
      GTEST_SKIP() << "ledger and hledger are not installed";
  }

  std::string exported, said;
};

TEST_F(YearsJournal, BothToolsReadItAndEveryYearEndsAtItsBookBalance) {
  WriteYears();
  ASSERT_EQ(Export("Y3", {"Y1", "Y2"}), 0) << said;  // in any order
  EXPECT_EQ(said, "coinwick: Y3: account SV is named Rainy Day here; the journal keeps Savings\n");
  std::string journal = JournalPath();
  ASSERT_TRUE(Output("hledger -f '" + journal + "' check")) << exported;
  ASSERT_TRUE(Output("ledger -f '" + journal + "' --pedantic bal")) << exported;
  // Only the first year opens; the later ones assert.
  auto count = [&](const std::string& text) {
    int n = 0;
    for (std::size_t at = 0; (at = exported.find(text, at)) != std::string::npos; ++at) ++n;
    return n;
  };
  EXPECT_EQ(count("Opening balance\n"), 2) << exported;  // one for each account
  EXPECT_NE(exported.find("2025-04-01 * Balance at the year's start\n"
                          "    Assets:HO Household  0.00 = 970.00\n"),
            std::string::npos)
      << exported;
  EXPECT_NE(exported.find("    Assets:SV Savings  0.00 = 60.00\n"), std::string::npos);
  // Carried entries are written once, with the latest year's marks.
  EXPECT_EQ(count("Cheque 7"), 1);
  EXPECT_EQ(count("Transfer To Account SV"), 1);
  EXPECT_NE(exported.find("2025-03-28 Card\n    * Assets:HO Household  -5.00\n"), std::string::npos)
      << exported;
  // Each year's end: the set's book balance (opening and every entry).
  const struct {
    const char* end;
    const char* home;
    const char* savings;
  } ends[] = {{"2025-04-01", "970.00", "60.00"},
              {"2026-04-01", "1960.00", "60.00"},
              {"2027-04-01", "2960.00", "60.00"}};
  for (const auto& e : ends) {
    EXPECT_EQ(Balance("Assets:HO Household", e.end, false), e.home) << e.end;
    EXPECT_EQ(Balance("Assets:SV Savings", e.end, false), e.savings) << e.end;
  }
  // The last year's reconciled balances are its account summary's.
  EXPECT_EQ(Balance("Assets:HO Household", "2027-04-01", true), "3045.00");
  EXPECT_EQ(Balance("Assets:SV Savings", "2027-04-01", true), "60.00");
}

TEST_F(YearsJournal, AWrongOpeningIsSaidAndItsAssertionFails) {
  WriteYears(1061);
  ASSERT_EQ(Export("Y1", {"Y2", "Y3"}), 0);
  EXPECT_NE(said.find("coinwick: Y2: account HO opens the year at 971.00 but the year before "
                      "ended at 970.00\n"),
            std::string::npos)
      << said;
  std::string journal = JournalPath();
  std::string hledgerSaid, ledgerSaid;
  EXPECT_FALSE(Output("hledger -f '" + journal + "' bal", &hledgerSaid));
  EXPECT_NE(hledgerSaid.find("balance assertion"), std::string::npos) << hledgerSaid;
  EXPECT_FALSE(Output("ledger -f '" + journal + "' bal", &ledgerSaid));
  EXPECT_NE(ledgerSaid.find("Balance assertion off by"), std::string::npos) << ledgerSaid;
}

TEST_F(YearsJournal, YearsThatOverlapOrLeaveAGapAreRefused) {
  WriteYears();
  WriteSet("AGAIN", YearFrom(25, 0, 0), {});
  EXPECT_EQ(Export("Y1", {"Y3"}), kExitUsage);
  EXPECT_NE(said.find("the years of Y1 and Y3 overlap or do not follow one another"),
            std::string::npos)
      << said;
  EXPECT_EQ(Export("Y2", {"AGAIN"}), kExitUsage);
  EXPECT_TRUE(exported.empty());
  EXPECT_EQ(Export("Y1", {"NOSUCH"}), kExitCannotReport);
  EXPECT_EQ(said.find("coinwick: Y1"), std::string::npos) << said;  // said once, for its set
  ExportRequest csv{"csv", "Y1", "", ""};
  csv.laterSets = {"Y2"};
  std::string out;
  EXPECT_EQ(RunCommand([&](Services& services,
                           std::ostream& err) { return RunBatchExport(csv, services, err); },
                       out, said),
            kExitUsage);
}

}  // namespace
}  // namespace cw::test
