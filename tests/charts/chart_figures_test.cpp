// The chart figures against the reports that state them in columns: the income summary's
// debit and credit of each type and its totals, the progress report's budget lines, and the
// balance counted by hand.
#include "charts/chart_figures.h"

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "charts/chart_fixture.h"
#include "charts/chart_picture.h"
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

// The balance from books in memory, over the range from `from` to `to`.
class BalanceFiguresTest : public ::testing::Test {
 protected:
  BalanceFiguresTest() { SetChartTables(books.data); }
  void Prefill(int account, const std::vector<TypedEntry>& entries) {
    books.Prefill(account, entries);
  }
  void Entries() { ChartEntries(books); }
  int AllAccounts() const { return books.data.AccountCount + 1; }
  BalanceFigures Balance(int choice, const std::string& from, const std::string& to) {
    AccountRange accounts{choice, choice};
    if (choice == AllAccounts()) accounts = {1, books.data.AccountCount};
    return BalanceThroughTheYear(books.Make(), accounts, Date(from), Date(to), 66);
  }
  MemoryBooks books;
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
    bool all = c.choice == AllAccounts();
    MoneyFigures figures = WhereTheMoneyGoes(p.data, SumIncomeExpenditure(p, c.choice), 13, all);
    ASSERT_FALSE(figures.bars.empty()) << c.choice << c.reconciled;
    for (const MoneyBar& bar : figures.bars)
      EXPECT_EQ(Money(bar.amount), printed[bar.code].first) << bar.code << " " << c.reconciled;
    // For the household the transfer's halves are left out of both totals.
    auto total = [&](auto side) {
      double sum = 0;
      for (const auto& [code, line] : printed)
        if (code != "Totals" && !(all && code == "TRAN") && std::isdigit((line.*side)[0]))
          sum += std::stod(line.*side);
      return Money(sum, 9);
    };
    using Line = std::pair<std::string, std::string>;
    EXPECT_EQ(Money(figures.debits, 9), total(&Line::first)) << c.reconciled;
    EXPECT_EQ(Money(figures.credits, 9), total(&Line::second)) << c.reconciled;
    if (!all) {
      EXPECT_EQ(Money(figures.debits, 9), printed["Totals"].first) << c.reconciled;
    }
    double shares = 0;
    for (std::size_t i = 0; i < figures.bars.size(); ++i) {
      shares += figures.bars[i].share;
      if (i > 0) {
        EXPECT_GE(figures.bars[i - 1].amount, figures.bars[i].amount);
      }
    }
    EXPECT_NEAR(shares, 100, 1e-9);
  }
  // All of them: rent 800, car 612.99, food 235.60; the transfer is neither spent nor earned.
  p.criteria.ReconciledFilter = "B";
  MoneyFigures all = WhereTheMoneyGoes(p.data, SumIncomeExpenditure(p, AllAccounts()), 13, true);
  std::vector<std::string> order;
  for (const MoneyBar& bar : all.bars) order.push_back(bar.code);
  EXPECT_EQ(order, (std::vector<std::string>{"RENT", "CAR", "FOOD"}));
  EXPECT_EQ(all.bars[2].description, "FOOD");
  EXPECT_EQ(Money(all.debits), "1648.59");
  EXPECT_EQ(Money(all.credits), "910.00");  // salary and refund
  EXPECT_NEAR(all.bars[0].share, 100 * 800 / 1648.59, 1e-9);
  EXPECT_TRUE(all.transfersLeftOut);
  // One account: the money that left it for savings is its spending.
  MoneyFigures current = WhereTheMoneyGoes(p.data, SumIncomeExpenditure(p, 1), 13, false);
  order.clear();
  for (const MoneyBar& bar : current.bars) order.push_back(bar.code);
  EXPECT_EQ(order, (std::vector<std::string>{"RENT", "TRAN", "FOOD"}));
  EXPECT_FALSE(current.transfersLeftOut);
  // The charts as read for the screen leave it out for all accounts only.
  EXPECT_TRUE(ReadCharts(p, AllAccounts()).money.transfersLeftOut);
  EXPECT_EQ(ReadCharts(p, 2).money.credits, 250);  // savings: the receiving half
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
  SetCriteria(p, "010126", "311226", "RENT");
  MoneyFigures rent = WhereTheMoneyGoes(p.data, SumIncomeExpenditure(p, 1), 13);
  ASSERT_EQ(rent.bars.size(), 1u);
  EXPECT_EQ(rent.bars[0].amount, 800);
  EXPECT_EQ(rent.bars[0].share, 100);
  EXPECT_EQ(HalfCells(rent.bars[0].amount, 800, 34), 68);
}

TEST_F(BalanceFiguresTest, AReversedRangeChartsNoBalance) {
  Entries();
  EXPECT_TRUE(Balance(AllAccounts(), "311226", "010126").points.empty());  // no day at all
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
TEST_F(BalanceFiguresTest, TheLastBalanceIsTheAccountsWhenEveryEntryIsReconciled) {
  Prefill(1, {{"050126", "FOOD", "*", "Shop", -20.35}, {"090126", "PAY", "*", "Pay", 100.10}});
  Prefill(2, {{"070126", "CAR", "*", "Garage", -75}});
  const DataSet& d = books.data;
  for (int choice : {1, 2}) {
    BalanceFigures figures = Balance(choice, "010126", "310126");
    EXPECT_NEAR(figures.points.back().balance, d.Accounts[choice].balance, 1e-9) << choice;
  }
  BalanceFigures all = Balance(AllAccounts(), "010126", "310126");
  EXPECT_NEAR(all.points.back().balance, d.Accounts[1].balance + d.Accounts[2].balance, 1e-9);
  EXPECT_NEAR(all.points.front().balance, 50 - 20.35 - 75, 1e-9);  // 07/01
}

TEST_F(BalanceFiguresTest, TheBalanceCountsEveryEntryAtTheEndOfEachWeekAndTheLastDay) {
  Entries();  // the current account opens at 50
  Prefill(1, {{"281225", "RENT", "", "Before the range", -100}});
  BalanceFigures figures = Balance(1, "010126", "200126");
  ASSERT_EQ(figures.points.size(), 3u);
  EXPECT_EQ(figures.points[0].date, "070126");
  EXPECT_EQ(figures.points[1].date, "140126");
  EXPECT_EQ(figures.points[2].date, "200126");
  // Unreconciled entries and entries before the range count: 50 - 100 - 120.40, then rent.
  EXPECT_NEAR(figures.points[0].balance, -170.40, 1e-9);
  EXPECT_NEAR(figures.points[1].balance, -570.40, 1e-9);
  EXPECT_NEAR(figures.points[2].balance, -605.55, 1e-9);
  // Day by day: the lowest on the last day, the highest before the first debit.
  EXPECT_EQ(figures.lowest.date, "200126");
  EXPECT_NEAR(figures.lowest.balance, -605.55, 1e-9);
  EXPECT_EQ(figures.highest.date, "010126");
  EXPECT_NEAR(figures.highest.balance, -50, 1e-9);
  // All accounts: the sum, the transfer's halves cancelling out.
  BalanceFigures all = Balance(AllAccounts(), "010326", "140326");
  ASSERT_EQ(all.points.size(), 2u);
  EXPECT_NEAR(all.points[0].balance, 50 - 100 + 900 + 10 - 120.40 - 35.15 - 800 - 80.05, 1e-9);
  EXPECT_NEAR(all.points[1].balance, all.points[0].balance - 612.99, 1e-9);
}

TEST_F(BalanceFiguresTest, ALongRangeStepsByWholeWeeksToFitAndEndsOnItsLastDay) {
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
    BalanceFigures figures = Balance(1, c.from, c.to);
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

// The balance of every day of the range counted by hand from the entries, against the
// figures: each point's closing balance and lowest day, the range's lowest and highest day.
TEST_F(BalanceFiguresTest, TheFiguresAreADayByDayReadingOfTheLedger) {
  using namespace std::chrono;
  auto key = [](sys_days day) {
    year_month_day d{day};
    char text[16];
    std::snprintf(text, sizeof text, "%02u%02u%02d", unsigned{d.day()}, unsigned{d.month()},
                  static_cast<int>(d.year()) % 100);
    return std::string(text);
  };
  sys_days first = sys_days{2026y / 1 / 1}, last = sys_days{2026y / 4 / 30};
  // The current account opens at 50: every other week a large debit on its third day and the
  // pay two days later, so those weeks dip below zero and end above it; small debits between.
  std::vector<TypedEntry> current, savings;
  std::map<sys_days, double> moves;
  for (int d = 0; d <= 119; ++d) {
    sys_days day = first + days{d};
    double amount = d % 14 == 2 ? -430.25 : d % 14 == 4 ? 455.10 : d % 5 == 0 ? -3.33 : 0;
    if (amount == 0) continue;
    current.push_back({key(day), amount < 0 ? "FOOD" : "PAY", d % 3 ? "*" : "", "x", amount});
    moves[day] += amount;
  }
  savings.push_back({"150126", "CAR", "", "Garage", -20});
  savings.push_back({"311225", "PAY", "", "Before", 7});  // counts from the start
  moves[sys_days{2026y / 1 / 15}] -= 20;
  Prefill(1, current);
  Prefill(2, savings);
  BalanceFigures figures = Balance(AllAccounts(), key(first), key(last));
  double balance = 50 + 7, low = 1e9, high = -1e9, weekLow = 1e9;
  std::string lowDay, highDay;
  std::size_t point = 0;
  bool dipped = false;
  for (sys_days day = first; day <= last; day += days{1}) {
    balance += moves[day];
    if (balance < low) low = balance, lowDay = key(day);
    if (balance > high) high = balance, highDay = key(day);
    weekLow = std::min(weekLow, balance);
    if ((day - first).count() % 7 == 6 || day == last) {
      ASSERT_LT(point, figures.points.size());
      EXPECT_EQ(figures.points[point].date, key(day));
      EXPECT_NEAR(figures.points[point].balance, balance, 1e-6) << key(day);
      EXPECT_NEAR(figures.points[point].low, weekLow, 1e-6) << key(day);
      dipped = dipped || (weekLow < 0 && balance > 0);
      ++point, weekLow = 1e9;
    }
  }
  EXPECT_EQ(point, figures.points.size());
  EXPECT_TRUE(dipped) << "the fixture has a week below zero that ends above it";
  EXPECT_EQ(figures.lowest.date, lowDay);
  EXPECT_NEAR(figures.lowest.balance, low, 1e-6);
  EXPECT_EQ(figures.highest.date, highDay);
  EXPECT_NEAR(figures.highest.balance, high, 1e-6);
  // No weekly point is the lowest day: the week's own close hides it.
  for (const BalancePoint& p : figures.points) EXPECT_GT(p.balance, low);
  // Every month of the range starts in the point that holds its first day.
  ASSERT_EQ(figures.months.size(), 4u);
  const int holds[] = {0, 4, 8, 12};  // 01/01, 01/02 (day 31), 01/03 (59), 01/04 (90)
  for (int m = 0; m < 4; ++m) {
    EXPECT_EQ(figures.months[m].month, m + 1);
    EXPECT_EQ(figures.months[m].point, holds[m]);
  }
}

TEST(RoundScale, ARoundStepTheFirstMultipleAboveAndMostOfTheHeightFilled) {
  struct Case {
    double highest, lowest;
    double step, top, bottom;
  } cases[] = {
      {7389, 0, 1000, 8000, 0},     // not 14000
      {44000, 0, 10000, 50000, 0},  // not 70000
      {2654.80, 0, 500, 3000, 0},   // six steps
      {4000, 0, 500, 4000, 0},      // eight
      {550, 0, 100, 600, 0},
      {100, 0, 20, 100, 0},
      {0.01, 0, 0.01, 0.01, 0},         // never below a penny
      {0, 0, 1, 4, 0},                  // nothing to show
      {200, -100, 50, 200, -100},       // zero a step mark
      {0, -505.55, 100, 0, -600},       // every balance below zero
      {7389, -500, 1000, 8000, -1000},  // nine steps: with two fewer, less than 80% filled
      {1.7e308, -1.7e308, 2.5e299, 1e300, -1e300},
  };
  for (const Case& c : cases) {
    ValueScale scale = RoundScale(c.highest, c.lowest, 14);
    EXPECT_DOUBLE_EQ(scale.step, c.step) << c.highest << " " << c.lowest;
    EXPECT_DOUBLE_EQ(scale.top, c.top) << c.highest << " " << c.lowest;
    EXPECT_DOUBLE_EQ(scale.bottom, c.bottom) << c.highest << " " << c.lowest;
  }
  // The rule over eight decades of highest values.
  for (double highest = 0.05; highest < 1e9; highest *= 1.0137) {
    ValueScale scale = RoundScale(highest, 0, 14);
    double mantissa = scale.step / std::pow(10.0, std::floor(std::log10(scale.step) + 1e-9));
    EXPECT_TRUE(std::fabs(mantissa - 1) < 1e-9 || std::fabs(mantissa - 2) < 1e-9 ||
                std::fabs(mantissa - 2.5) < 1e-9 || std::fabs(mantissa - 5) < 1e-9)
        << highest << " steps by " << scale.step;
    EXPECT_GE(scale.top, highest * (1 - 1e-12)) << highest;
    EXPECT_LT(scale.top - scale.step, highest) << highest;
    EXPECT_GE(scale.steps(), 4) << highest;
    EXPECT_LE(scale.steps(), 8) << highest;
    EXPECT_GE(highest / scale.top, 0.8) << highest;
  }
}

TEST(MonthLabels, EveryMonthThatFitsAndOnlyRoundStridesOfThem) {
  auto months = [](int count, double pointsPerMonth, int firstMonth = 1) {
    std::vector<MonthStart> starts;
    for (int i = 0; i < count; ++i)
      starts.push_back({static_cast<int>(i * pointsPerMonth), (firstMonth + i - 1) % 12 + 1,
                        26 + (firstMonth + i - 1) / 12});
    return starts;
  };
  auto texts = [](const std::vector<MonthLabel>& labels) {
    std::string all;
    for (const MonthLabel& label : labels)
      all += label.text + "@" + std::to_string(label.point) + " ";
    return all;
  };
  // A financial year of weekly points: every month, from April.
  EXPECT_EQ(texts(MonthLabels(months(12, 4.35, 4), 4)),
            "Apr@0 May@4 Jun@8 Jul@13 Aug@17 Sep@21 Oct@26 Nov@30 Dec@34 Jan@39 Feb@43 Mar@47 ");
  // Fortnightly points: every other month; three weeks: every third.
  EXPECT_EQ(texts(MonthLabels(months(6, 2.17), 4)), "Jan@0 Mar@4 May@8 ");
  EXPECT_EQ(texts(MonthLabels(months(7, 1.45), 4)), "Jan@0 Apr@4 Jul@8 ");
  // Years of points: the years named.
  EXPECT_EQ(texts(MonthLabels(months(37, 0.4), 4)), "'26@0 '27@4 '28@9 '29@14 ");
  EXPECT_EQ(texts(MonthLabels(months(50, 0.3), 4)).substr(0, 12), "'26@0 '28@7 ");
  EXPECT_EQ(texts(MonthLabels({}, 4)), "");
}

}  // namespace
}  // namespace cw::test
