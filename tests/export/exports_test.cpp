// The exports and the pairing of transfer halves on books made in memory: the journal's text,
// the CSV as an RFC 4180 reader reads it, and which halves pair.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "export/entries_csv.h"
#include "export/journal_export.h"
#include "export/odd_books.h"
#include "export/transfer_pairs.h"
#include "harness/csv_reader.h"
#include "harness/memory_books.h"

namespace cw::test {
namespace {

class ExportsTest : public testing::Test {
 protected:
  void WriteDataSet(const DataSet& data,
                    const std::vector<std::pair<int, LedgerEntry>>& entries = {}) {
    books = MemoryBooks{};
    books.data = data;
    for (const auto& [account, entry] : entries) books.Add(account, entry);
  }
  // The export of every account, or of the account with `code`; `said` is its notes, a
  // line each.
  void Export(const std::string& format, const std::string& code = "") {
    int account = 0;
    for (int a = books.data.AccountCount; a >= 1; --a)
      if (books.data.Accounts[a].code == code) account = a;
    ExportSink sink = [this](std::string_view text) { exported += text; };
    Books made = books.Make();
    ExportNotes notes = format == "journal" ? ExportJournal(made, account, sink)
                                            : ExportEntriesCsv(made, account, sink);
    said.clear();
    for (const std::string& note : notes) said += note + "\n";
  }

  MemoryBooks books;
  std::string exported, said;
};

// Halves pair only as a transfer writes them: the same date, opposite amounts, each naming
// the other's account; an amended or re-dated half stands alone, and so does its partner.
TEST_F(ExportsTest, HalvesPairOnlyByDateAmountAndTheCodesTheyName) {
  DataSet data = OddData();
  data.AccountCount = 2;
  WriteDataSet(data, {{1, {"010589", "TRAN", "*", "Transfer To Account SV", -10}},
                      {1, {"020589", "TRAN", "", "Transfer To Account SV", -30}},
                      {1, {"030589", "TRAN", "", "Transfer To Account SV", -5}},
                      {2, {"030589", "TRAN", "", "Transfer From Account XX", 5}},
                      {2, {"040589", "TRAN", "", "Transfer From Account HO", 5}},
                      {2, {"020589", "TRAN", "*", "Transfer From Account HO", 20}},
                      {2, {"010589", "TRAN", "", "Transfer From Account HO", 10}}});
  Export("journal");
  const std::string ho = "Assets:HO Caf\xC3\xA9 , Bar- Tab", sv = "Assets:SV Savings";
  EXPECT_NE(exported.find("\n1989-05-01 Transfer To Account SV\n    * " + ho + "  -10.00\n    " +
                          sv + "  10.00\n"),
            std::string::npos)
      << exported;
  for (const char* alone :
       {"02/05/89 Transfer To Account SV -30.00", "03/05/89 Transfer To Account SV -5.00",
        "03/05/89 Transfer From Account XX 5.00", "04/05/89 Transfer From Account HO 5.00",
        "02/05/89 Transfer From Account HO 20.00"})
    EXPECT_NE(said.find(std::string(alone) + ": no other half found"), std::string::npos) << alone;
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 5);
  // The paired receiving half is in its pair's transaction, not one of its own.
  std::size_t receiving = 0;
  for (std::size_t at = 0;
       (at = exported.find("Transfer From Account HO\n", at)) != std::string::npos; ++at)
    ++receiving;
  EXPECT_EQ(receiving, 2u);
  EXPECT_EQ(exported.find("1989-05-01 Transfer From"), std::string::npos);
}

TEST_F(ExportsTest, TheCsvIsEveryEntryInDisplayOrderAsAnRfc4180ReaderReadsIt) {
  std::vector<std::pair<int, LedgerEntry>> entries = kOddEntries;
  entries.push_back({2, {"080489", "FOOD", "*", "Say \"cheese\", twice", -0.1}});
  WriteDataSet(OddData(), entries);
  Export("csv");
  EXPECT_EQ(said, "");
  std::optional<CsvRows> table = ReadCsv(exported);
  ASSERT_TRUE(table) << exported;
  const std::string cafe = "Caf\xC3\xA9 ; Bar:  Tab";
  const CsvRows expected = {
      {"Account Code", "Account Name", "Date", "Type", "Reconciled", "Description", "Amount",
       "Balance"},
      {"HO", cafe, "1989-03-31", "FOOD", "Y", "Before the year", "-3.00", "97.00"},
      {"HO", cafe, "1989-04-01", "FOOD", "Y", "Bread; rolls", "-1.50", "95.50"},
      {"HO", cafe, "1989-04-02", "FOOD", "N", "* Milk", "-0.55", ""},
      {"HO", cafe, "1989-04-03", "PAY", "Y", "(April) pay", "1234.56", "1330.06"},
      {"HO", cafe, "1989-04-04", "A:B", "N", "", "7.10", ""},
      {"HO", cafe, "1989-04-05", "TRAN", "Y", "Transfer To Account SV", "-50.00", "1280.06"},
      {"HO", cafe, "1989-04-08", "food", "Y", "Typed in lower case", "-2.00", "1278.06"},
      {"SV", "Savings", "1989-04-05", "TRAN", "N", "Transfer From Account HO", "50.00", ""},
      {"SV", "Savings", "1990-04-01", "FOOD", "Y", "After the year", "-9.00", "-29.25"},
      {"SV", "Savings", "1989-04-08", "FOOD", "Y", "Say \"cheese\", twice", "-0.10", "-29.35"},
      {"SV", "Savings", "1989-04-06", "TRAN", "Y", "Transfer From Account HO", "25.00", "25.00"},
      {"SV", "Savings", "1989-04-07", "GAS", "Y",
       "Caf\xC3\xA9 gas \xC2\xA3"
       "5",
       "-12.345", "12.66"},
  };
  EXPECT_EQ(*table, expected);
}

TEST_F(ExportsTest, OneAccountIsItsOpeningAndTheEntriesThatTouchIt) {
  WriteDataSet(OddData(), kOddEntries);
  Export("journal", "SV");
  EXPECT_EQ(exported,
            "account Assets:HO Caf\xC3\xA9 , Bar- Tab\n"
            "account Assets:SV Savings\n"
            "account Expenses:FOOD\n"
            "    ; Food \xC2\xA3\n"
            "account Equity:Opening balances\n"
            "\n"
            "1989-03-31 * Opening balance\n"
            "    Assets:SV Savings  -20.25\n"
            "    Equity:Opening balances  20.25\n"
            "\n"
            "1989-04-05 Transfer To Account SV\n"
            "    * Assets:HO Caf\xC3\xA9 , Bar- Tab  -50.00\n"
            "    Assets:SV Savings  50.00\n"
            "\n"
            "1990-04-01 After the year\n"
            "    * Assets:SV Savings  -9.00\n"
            "    Expenses:FOOD  9.00\n");
  EXPECT_EQ(said, "");
  exported.clear();
  Export("csv", "HO");
  std::optional<CsvRows> table = ReadCsv(exported);
  ASSERT_TRUE(table);
  EXPECT_EQ(table->size(), 8u);
  for (std::size_t row = 1; row < table->size(); ++row) EXPECT_EQ((*table)[row][0], "HO");
}

// A paying half names a code: the first account with it (by the one case rule) that holds a
// fitting half is its partner, and each half pairs once.
TEST_F(ExportsTest, APayingHalfPairsWithTheFirstAccountOfItsCodeThatHoldsAFittingHalf) {
  WriteDataSet(OddData(), {{1, {"060489", "TRAN", "*", "Transfer To Account sv", -25}},
                           {1, {"060489", "TRAN", "*", "Transfer To Account SV", -25}},
                           {1, {"070489", "TRAN", "", "Transfer To Account SV", -25}},
                           {2, {"070489", "TRAN", "", "Transfer From Account HO", 25}},
                           {3, {"060489", "TRAN", "*", "Transfer From Account HO", 25}}});
  TransferPairs pairs = PairTransfers(books.Make());
  auto partner = [&](int account, int position) {
    EntryRef ref = pairs.PartnerOf(account, position);
    return std::pair{ref.account, ref.position};
  };
  EXPECT_EQ(partner(1, 1), std::pair(3, 1));  // account 2 has no half of 06/04
  EXPECT_EQ(partner(3, 1), std::pair(1, 1));
  EXPECT_EQ(partner(1, 2), std::pair(0, 0));  // the one half of 06/04 is taken
  EXPECT_EQ(partner(1, 3), std::pair(2, 1));
  EXPECT_EQ(partner(2, 1), std::pair(1, 3));
}

}  // namespace
}  // namespace cw::test
