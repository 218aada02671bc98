// The exports as a script runs them: the journal read back by ledger and hledger agrees with
// the account summary and the income summary, the CSV read back by an RFC 4180 reader is
// every entry, and the frame refuses what report mode refuses.
#include "shell/batch_export.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

#include "console/number_mask.h"
#include "export/odd_books.h"
#include "harness/csv_reader.h"
#include "harness/other_copy.h"
#include "shell/batch_fixture.h"
#include "shell/batch_import.h"
#include "shell/batch_report.h"

namespace cw::test {
namespace {

namespace fs = std::filesystem;

// Runs a shell command; its standard output, or nothing when it failed or wrote errors.
std::optional<std::string> Output(const std::string& command) {
  std::string text;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  char buffer[4096];
  // The byte count from fread goes to append, so the buffer needs no terminator and a NUL byte in
  // the output is kept.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
  // The wait status of the shell decides, after the pipe is drained: a tool that printed half its
  // answer and then failed gives nothing rather than a partial text that might be parsed.
  if (::pclose(pipe) != 0) return std::nullopt;
  return text;
}

// Adds to the saved data set one way to run the export command, keeping what it wrote in two
// members that the tests read after each run.
class BatchExportTest : public BatchDataSetTest {
 protected:
  int Export(const std::string& format, const std::string& account = "",
             const std::string& passwordFile = "") {
    // An empty account exports the whole set, as the journal tests need, and an empty password
    // file stands for none given.
    ExportRequest request{format, "HOME", account, passwordFile};
    return RunCommand([&](Services& services,
                          std::ostream& err) { return RunBatchExport(request, services, err); },
                      exported, said);
  }

  // RunCommand appends to `exported` but replaces `said`. A test that exports twice and searches
  // the text for something absent must clear `exported` in between.
  std::string exported, said;
};

// The journal's names for the accounts and the defined types of OddData.
const char* const kAssetNames[] = {"", "Assets:HO Caf\xC3\xA9 , Bar- Tab", "Assets:SV Savings",
                                   "Assets:SV Savings 2"};
// Type code to the last part of its journal account. A colon separates levels in a journal account
// name, so A:B has to become A-B or it would open a sub-account. TRAN has no entry because a
// transfer posts between two asset accounts, not to income or expenses.
const std::map<std::string, std::string> kTypeParts = {
    {"A:B", "A-B"}, {"FOOD", "FOOD"}, {"PAY", "PAY"}};

bool HaveJournalTools() { return Output("command -v ledger hledger").has_value(); }

// Each account's balance as a tool gives it, from its CSV output.
using Balances = std::map<std::string, double>;
// Takes rows of exactly two fields, account and number, and passes over hledger's heading row; the
// format given to ledger writes no heading. Text that is not CSV fails the test but still returns
// an empty map, so the caller's comparisons run on.
Balances ReadBalances(const std::string& csv) {
  Balances balances;
  std::optional<CsvRows> table = ReadCsv(csv, false);
  EXPECT_TRUE(table.has_value()) << csv;
  for (const auto& record : table.value_or(CsvRows{}))
    if (record.size() == 2 && record[0] != "account") balances[record[0]] = std::stod(record[1]);
  return balances;
}

// Balances are compared as text of two places, so 50.000 from one tool and 50.00 from the other
// are equal, and the tiny errors of summing doubles do not count.
std::string Penny(double value) { return PlainNumber(value, 2); }

// Each test starts with the odd data set exported as a journal and written beside it, for the two
// outside tools to read by path.
class JournalTools : public BatchExportTest {
 protected:
  void SetUp() override {
    // A skip in SetUp also keeps the test body from running, so no test goes on with `journal`
    // unset. The failed ASSERT below has the same effect.
    if (!HaveJournalTools()) GTEST_SKIP() << "ledger and hledger are not installed";
    WriteDataSet(OddData(), kOddEntries);
    ASSERT_EQ(Export("journal"), 0) << said;
    journal = (session.dir() / "home.journal").string();
    WriteFile("home.journal", exported);
  }

  // The balances as ledger and as hledger give them: they must agree.
  Balances BothSay(const std::string& options) {
    // Both commands are asked for full account names, no total line and the zero balances too, so
    // that the two lists can be set side by side.
    std::optional<std::string> fromHledger =
        Output("hledger -f '" + journal + "' bal --flat -N --no-elide -O csv " + options);
    // The balance format makes ledger print two quoted fields a line, which the same CSV reader
    // takes. With --pedantic, ledger fails on an account or commodity the journal did not declare,
    // so this run checks the declarations as well.
    std::optional<std::string> fromLedger =
        Output("ledger -f '" + journal + "' --pedantic bal --flat --no-total --empty " + options +
               " --balance-format '\"%(account)\",\"%(quantity(display_total))\"\\n'");
    EXPECT_TRUE(fromHledger && fromLedger) << options;
    Balances hledger = ReadBalances(fromHledger.value_or(""));
    Balances ledger = ReadBalances(fromLedger.value_or(""));
    // Looking up an account hledger did not name gives 0, so a difference in listing empty
    // accounts passes while a missing balance of any other size fails.
    for (auto& [account, balance] : ledger)
      EXPECT_EQ(Penny(hledger[account]), Penny(balance)) << account;
    return hledger;
  }

  // Runs report mode on the same saved set and parses its CSV. The output goes to local strings,
  // so `exported` and `said` still hold the export's results afterwards.
  CsvRows ReportCsv(const std::string& name) {
    ReportRequest request;
    request.name = name;
    request.dataSet = "HOME";
    request.csv = true;
    std::string csv, reportSaid;
    EXPECT_EQ(RunCommand([&](Services& services,
                             std::ostream& err) { return RunBatchReport(request, services, err); },
                         csv, reportSaid),
              0)
        << reportSaid;
    return ReadCsv(csv).value_or(CsvRows{});
  }

  std::string journal;
};

TEST_F(JournalTools, EachAccountsReconciledBalanceIsTheAccountSummarysToThePenny) {
  // With --cleared the tools count only transactions marked as cleared, which is how the journal
  // carries a reconciled entry; the account summary shows reconciled balances.
  Balances cleared = BothSay("--cleared");
  CsvRows summary = ReportCsv("summary");
  // Five rows are the heading at 0, the three accounts at 1 to 3, which are also the indexes of
  // kAssetNames, and the total at 4.
  ASSERT_EQ(summary.size(), 5u);
  double household = 0;
  for (int a = 1; a <= 4; ++a) {
    const auto& row = summary[a];  // name, code, number, balance, CR or DR
    // The summary prints a size and CR or DR, the tools a signed number: 12.50 with DR becomes
    // -12.50.
    std::string shown = (row[4] == "DR" ? "-" : "") + row[3];
    if (a == 4) {
      EXPECT_EQ(row[0], "Total");
      EXPECT_EQ(Penny(household), shown);  // what the two tools hold in all
      break;
    }
    EXPECT_EQ(Penny(cleared[kAssetNames[a]]), shown) << kAssetNames[a];
    household += cleared[kAssetNames[a]];
  }
}

TEST_F(JournalTools, EachTypesTotalsOverTheYearAreTheIncomeSummarysExceptTransfers) {
  // The end date of both tools is exclusive, so this covers 1 April 1989 to 31 March 1990.
  Balances year = BothSay("-b 1989-04-01 -e 1990-04-01");
  CsvRows summary = ReportCsv("income");
  std::map<std::string, std::pair<std::string, std::string>> listed;  // debit, credit
  for (const auto& row : summary)
    if (row.size() == 4 && row[0] != "Type" && row[0] != "Totals")
      listed[row[0]] = {row[2], row[3]};
  ASSERT_TRUE(listed.contains("FOOD") && listed.contains("PAY") && listed.contains("TRAN"));
  for (const auto& [code, part] : kTypeParts) {
    // A type the income summary does not list must have no postings in the tools either, so it is
    // compared with 0.00 on both sides.
    auto [debit, credit] = listed.contains(code) ? listed[code] : std::pair{"0.00", "0.00"};
    EXPECT_EQ(Penny(year["Expenses:" + part]), debit) << code;
    // In double entry income is a credit and comes out negative: pay of 100.00 stands at -100.00
    // in the journal, so the sign is turned before comparing.
    EXPECT_EQ(Penny(-year["Income:" + part]), credit) << code;
  }
}

TEST_F(JournalTools, ATransferIsOneTransactionAndAHalfAloneIsSaidAndPostedApart) {
  std::optional<std::string> printed =
      Output("hledger -f '" + journal + "' print -O csv -b 1989-04-05 -e 1989-04-07");
  ASSERT_TRUE(printed);
  std::optional<CsvRows> postings = ReadCsv(*printed, false);
  ASSERT_TRUE(postings);
  // txnidx, date, date2, status, code, description, comment, account, amount, ...
  // The transactions numbered from 1 in the order they come.
  std::vector<std::vector<std::string>> seen;
  // Maps the tool's transaction index, which counts through the whole journal, to a number counted
  // from 1 within this period. Indexes 7, 7, 8, 8 become 1, 1, 2, 2, so transactions added to
  // earlier dates leave the expected rows alone.
  std::map<std::string, std::string> number;
  for (const auto& row : *postings)
    if (row.size() > 8 && row[0] != "txnidx") {
      // try_emplace does nothing for an index already met, so the second posting of a transaction
      // gets the number of the first.
      number.try_emplace(row[0], std::to_string(number.size() + 1));
      seen.push_back({number[row[0]], row[1], row[7], row[8]});
    }
  const std::vector<std::vector<std::string>> expected = {
      {"1", "1989-04-05", kAssetNames[1], "-50.000"},
      {"1", "1989-04-05", kAssetNames[2], "50.000"},
      {"2", "1989-04-06", kAssetNames[3], "25.000"},
      {"2", "1989-04-06", "Equity:Unmatched transfer", "-25.000"},
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(said,
            "coinwick: HOME: account 3 (SV Savings), 06/04/89 Transfer From Account HO 25.00: no "
            "other half found; it posts to Equity:Unmatched transfer\n");
}

TEST_F(JournalTools, OddNamesAreSafeUniqueAndEachDeclaredOnce) {
  // This check fails when a posting uses an account without a declaration, so it proves that the
  // names declared and the names posted to are spelled alike.
  ASSERT_TRUE(Output("hledger -f '" + journal + "' check accounts")) << exported;
  std::optional<std::string> accounts = Output("hledger -f '" + journal + "' accounts");
  ASSERT_TRUE(accounts) << exported;
  EXPECT_EQ(*accounts, std::string(kAssetNames[1]) + "\n" + kAssetNames[2] + "\n" + kAssetNames[3] +
                           "\n" +
                           "Equity:Opening balances\nEquity:Unmatched transfer\nExpenses:FOOD\n"
                           "Expenses:GAS\nIncome:A-B\nIncome:PAY\n");
  EXPECT_NE(exported.find("account Income:A-B\n    ; Odd: code, really\n"), std::string::npos);
  EXPECT_NE(exported.find("account Expenses:FOOD\n    ; Food \xC2\xA3\n"), std::string::npos);
  // Descriptions that would read as a status, a code or a comment.
  for (const char* line : {"\n1989-04-01 Bread, rolls\n", "\n1989-04-02 '* Milk\n",
                           "\n1989-04-03 '(April) pay\n", "\n1989-04-04\n"})
    EXPECT_NE(exported.find(line), std::string::npos) << line;
}

// The CSV export of an account taken by the statement import (its layout naming the type
// column) into the empty account of a data set with the same types: the same dates, types,
// descriptions and amounts, formula-like texts (guarded in the file) and a bank's own "'"
// among them.
TEST_F(BatchExportTest, TheCsvImportsBackAsTheSameEntries) {
  DataSet data = OddData();
  data.AccountCount = 1;
  data.TypeCount = 5;
  // A type code that itself begins with a formula character, so that the guard and its removal are
  // tried in the type column as well as in the description.
  data.Types[5] = {"-X", "Minus"};
  // In date order, so that position p after the import can be compared with element p - 1. The
  // literal before "12" is split because a hex escape takes in the digits that follow it: \x9C12
  // would be one character too large for a char.
  const std::vector<std::pair<int, LedgerEntry>> entries = {
      {1, {"010489", "FOOD", "*", "Bread", -1.5}},
      {1, {"020489", "FOOD", "", "Milk, semi \"skimmed\"", -0.55}},
      {1, {"030489", "PAY", "*", "Caf\x82 wages \x9C" "12", 1234.56}},
      {1, {"010589", "-X", "", "=HYPERLINK(\"http://x\",\"go\")", -2}},
      {1, {"020589", "FOOD", "*", "-1+1", -3}},
      {1, {"030589", "FOOD", "", "@SUM(A1:A9)", 4}},
      {1, {"040589", "FOOD", "", "+cmd|' /C calc'!A0", -5}},
      {1, {"050589", "FOOD", "", "'quoted", 6}},
      {1, {"060589", "FOOD", "", "'=already guarded", 7}},
      {1, {"300989", "A:B", "", "Odd type", 7.1}},
  };
  WriteDataSet(data, entries);
  ASSERT_EQ(Export("csv", "HO"), 0) << said;
  // A text starting with =, +, - or @ gets one apostrophe in front. 'quoted stays as it is, since
  // no formula character follows its apostrophe, but '=already gets a second one; otherwise the
  // import would take the bank's own apostrophe for the guard and lose it.
  for (const char* guarded :
       {",'-X,N,\"'=HYPERLINK(", ",'-1+1,", ",'@SUM(", ",'+cmd|", ",'quoted,", ",''=already"})
    EXPECT_NE(exported.find(guarded), std::string::npos) << guarded << "\n" << exported;
  WriteFile("ho.csv", exported);
  // The set is rewritten without entries and at a zero balance, so that the import finds nothing
  // that resembles the lines and takes each as New.
  data.Accounts[1].openingBalance = data.Accounts[1].balance = 0;
  WriteDataSet(data);

  ImportRequest request;
  request.dataSet = "HOME";
  request.account = "HO";
  request.file = "ho.csv";
  // Columns count from 1. Column 5, the N between type and description in the guarded text above,
  // is not mapped, which is why the comparison at the end leaves out the mark.
  request.skipLines = 1;
  request.dateColumn = 3;
  request.dateOrder = "YMD";
  request.dateSeparator = "-";
  request.yearDigits = 4;
  request.typeColumn = 4;
  request.descriptionColumn = 6;
  request.amountColumn = 7;
  std::string printed, importSaid;
  ASSERT_EQ(RunCommand(
                [&](Services& services, std::ostream& err) {
                  // RunCommand hands over only an error stream, while the import also prints a
                  // preview, so that is caught here to explain a failure.
                  std::ostringstream out;
                  int status = RunBatchImport(request, services, out, err);
                  printed = out.str();
                  return status;
                },
                exported, importSaid),
            0)
      << importSaid << printed;

  Program& program = session.program;
  ASSERT_EQ(LoadAccountsFile(session.ReadFile("HOME.CW"), program.data, LoadMode::Open),
            LoadStatus::Loaded);
  ASSERT_TRUE(OpenLedgerFiles(program, "HOME"));
  ASSERT_EQ(program.data.entryCount[1], static_cast<int>(entries.size())) << printed;
  for (int p = 1; p <= program.data.entryCount[1]; ++p) {
    LedgerEntryView back = ReadReportEntry(program, 1, p);
    const LedgerEntry& sent = entries[static_cast<std::size_t>(p - 1)].second;
    EXPECT_EQ(std::string(back.date), sent.date) << p;
    EXPECT_EQ(std::string(back.type), sent.type) << p;
    EXPECT_EQ(std::string(back.description), sent.description) << p;
    // Exact equality of doubles: the amount's text in the CSV must carry enough digits to read
    // back as the same number.
    EXPECT_EQ(back.amount, sent.amount) << p;
  }
  CloseLedgerFiles(program);
}

TEST_F(BatchExportTest, AnEntryNoToolCouldReadIsLeftOutAndSaid) {
  // 310289 is 31 February, between two good entries, so the test also shows that the export goes
  // on after the bad one and still returns 0.
  WriteDataSet(OddData(), {{1, {"010489", "FOOD", "*", "Bread", -1.5}},
                           {1, {"310289", "FOOD", "*", "No such day", -2}},
                           {1, {"020489", "FOOD", "*", "Milk", -0.5}}});
  for (const char* format : {"journal", "csv"}) {
    // Without this the journal's text would stay in front of the CSV, and a Milk found there would
    // satisfy the check on the second format.
    exported.clear();
    EXPECT_EQ(Export(format), 0) << format;
    EXPECT_EQ(said,
              "coinwick: HOME: account 1 (HO Caf\xC3\xA9 ; Bar:  Tab), 310289 No such day "
              "-2.00: its date is not a date; left out\n")
        << format;
    EXPECT_EQ(exported.find("No such day"), std::string::npos) << format;
    EXPECT_NE(exported.find("Milk"), std::string::npos) << format;
  }
}

TEST_F(BatchExportTest, TheFrameIsReportModesAndNothingChanges) {
  DataSet data = OddData();
  data.FilePassword = "OPEN";
  WriteDataSet(data, kOddEntries);
  auto before = Files();
  EXPECT_EQ(Export("journal"), kExitCannotReport);
  EXPECT_EQ(said, "coinwick: HOME: the data set has a password: give --password-file FILE\n");
  WriteFile("pw.txt", "OPEN\n");
  EXPECT_EQ(Export("csv", "", "pw.txt"), 0) << said;
  EXPECT_NE(exported.find("Transfer To Account SV"), std::string::npos);
  EXPECT_EQ(Export("csv", "XY", "pw.txt"), kExitUsage);
  EXPECT_EQ(said, "coinwick: HOME: no account XY\n");
  // The password file was written after the snapshot, so it has to go before the files are
  // compared.
  fs::remove(session.dir() / "pw.txt");
  EXPECT_TRUE(Files() == before);
  OtherCopy other(session.program, "HOME");
  ASSERT_TRUE(other.Locked());
  // The password file no longer exists here, so this message also shows that the lock is met
  // before the password is looked for.
  EXPECT_EQ(Export("csv", "", "pw.txt"), kExitCannotReport);
  EXPECT_EQ(said, "coinwick: HOME: File Is In Use\n");
}

}  // namespace
}  // namespace cw::test
