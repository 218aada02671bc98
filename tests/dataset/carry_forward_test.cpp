// The next year made from the last: its unreconciled entries, its kept imports and the
// regular transactions due from its first day, driven by keys against real files.
#include "dataset/carry_forward.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "charts/chart_figures.h"
#include "dataset/create_data_set.h"
#include "dataset/open_close.h"
#include "files/kept_imports.h"
#include "harness/other_copy.h"
#include "import_engine/import_fixture.h"
#include "reconcile/batch_reconcile.h"
#include "reports/budget_progress_report.h"
#include "reports/report_selection_form.h"
#include "shell/open_data_set.h"

namespace cw::test {

bool operator==(const TypedEntry& a, const TypedEntry& b) {
  return a.date == b.date && a.type == b.type && a.mark == b.mark &&
         a.description == b.description && a.amount == b.amount;
}

void PrintTo(const TypedEntry& e, std::ostream* out) {
  *out << e.date << '|' << e.type << '|' << e.mark << '|' << e.description << '|' << e.amount;
}

namespace {

std::vector<TypedEntry> EntriesOf(Program& program, int account) {
  std::vector<TypedEntry> entries;
  for (int position = 1; position <= program.data.entryCount[account]; ++position) {
    LedgerEntryView e = ReadReportEntry(program, account, position);
    entries.push_back({std::string(e.date), std::string(e.type), std::string(e.mark),
                       std::string(e.description), e.amount});
  }
  return entries;
}

double BookBalance(Program& program, int account) {
  double sum = program.data.Accounts[account].openingBalance;
  for (const TypedEntry& e : EntriesOf(program, account)) sum += e.amount;
  return sum;
}

// BOOKS, a year from January 2026, closed at its end with entries of every kind left
// unreconciled; the next year is made on 20 January 2027.
struct CarryForward : ::testing::Test, ImportBooks {
  CarryForward() {
    Prefill(1, {{"030126", "FOOD", "*", "Cleared", -20},
                {"050126", "FOOD", " ", "Cheque 101 January", -7.5},
                {"101226", "TRAN", " ", "Transfer To Account SV", -50},
                {"281226", "RENT", "", "Card Pending", -30.25}});
    Prefill(2, {{"101226", "TRAN", " ", "Transfer From Account CU", 50},
                {"151226", "FOOD", "*", "Cleared Too", 4}});
    p.data.LastUpdateDate = "311226";
  }

  void CloseBooks() {
    SaveAndCloseDataSet(p);
    p.WorkingDate = "200127";
  }

  // Create New File from BOOKS with `carry` at the question, a year from January 2027.
  bool CreateNext(char carry, const std::function<void(Program&)>& operation = CreateNewDataSet) {
    s.Type("Y").Type("BOOKS").Press(K::Enter).Type(std::string(1, carry));
    s.Press(K::Enter).Type("NEW").Press(K::Enter).Type("Y").Press(K::Space);
    return s.Run(operation);
  }

  std::string Status() const {
    std::string row = s.Row(25);
    return row.substr(std::min(row.size(), row.find_first_not_of(' ')));
  }
};

TEST_F(CarryForward, YesCarriesEveryUnreconciledEntryAndTheBookBalancesStayEqual) {
  double bookBefore[3] = {0, BookBalance(p, 1), BookBalance(p, 2)};
  std::vector<TypedEntry> unreconciled[3];
  for (int account = 1; account <= 2; ++account)
    for (const TypedEntry& e : EntriesOf(p, account))
      if (e.mark != "*") unreconciled[account].push_back(e);
  ASSERT_EQ(unreconciled[1].size(), 3u);
  double reconciledBefore[3] = {0, p.data.Accounts[1].balance, p.data.Accounts[2].balance};
  CloseBooks();
  ASSERT_TRUE(CreateNext('Y'));
  EXPECT_EQ(s.KeysLeft(), 0u);
  ASSERT_EQ(p.FileOpen, 1);
  for (int account = 1; account <= 2; ++account) {
    EXPECT_EQ(EntriesOf(p, account), unreconciled[account]) << account;
    EXPECT_EQ(p.data.Accounts[account].openingBalance, reconciledBefore[account]);
    EXPECT_EQ(p.data.Accounts[account].balance, reconciledBefore[account]);
    EXPECT_DOUBLE_EQ(BookBalance(p, account), bookBefore[account]) << account;
  }
  // What is on the disk says the same once the set is closed and opened again.
  SaveAndCloseDataSet(p);
  s.Type("NEW").Press(K::Enter);
  ASSERT_TRUE(s.Run(OpenDataSet));
  EXPECT_EQ(EntriesOf(p, 1), unreconciled[1]);
  EXPECT_DOUBLE_EQ(BookBalance(p, 1), bookBefore[1]);
}

TEST_F(CarryForward, NoCarriesNothingButTheReconciledBalance) {
  double reconciled = p.data.Accounts[1].balance;
  CloseBooks();
  ASSERT_TRUE(CreateNext('N'));
  EXPECT_EQ(p.data.entryCount[1], 0);
  EXPECT_EQ(p.data.entryCount[2], 0);
  EXPECT_EQ(p.data.Accounts[1].openingBalance, reconciled);
}

TEST_F(CarryForward, ATemplateInUseOrLeftPartWayIsRefusedWithNothingWritten) {
  CloseBooks();
  {
    OtherCopy other(p, "BOOKS");
    EXPECT_TRUE(CreateNext('Y', [](Program& program) { CreateDataSet(program); }));
    EXPECT_EQ(Status(), "File Is In Use... Press Space To Continue");
  }
  std::ofstream("BOOKS.LCK") << "1";  // the in-use mark of a session that never closed
  EXPECT_TRUE(CreateNext('Y', [](Program& program) { CreateDataSet(program); }));
  EXPECT_EQ(Status(), "File Was Not Closed Properly, Open It First... Press Space To Continue");
  EXPECT_EQ(p.FileOpen, 0);
  EXPECT_FALSE(std::filesystem::exists("NEW.CW"));
  EXPECT_FALSE(std::filesystem::exists("NEW.TRN"));
}

// Rent on the 1st and bread every day: made on 20 April for a year from April, the new set
// holds 1-20 April's, once, after a close and an open in the same run.
TEST_F(CarryForward, RegularsArePostedFromTheFirstDayAtCreationAndOnlyOnce) {
  p.data.Regulars[1] = {"010126", "311228", "RENT", "M", "", "Rent", "CU", "", -400};
  p.data.Regulars[2] = {"010126", "311228", "FOOD", "D", "", "Bread", "CU", "", -1.5};
  p.data.RegularCount = 2;
  SaveAndCloseDataSet(p);
  p.WorkingDate = "200427";
  s.Type("Y").Type("BOOKS").Press(K::Enter).Type("N");
  s.Press(K::Down, 3).Press(K::Enter).Type("NEW").Press(K::Enter).Type("Y").Press(K::Space);
  ASSERT_TRUE(s.Run(CreateNewDataSet));
  auto count = [&](const std::string& description) {
    int n = 0;
    for (const TypedEntry& e : EntriesOf(p, 1)) n += e.description == description;
    return n;
  };
  auto check = [&](const char* when) {
    EXPECT_EQ(count("Rent"), 1) << when;
    EXPECT_EQ(count("Bread"), 20) << when;  // 1 to 20 April
    std::vector<TypedEntry> entries = EntriesOf(p, 1);
    EXPECT_EQ(entries.front().date, "010427") << when;
    EXPECT_EQ(entries.back().date, "200427") << when;
  };
  check("at creation");
  SaveAndCloseDataSet(p);
  s.Type("NEW").Press(K::Enter);
  ASSERT_TRUE(s.Run(OpenDataSet));
  check("after a close and an open");
}

// The statement that straddles the year's end: its lines imported into the old year are Seen
// in the new one, and the layout and the import rules are kept.
TEST_F(CarryForward, TheKeptImportsGoToTheNewYear) {
  Statement before =
      StatementOf({{"201226", -12.5, "TESCO STORES", "A1"}, {"221226", -3, "CAFE", "A2"}});
  EXPECT_EQ(Import(1, before), "New New");
  CsvLayout layout;
  layout.dateColumn = 4;
  layout.skipLines = 1;
  kept.accounts[1].layout = layout;
  kept.rules = {{"PETROL", "SHOP"}};
  ASSERT_TRUE(SaveKeptImports(p, kept));
  ASSERT_TRUE(kept.accounts[1].last.Undoable());
  // The last import names the old year's entries: it cannot be undone in the new one.
  ImportState carried = kept;
  carried.accounts[1].last = LastImport{};
  std::string keptBytes = ImportFileText(carried);
  CloseBooks();
  ASSERT_TRUE(CreateNext('Y'));
  EXPECT_EQ(s.ReadFile("NEW.IMP"), keptBytes);
  ImportFileRead read = LoadKeptImports(p);
  ASSERT_TRUE(read);
  kept = read.state;
  Statement straddling = StatementOf({{"201226", -12.5, "TESCO STORES", "A1"},
                                      {"221226", -3, "CAFE", "A2"},
                                      {"030127", -8, "PETROL", "A3"}});
  ImportPlan plan = BuildImportPlan(ReadBooks(p), 1, straddling, kept.accounts[1], kept.rules);
  EXPECT_EQ(Statuses(plan), "Seen Seen New");
  EXPECT_EQ(plan.lines[2].type, "SHOP");
  EXPECT_EQ(kept.accounts[1].layout, layout);
}

TEST_F(CarryForward, ANewSetWithoutATemplateHasNoKeptImports) {
  ASSERT_TRUE(SaveKeptImports(p, kept));
  CloseBooks();
  std::filesystem::copy_file("BOOKS.IMP", "NEW.IMP");
  s.Type("N").Press(K::Enter).Type("NEW").Press(K::Enter).Type("Y").Press(K::Space);
  ASSERT_TRUE(s.Run(CreateNewDataSet));
  EXPECT_FALSE(std::filesystem::exists("NEW.IMP"));
}

// ---- carried entries are ordinary entries ----

TEST_F(CarryForward, ACarriedEntryIsAmendedKeepingItsDateAndDeleted) {
  CloseBooks();
  ASSERT_TRUE(CreateNext('Y'));
  Open(1);
  s.Press(K::F1).Press(K::Enter, 4).Type("9.00").Press(K::Enter);  // dated 05/01/26, left so
  s.Press(K::Down).Press(K::F10).Type("Y");
  s.Press(K::Esc);
  EXPECT_TRUE(RunScreen());
  std::vector<TypedEntry> expected = {{"050126", "FOOD", "", "Cheque 101 January", -9},
                                      {"281226", "RENT", "", "Card Pending", -30.25}};
  EXPECT_EQ(EntriesOf(p, 1), expected);
  // A date typed there is still refused.
  Open(1);
  s.Press(K::Down, 2).Type("050126").Press(K::Enter);
  s.Check([&] { EXPECT_EQ(s.Beeps(), 1); });
  s.Press(K::Esc).Press(K::Esc);
  EXPECT_TRUE(RunScreen());
}

TEST_F(CarryForward, BatchReconcileOffersCarriedEntriesFromTheEarliest) {
  CloseBooks();
  ASSERT_TRUE(CreateNext('Y'));
  double balance = p.data.Accounts[1].balance;
  s.Press(K::Enter).Check([&] { EXPECT_EQ(s.Text(41, 12, 8), "05/01/26"); });
  s.Press(K::Enter, 2);
  s.Check([&] { EXPECT_EQ(s.Text(19, 10, 18), "Cheque 101 January"); });
  s.Type("Y").Press(K::Esc);
  EXPECT_TRUE(s.Run(BatchReconcile));
  EXPECT_EQ(EntriesOf(p, 1).front().mark, "*");
  EXPECT_DOUBLE_EQ(p.data.Accounts[1].balance, balance - 7.5);
}

TEST_F(CarryForward, ReportsTakeAStartBackToTheEarliestEntry) {
  CloseBooks();
  ASSERT_TRUE(CreateNext('Y'));
  DateFieldRules rules = CriteriaDateRules(p);
  EXPECT_TRUE(DateKeepsRules(rules, "050126"));
  EXPECT_TRUE(DateKeepsRules(rules, "311227"));
  EXPECT_FALSE(DateKeepsRules(rules, "040126"));
  EXPECT_FALSE(DateKeepsRules(rules, "010128"));
  // The budget progress shows at most the twelve months up to the end.
  p.criteria.StartDate = "050126";
  p.criteria.EndDate = "311227";
  MonthRange months = ProgressMonths(p.criteria);
  EXPECT_EQ(months.month, 1);
  EXPECT_EQ(months.year, 27);
  EXPECT_EQ(months.count, 12);
  p.criteria.StartDate = "050126";
  p.criteria.EndDate = "310327";
  months = ProgressMonths(p.criteria);
  EXPECT_EQ(months.month, 4);
  EXPECT_EQ(months.year, 26);
  EXPECT_EQ(months.count, 12);
}

TEST_F(CarryForward, TheBalanceChartStartsFromTheBookBalance) {
  double book = BookBalance(p, 1);
  CloseBooks();
  ASSERT_TRUE(CreateNext('Y'));
  BalanceFigures figures =
      BalanceThroughTheYear(ReadBooks(p), {1, 1}, Date("010127"), Date("311227"), 66);
  ASSERT_FALSE(figures.points.empty());
  EXPECT_DOUBLE_EQ(figures.points.front().balance, book);
  EXPECT_DOUBLE_EQ(figures.lowest.balance, book);
}

}  // namespace
}  // namespace cw::test
