// The chart figures against the reports that state them in columns: the income summary's
// debit and credit of each type and its totals, the progress report's budget lines, and the
// balance counted by hand.
#include "charts/chart_figures.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "charts/chart_fixture.h"
#include "console/number_mask.h"
#include "reports/budget_progress_report.h"
#include "reports/income_expenditure_summary.h"

namespace cw::test {
namespace {

std::string Trimmed(std::string text) {
  text.erase(text.find_last_not_of(" \r\n") + 1);
  text.erase(0, std::min(text.find_first_not_of(' '), text.size()));
  return text;
}

class ChartFiguresTest : public ::testing::Test, public ChartBooks {
 protected:
  std::string PrintToPaper(const std::function<void(ReportWriter&)>& write) {
    std::filesystem::remove(s.dir() / "PRN");
    ReportWriter writer(p, std::make_unique<PrinterPaper>(p));
    write(writer);
    writer.Finish();
    return s.ReadFile("PRN");
  }
  // The income summary's printed lines by type code: "debit credit" as printed.
  std::map<std::string, std::pair<std::string, std::string>> SummaryLines(int choice) {
    std::string paper = PrintToPaper([&](ReportWriter& w) {
      WriteIncomeExpenditureSummary(w, choice, TotalIncomeExpenditure(p, choice));
    });
    std::map<std::string, std::pair<std::string, std::string>> lines;
    std::istringstream in(paper);
    for (std::string line; std::getline(in, line);) {
      if (line.size() < 70) continue;
      std::string code = Trimmed(line.substr(9, 6));
      lines[code] = {Trimmed(line.substr(46, 11)), Trimmed(line.substr(58, 12))};
    }
    return lines;
  }
  static std::string Money(double value, int width = 8) {
    return Trimmed(FormatWithMask(value, width, 2));
  }
};

TEST_F(ChartFiguresTest, EachMoneyBarIsTheIncomeSummarysDebitOfItsType) {
  Entries();
  struct Case {
    int choice;
    std::string reconciled;
  } cases[] = {{1, "B"}, {3, "B"}, {3, "R"}, {2, "U"}};
  for (const Case& c : cases) {
    p.criteria.ReconciledFilter = c.reconciled;
    auto printed = SummaryLines(c.choice);
    MoneyFigures figures = WhereTheMoneyGoes(p.data, SumIncomeExpenditure(p, c.choice), 13);
    ASSERT_FALSE(figures.bars.empty()) << c.choice << c.reconciled;
    for (const MoneyBar& bar : figures.bars)
      EXPECT_EQ(Money(bar.amount), printed[bar.code].first) << bar.code << " " << c.reconciled;
    EXPECT_EQ(Money(figures.debits, 9), printed["Totals"].first) << c.reconciled;
    EXPECT_EQ(Money(figures.credits, 9), printed["Totals"].second) << c.reconciled;
    double shares = 0;
    for (std::size_t i = 0; i < figures.bars.size(); ++i) {
      shares += figures.bars[i].share;
      if (i > 0) {
        EXPECT_GE(figures.bars[i - 1].amount, figures.bars[i].amount);
      }
    }
    EXPECT_NEAR(shares, 100, 1e-9);
  }
  // All of them: rent 800, car 612.99, the transfer's paying half 250, food 235.60.
  MoneyFigures all = WhereTheMoneyGoes(p.data, SumIncomeExpenditure(p, AllAccounts()), 13);
  p.criteria.ReconciledFilter = "B";
  all = WhereTheMoneyGoes(p.data, SumIncomeExpenditure(p, AllAccounts()), 13);
  std::vector<std::string> order;
  for (const MoneyBar& bar : all.bars) order.push_back(bar.code);
  EXPECT_EQ(order, (std::vector<std::string>{"RENT", "CAR", "TRAN", "FOOD"}));
  EXPECT_EQ(all.bars[3].description, "FOOD");
  EXPECT_EQ(Money(all.credits), "1160.00");  // salary, refund and the receiving half
}

TEST_F(ChartFiguresTest, TypesPastTheRowsAvailableAreSummedAsOneOtherBar) {
  DataSet& d = p.data;
  TypeSums sums;
  d.TypeCount = 16;
  for (int t = 1; t <= 16; ++t) {
    d.Types[t] = {"T" + std::to_string(t + 10), "Type " + std::to_string(t)};
    sums.debit[t] = -t;  // 1 to 16 pounds
  }
  sums.credit[2] = 7;
  MoneyFigures figures = WhereTheMoneyGoes(d, sums, 13);
  ASSERT_EQ(figures.bars.size(), 13u);
  EXPECT_EQ(figures.bars.front().amount, 16);
  EXPECT_EQ(figures.bars[11].amount, 5);
  EXPECT_EQ(figures.bars.back().code, "");
  EXPECT_EQ(figures.bars.back().description, "Other");
  EXPECT_EQ(figures.bars.back().amount, 1 + 2 + 3 + 4);
  EXPECT_EQ(figures.debits, 136);
  EXPECT_NEAR(figures.bars.back().share, 1000.0 / 136, 1e-9);
  EXPECT_EQ(figures.credits, 7);
  // Exactly as many types as rows: no "Other".
  d.TypeCount = 13;
  MoneyFigures fits = WhereTheMoneyGoes(d, sums, 13);
  EXPECT_EQ(fits.bars.size(), 13u);
  EXPECT_EQ(fits.bars.back().code, "T11");
}

TEST_F(ChartFiguresTest, AnEmptyRangeChartsNothingAndASingleTypeIsTheWhole) {
  Entries();
  SetCriteria(p, "010626", "300626");  // nothing in June
  MoneyFigures none = WhereTheMoneyGoes(p.data, SumIncomeExpenditure(p, AllAccounts()), 13);
  EXPECT_TRUE(none.bars.empty());
  EXPECT_EQ(none.debits, 0);
  SetCriteria(p, "311226", "010126");  // reversed: no day at all
  EXPECT_TRUE(BalanceThroughTheYear(p, AllAccounts(), 66).points.empty());
  SetCriteria(p, "010126", "311226", "RENT");
  MoneyFigures rent = WhereTheMoneyGoes(p.data, SumIncomeExpenditure(p, 1), 13);
  ASSERT_EQ(rent.bars.size(), 1u);
  EXPECT_EQ(rent.bars[0].amount, 800);
  EXPECT_EQ(rent.bars[0].share, 100);
  EXPECT_EQ(HalfCells(rent.bars[0].amount, 800, 34), 68);
}

TEST(HalfCells, RoundToTheNearestHalfCellAndNeverHideAnAmount) {
  struct Case {
    double amount, fullScale;
    int cells, halves;
  } cases[] = {{0, 100, 10, 0},        {100, 100, 10, 20},  {50, 100, 10, 10},  {-50, 100, 10, 10},
               {52.4, 100, 10, 10},    {52.6, 100, 10, 11}, {2.5, 100, 10, 1},  {0.01, 100, 10, 1},
               {2.4, 100, 10, 1},      {7.5, 100, 10, 2},   {150, 100, 10, 20}, {5, 0, 10, 0},
               {0.005, 1000000, 34, 1}};
  for (const Case& c : cases)
    EXPECT_EQ(HalfCells(c.amount, c.fullScale, c.cells), c.halves)
        << c.amount << " of " << c.fullScale;
}

// The progress report's lines of one month, summed: the chart shows these budgets, and its
// actual counts a debit once where the report lists it under "**" and under its account.
TEST_F(ChartFiguresTest, EachMonthsBudgetIsTheProgressReportsAndEachDebitCountsOnce) {
  Entries();
  Budget();
  SetCriteria(p, "010126", "310326");
  struct Case {
    int choice;
    std::string type;
    double budget[3];
    double actual[3];
  } cases[] = {
      // All accounts: FOOD 100 + FOOD 50 + RENT 400; food and rent debits of the current account.
      {3, "", {550, 550, 550}, {555.55, 480.05, 0}},
      // The current account alone: "**" shared out between two accounts.
      {1, "", {500, 500, 500}, {555.55, 480.05, 0}},
      {1, "FOOD", {100, 100, 100}, {155.55, 80.05, 0}},
      // Savings: only the shared food line; its car debit has no budget.
      {2, "", {50, 50, 50}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    BudgetFigures figures = BudgetAgainstActual(p, c.choice, c.type);
    ASSERT_EQ(figures.months.size(), 3u);
    double budget = 0, actual = 0;
    for (int m = 0; m < 3; ++m) {
      EXPECT_EQ(figures.months[m].month, m + 1);
      EXPECT_EQ(figures.months[m].year, 26);
      EXPECT_EQ(figures.months[m].budget, c.budget[m]) << c.choice << c.type << m;
      EXPECT_NEAR(figures.months[m].actual, c.actual[m], 1e-9) << c.choice << c.type << m;
      budget += c.budget[m];
      actual += c.actual[m];
    }
    EXPECT_EQ(figures.budget, budget);
    EXPECT_NEAR(figures.actual, actual, 1e-9);
  }
  // The report prints the same budgets: the budget column of its lines, month by month.
  p.criteria.TypeCode = "";
  std::string paper = PrintToPaper([&](ReportWriter& w) { WriteBudgetProgressReport(w, 1); });
  std::map<std::string, int> printed;
  std::istringstream in(paper);
  for (std::string line; std::getline(in, line);)
    if (line.size() > 47 && (line.substr(8, 3) == "Jan" || line.substr(8, 3) == "Feb"))
      printed[line.substr(8, 3)] += std::stoi(line.substr(40, 6));
  EXPECT_EQ(printed["Jan"], 500);
  EXPECT_EQ(printed["Feb"], 500);
  // With one line of the type each debit is listed once, and the actuals agree line for line.
  p.criteria.TypeCode = "RENT";
  paper = PrintToPaper([&](ReportWriter& w) { WriteBudgetProgressReport(w, 1); });
  BudgetFigures rent = BudgetAgainstActual(p, 1, "RENT");
  std::istringstream lines(paper);
  std::vector<std::string> actuals;
  for (std::string line; std::getline(lines, line);)
    if (line.size() > 58 && line.substr(35, 4) == "RENT")
      actuals.push_back(Trimmed(line.substr(47, 11)));
  ASSERT_EQ(actuals.size(), 3u);
  for (int m = 0; m < 3; ++m) EXPECT_EQ(actuals[m], Money(rent.months[m].actual)) << m;
}

// Once every entry is reconciled, the balance after the last one is the account's own.
TEST_F(ChartFiguresTest, TheLastBalanceIsTheAccountsWhenEveryEntryIsReconciled) {
  Prefill(1, {{"050126", "FOOD", "*", "Shop", -20.35}, {"090126", "PAY", "*", "Pay", 100.10}});
  Prefill(2, {{"070126", "CAR", "*", "Garage", -75}});
  SetCriteria(p, "010126", "310126");
  for (int choice : {1, 2}) {
    BalanceFigures figures = BalanceThroughTheYear(p, choice, 66);
    EXPECT_NEAR(figures.points.back().balance, p.data.Accounts[choice].balance, 1e-9) << choice;
  }
  BalanceFigures all = BalanceThroughTheYear(p, AllAccounts(), 66);
  EXPECT_NEAR(all.points.back().balance, p.data.Accounts[1].balance + p.data.Accounts[2].balance,
              1e-9);
  EXPECT_NEAR(all.points.front().balance, 50 - 20.35 - 75, 1e-9);  // 07/01
}

TEST_F(ChartFiguresTest, TheBalanceCountsEveryEntryAtTheEndOfEachWeekAndTheLastDay) {
  Entries();  // the current account opens at 50
  Prefill(1, {{"281225", "RENT", "", "Before the range", -100}});
  SetCriteria(p, "010126", "200126", "", "R");
  BalanceFigures figures = BalanceThroughTheYear(p, 1, 66);
  ASSERT_EQ(figures.points.size(), 3u);
  EXPECT_EQ(figures.points[0].date, "070126");
  EXPECT_EQ(figures.points[1].date, "140126");
  EXPECT_EQ(figures.points[2].date, "200126");
  // Unreconciled entries and entries before the range count: 50 - 100 - 120.40, then rent.
  EXPECT_NEAR(figures.points[0].balance, -170.40, 1e-9);
  EXPECT_NEAR(figures.points[1].balance, -570.40, 1e-9);
  EXPECT_NEAR(figures.points[2].balance, -605.55, 1e-9);
  EXPECT_EQ(figures.lowest, 2);
  EXPECT_EQ(figures.highest, 0);
  // All accounts: the sum, the transfer's halves cancelling out.
  SetCriteria(p, "010326", "140326");
  BalanceFigures all = BalanceThroughTheYear(p, AllAccounts(), 66);
  ASSERT_EQ(all.points.size(), 2u);
  EXPECT_NEAR(all.points[0].balance, 50 - 100 + 900 + 10 - 120.40 - 35.15 - 800 - 80.05, 1e-9);
  EXPECT_NEAR(all.points[1].balance, all.points[0].balance - 612.99, 1e-9);
}

TEST_F(ChartFiguresTest, ALongRangeStepsByWholeWeeksToFitAndEndsOnItsLastDay) {
  struct Case {
    std::string from, to;
    std::size_t points;
    std::string second;
  } cases[] = {{"010126", "010126", 1, ""},
               {"010126", "070126", 1, ""},
               {"010126", "080126", 2, "080126"},
               {"010126", "311226", 53, "140126"},
               {"010180", "311279", 66, ""}};
  for (const Case& c : cases) {
    SetCriteria(p, c.from, c.to);
    BalanceFigures figures = BalanceThroughTheYear(p, 1, 66);
    ASSERT_LE(figures.points.size(), c.points) << c.from << c.to;
    if (c.points < 66) {
      EXPECT_EQ(figures.points.size(), c.points) << c.from << c.to;
    }
    EXPECT_EQ(figures.points.back().date, c.to);
    if (!c.second.empty()) {
      EXPECT_EQ(figures.points[1].date, c.second);
    }
  }
}

}  // namespace
}  // namespace cw::test
