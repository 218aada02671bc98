/*
 * Computes the figures behind three charts from the ledger, the budget lines and the selection
 * criteria, and scales amounts to bar lengths. Spending is ranked by type from sums already made.
 * Budget figures are laid out by month first, and the actual debits are then added into those
 * months. Balances come from placing each entry on the first chart point that covers it and
 * running a total along the points.
 */
#include "charts/chart_figures.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <utility>

#include "console/field_editor.h"
#include "console/text_fit.h"
#include "files/ledger_store.h"
#include "program/program.h"
#include "reports/budget_progress_report.h"
#include "reports/report_selection_form.h"

namespace cw {
namespace {

constexpr int kDaysInWeek = 7;

// Needs a valid key, since an unreadable part would be cast from -1; PointDays checks both ends
// before calling.
std::chrono::sys_days DayOfKey(std::string_view date) {
  using namespace std::chrono;
  return sys_days{year{FullYear(YearOf(date))} / month{static_cast<unsigned>(MonthOf(date))} /
                  day{static_cast<unsigned>(DayOf(date))}};
}

DateKey KeyOfDay(std::chrono::sys_days day) {
  std::chrono::year_month_day date{day};
  return MakeDateKey(static_cast<int>(static_cast<unsigned>(date.day())),
                     static_cast<int>(static_cast<unsigned>(date.month())),
                     static_cast<int>(date.year()) % 100);
}

// The last day of every step-th day from the first, and the last day of the range itself.
std::vector<DateKey> PointDays(std::string_view first, std::string_view last, int mostPoints) {
  std::vector<DateKey> days;
  if (!IsValidDateKey(first) || !IsValidDateKey(last) || mostPoints < 1) return days;
  std::chrono::sys_days start = DayOfKey(first), end = DayOfKey(last);
  if (end < start) return days;
  // Counts both end days, so a range of one day has length 1.
  int length = static_cast<int>((end - start).count()) + 1;
  int step = kDaysInWeek;
  while ((length + step - 1) / step > mostPoints) step += kDaysInWeek;
  // Here day counts from 1, so a step of 7 first gives start + 6. Stopping short of length leaves
  // the final day to the push below: 14 days give day 7 and day 14, with no duplicate. If 365 days
  // may have only 52 points, 7-day steps would need 53, so the step becomes 14 and gives 27.
  for (int day = step; day < length; day += step)
    days.push_back(KeyOfDay(start + std::chrono::days{day - 1}));
  days.push_back(KeyOfDay(end));
  return days;
}

}  // namespace

int HalfCells(double amount, double fullScale, int cells) {
  amount = std::fabs(amount);
  // The negated comparisons also turn away NaN, which a plain <= 0 test would let through.
  if (!(amount > 0) || !(fullScale > 0) || cells <= 0) return 0;
  // For 30 on a scale of 100 over 10 cells this is 30 / 100 * 20 = 6 halves, or three cells.
  double halves = std::round(amount / fullScale * 2 * cells);
  if (!(halves >= 1)) return 1;  // also a sum that overflowed
  // The limit is tested as a double, so a huge ratio is never cast to int.
  return halves >= 2.0 * cells ? 2 * cells : static_cast<int>(halves);
}

std::string ChartAccountLabel(const Program& program, int choice) {
  if (IsAllAccounts(program, choice)) return "All Accounts";
  return TrimText(program.data.Accounts[choice].name);
}

MoneyFigures WhereTheMoneyGoes(const DataSet& data, const TypeSums& sums, int mostBars) {
  MoneyFigures figures;
  std::vector<MoneyBar> bars;
  // Summed in the type table's order, as the summary sums its totals.
  for (int t = 1; t <= data.TypeCount; ++t) {
    figures.credits += sums.credit[t];
    // A type without debits gets no bar, though its credits have already been counted.
    if (sums.debit[t] == 0) continue;
    double size = std::fabs(sums.debit[t]);
    figures.debits += size;
    bars.push_back({data.Types[t].code, data.Types[t].description, size, 0});
  }
  std::stable_sort(bars.begin(), bars.end(),
                   [](const MoneyBar& a, const MoneyBar& b) { return a.amount > b.amount; });
  if (mostBars >= 1 && static_cast<int>(bars.size()) > mostBars) {
    MoneyBar other{"", std::string(kOtherBar), 0, 0};
    // Folds the smallest bars into one: with 8 bars and room for 5, those at 4 to 7 become the
    // fifth. It stays last even when its sum exceeds a bar before it.
    for (std::size_t i = static_cast<std::size_t>(mostBars - 1); i < bars.size(); ++i)
      other.amount += bars[i].amount;
    bars.resize(static_cast<std::size_t>(mostBars - 1));
    bars.push_back(std::move(other));
  }
  for (MoneyBar& bar : bars) bar.share = figures.debits > 0 ? 100 * bar.amount / figures.debits : 0;
  figures.bars = std::move(bars);
  return figures;
}

BudgetFigures BudgetAgainstActual(Program& program, int choice, std::string_view type) {
  const DataSet& data = program.data;
  // A copy, so narrowing the type and the mark here leaves the program's own criteria as they
  // were.
  ReportCriteria criteria = program.criteria;
  criteria.TypeCode = std::string(type);
  criteria.ReconciledFilter.assign(1, 'B');  // every entry, whatever its mark
  AccountRange accounts = AccountsOfChoice(program, choice);
  std::string label = ProgressAccountLabel(program, choice);
  // Indexed by a line's place in the Budget table, not by its place in the display order.
  std::array<bool, kMaxBudgetLines + 1> produced{};
  for (int q = 1; q <= data.BudgetCount; ++q) {
    int k = data.BudgetOrder[q];
    produced[k] = LineProduced(criteria, data.Budget[k], label);
  }
  // A debit counts once, however many of the lines shown it belongs to.
  auto counted = [&](int account, const LedgerEntryView& entry) {
    for (int q = 1; q <= data.BudgetCount; ++q) {
      int k = data.BudgetOrder[q];
      const BudgetLine& line = data.Budget[k];
      if (produced[k] && SameCode(line.typeCode, entry.type) &&
          LineAppliesTo(line, data.Accounts[account]))
        return true;
    }
    return false;
  };
  BudgetFigures figures;
  MonthRange range = ProgressMonths(criteria);
  int month = range.month, year = range.year;
  for (int m = 0; m < range.count; ++m, StepMonth(month, year, 1)) {
    MonthFigures shown{month, year, 0, 0};
    for (int q = 1; q <= data.BudgetCount; ++q) {
      int k = data.BudgetOrder[q];
      if (produced[k])
        shown.budget += BudgetLineFigures(data, accounts, data.Budget[k], month).budget;
    }
    // Pushed even when no line gives a budget, because the debit pass below uses its month number
    // m as an index into this vector.
    figures.months.push_back(shown);
  }
  ForEachRangeDebit(
      program, criteria, accounts, range, [&](int m, int account, const LedgerEntryView& entry) {
        if (counted(account, entry))
          figures.months[static_cast<std::size_t>(m)].actual += std::fabs(entry.amount);
      });
  for (const MonthFigures& shown : figures.months) {
    figures.budget += shown.budget;
    figures.actual += shown.actual;
  }
  return figures;
}

BalanceFigures BalanceThroughTheYear(Program& program, int choice, int mostPoints) {
  BalanceFigures figures;
  std::vector<DateKey> days =
      PointDays(program.criteria.StartDate, program.criteria.EndDate, mostPoints);
  if (days.empty()) return figures;
  std::vector<int> until;
  // Rising order, which the binary search below depends on.
  for (const DateKey& day : days) until.push_back(SortNumberOf(day));
  // Each entry is added to the first point on or after its day, then the points run on.
  std::vector<double> added(days.size(), 0.0);
  AccountRange accounts = AccountsOfChoice(program, choice);
  double balance = 0;
  for (int a = accounts.first; a <= accounts.last; ++a) {
    balance += program.data.Accounts[a].openingBalance;
    for (int p = 1; p <= program.data.entryCount[a]; ++p) {
      LedgerEntryView entry = ReadReportEntry(program, a, p);
      // With points on the 7th and 14th, an entry of the 8th goes to the 14th. Entries before the
      // range fall on the first point and so count in its balance; those after the last point are
      // left out.
      auto point = std::lower_bound(until.begin(), until.end(), SortNumberOf(entry.date));
      if (point != until.end())
        added[static_cast<std::size_t>(point - until.begin())] += entry.amount;
    }
  }
  for (std::size_t i = 0; i < days.size(); ++i) {
    balance += added[i];
    figures.points.push_back({days[i], balance});
  }
  // Strict comparisons from the second point on keep the earliest day when balances tie.
  for (int i = 1; i < static_cast<int>(figures.points.size()); ++i) {
    if (figures.points[i].balance < figures.points[figures.lowest].balance) figures.lowest = i;
    if (figures.points[i].balance > figures.points[figures.highest].balance) figures.highest = i;
  }
  return figures;
}

}  // namespace cw
