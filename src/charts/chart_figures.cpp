/*
 * Computes chart figures from the books and budget data and fits them to the space a chart has,
 * without keeping state between calls. The money figures come from ready-made type sums; the
 * budget figures set up one entry per month first and then add the debits to them. The balance
 * figures spread account entries over a list of days and walk it once, recording points, extremes
 * and month starts. RoundScale, HalfCells and MonthLabels turn such figures into an axis, bar
 * lengths and a thinned row of labels.
 */
#include "charts/chart_figures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>

#include "console/field_editor.h"
#include "program/program.h"
#include "reports/budget_progress_report.h"
#include "reports/report_selection_form.h"
#include "text/case_rule.h"

namespace cw {
namespace {

constexpr int kDaysInWeek = 7;

// The last day of every step-th day from the first, and the last day of the range itself, as
// days from the first.
std::vector<int> PointDays(int length, int mostPoints) {
  std::vector<int> days;
  // Grows by whole weeks until the points fit: 365 days with room for 40 need 53 at 7 days, so 14
  // is used, giving 27. mostPoints must be at least 1 or the loop would not end.
  int step = kDaysInWeek;
  while ((length + step - 1) / step > mostPoints) step += kDaysInWeek;
  // Stopping short of length keeps the last day from being added twice when the step divides it
  // evenly.
  for (int day = step; day < length; day += step) days.push_back(day - 1);
  days.push_back(length - 1);
  return days;
}

// What each day of the range adds to the balance; what comes before it is in `opening`.
std::vector<double> DailyAmounts(const Books& books, AccountRange accounts,
                                 const std::vector<Date>& days, double& opening) {
  std::vector<double> added(days.size(), 0.0);
  for (int a = accounts.first; a <= accounts.last; ++a) {
    opening += books.AccountAt(a).openingBalance;
    for (const BookEntry& entry : books.Entries(a)) {
      // days must be ascending and not empty, for front here and the binary search below.
      if (entry.date < days.front()) {
        opening += entry.amount.Stored();
        continue;
      }
      // A date that is no day (31/02) counts on the first day after it.
      auto day = std::lower_bound(days.begin(), days.end(), entry.date);
      // Entries after the last day are left out.
      if (day != days.end())
        added[static_cast<std::size_t>(day - days.begin())] += entry.amount.Stored();
    }
  }
  return added;
}

double StepAt(int index) {
  constexpr double kMultiples[] = {1, 2, 2.5, 5};
  // Index 5 gives 2 * 10 = 20; each four indexes make one power of ten.
  return kMultiples[index % 4] * std::pow(10.0, index / 4);
}

}  // namespace

int HalfCells(double amount, double fullScale, int cells) {
  amount = std::fabs(amount);
  if (!(amount > 0) || !(fullScale > 0) || cells <= 0) return 0;
  // 30 of a full 100 over 10 cells is 0.3 * 20 = 6 halves.
  double halves = std::round(amount / fullScale * 2 * cells);
  if (!(halves >= 1)) return 1;  // also a sum that overflowed
  // The limit is tested before the cast, as a double too large for int has no defined conversion.
  return halves >= 2.0 * cells ? 2 * cells : static_cast<int>(halves);
}

std::string ChartAccountLabel(const Program& program, int choice) {
  if (IsAllAccounts(program, choice)) return "All Accounts";
  return TrimText(program.data.Accounts[choice].name);
}

MoneyFigures WhereTheMoneyGoes(const DataSet& data, const TypeSums& sums, int mostBars,
                               bool withoutTransfers) {
  MoneyFigures figures;
  figures.transfersLeftOut = withoutTransfers;
  std::vector<MoneyBar> bars;
  // Summed in the type table's order, as the summary sums its totals.
  for (int t = 1; t <= data.TypeCount; ++t) {
    if (withoutTransfers && SameCode(data.Types[t].code, kTransferType)) continue;
    figures.credits += sums.credit[t];
    // Credits are already counted above, so a type with no debits adds to them but gets no bar.
    if (sums.debit[t] == 0) continue;
    double size = std::fabs(sums.debit[t]);
    figures.debits += size;
    bars.push_back({data.Types[t].code, data.Types[t].description, size, 0});
  }
  std::stable_sort(bars.begin(), bars.end(),
                   [](const MoneyBar& a, const MoneyBar& b) { return a.amount > b.amount; });
  // A limit below 1 means no limit. With 8 bars and a limit of 5, four stay and the last four
  // become one.
  if (mostBars >= 1 && static_cast<int>(bars.size()) > mostBars) {
    MoneyBar other{"", std::string(kOtherBar), 0, 0};
    for (std::size_t i = static_cast<std::size_t>(mostBars - 1); i < bars.size(); ++i)
      other.amount += bars[i].amount;
    bars.resize(static_cast<std::size_t>(mostBars - 1));
    bars.push_back(std::move(other));
  }
  // Done after the merge so that the merged bar gets its share too.
  for (MoneyBar& bar : bars) bar.share = figures.debits > 0 ? 100 * bar.amount / figures.debits : 0;
  figures.bars = std::move(bars);
  return figures;
}

BudgetFigures BudgetAgainstActual(Program& program, int choice, std::string_view type) {
  const DataSet& data = program.data;
  // A copy, so the changes below leave the program's own criteria alone.
  ReportCriteria criteria = program.criteria;
  criteria.TypeCode = std::string(type);
  criteria.ReconciledFilter.assign(1, 'B');  // every entry, whatever its mark
  AccountRange accounts = AccountsOfChoice(program, choice);
  std::string label = ProgressAccountLabel(program, choice);
  // Indexed by the line's slot, not its place in BudgetOrder, and worked out once because counted
  // reads it for each debit.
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
    figures.months.push_back(shown);
  }
  // The callback's m indexes figures.months, so the loop above must have added the months first.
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

BalanceFigures BalanceThroughTheYear(const Books& books, AccountRange accounts, const Date& first,
                                     const Date& last, int mostPoints) {
  BalanceFigures figures;
  if (!first.Valid() || !last.Valid() || mostPoints < 1) return figures;
  int start = first.DayNumber();
  if (last < first) return figures;
  int length = DaysBetween(first, last) + 1;
  std::vector<Date> days;
  days.reserve(static_cast<std::size_t>(length));
  for (int d = 0; d < length; ++d) days.push_back(Date::OfDayNumber(start + d));
  double balance = 0;
  // balance comes back holding the opening balances and the amounts dated before the range.
  std::vector<double> added = DailyAmounts(books, accounts, days, balance);
  std::vector<int> ends = PointDays(length, mostPoints);
  int lowest = 0, highest = 0;
  double low = 0, high = 0;
  std::size_t point = 0;
  double pointLow = 0;
  for (int d = 0; d < length; ++d) {
    balance += added[static_cast<std::size_t>(d)];
    if (d == 0 || balance < low) low = balance, lowest = d;
    if (d == 0 || balance > high) high = balance, highest = d;
    const Date& date = days[static_cast<std::size_t>(d)];
    // Must come before point moves on below: point is still the index this day's point will get.
    if (date.Day() == 1)
      figures.months.push_back({static_cast<int>(point), date.Month(), date.Year()});
    bool opensPoint = point == 0 ? d == 0 : d == ends[point - 1] + 1;
    // The low starts afresh on a point's first day, so it covers that point's days alone.
    pointLow = opensPoint ? balance : std::min(pointLow, balance);
    if (d == ends[point]) {
      figures.points.push_back({date.KeyText(), balance, pointLow});
      ++point;
    }
  }
  figures.lowest = {days[static_cast<std::size_t>(lowest)].KeyText(), low};
  figures.highest = {days[static_cast<std::size_t>(highest)].KeyText(), high};
  return figures;
}

// Rounded, as the division may fall just short of a whole number and a cast would drop one.
int ValueScale::steps() const { return static_cast<int>(std::lround((top - bottom) / step)); }

ValueScale RoundScale(double highest, double lowest, int mostSteps) {
  constexpr double kLimit = 1e300, kFilled = 0.8;
  constexpr int kFewest = 4, kMost = 8;
  // Sums past a double's range still get a scale.
  highest = std::isnan(highest) ? 0 : std::clamp(highest, 0.0, kLimit);
  // Zero stays within the two limits, so the scale includes it even when the values lie on one
  // side.
  lowest = std::isnan(lowest) ? 0 : std::clamp(lowest, -kLimit, 0.0);
  double span = highest - lowest;
  if (!(span > 0)) return {1, kFewest, 0};
  // From a step that would take four times the steps there is room for, upwards.
  int index = std::max(0, 4 * static_cast<int>(std::floor(std::log10(span / (4 * mostSteps)))) + 8);
  // Four to eight steps filled to 80%, as many as there are; then filled with any count that
  // fits, the nearest to four to eight; then the fullest.
  auto rank = [&](const ValueScale& scale) {
    int steps = scale.steps();
    double fill = span / (scale.top - scale.bottom);
    // Tuples compare from the left and the smaller wins, hence the minus signs where more is
    // better.
    if (fill < kFilled) return std::tuple(2, 0, -fill, 0);
    int off = steps < kFewest ? kFewest - steps : std::max(0, steps - kMost);
    return off == 0 ? std::tuple(0, 0, 0.0, -steps) : std::tuple(1, off, 0.0, steps);
  };
  ValueScale best;
  bool found = false;
  for (int i = index; i < index + 16; ++i) {
    double step = StepAt(i) / 100;  // from a penny
    // The 1e-9 stops a tiny rounding error from adding a step: 3.0000000000000004 stays 3. For 0
    // to 930 with room for 10 steps, a step of 200 wins: top 1000, 5 steps, 93% filled.
    ValueScale scale{step, std::ceil(highest / step - 1e-9) * step,
                     std::floor(lowest / step + 1e-9) * step};
    if (scale.steps() > mostSteps) continue;
    if (!found || rank(scale) < rank(best)) best = scale;
    found = true;
  }
  return best;
}

std::vector<MonthLabel> MonthLabels(const std::vector<MonthStart>& months, int gap) {
  constexpr int kStrides[] = {1, 2, 3, 4, 6, 12};
  auto fits = [&](std::size_t stride) {
    // A stride of months.size() or more leaves no pair to compare and fits, so the search ends.
    for (std::size_t i = stride; i < months.size(); i += stride)
      if (months[i].point - months[i - stride].point < gap) return false;
    return true;
  };
  std::size_t stride = 1;
  for (int next : kStrides) {
    stride = static_cast<std::size_t>(next);
    if (fits(stride)) break;
  }
  while (!fits(stride)) stride += 12;
  // Past a year a stride of whole years names the years.
  bool years = stride % 12 == 0 && months.size() > stride;
  std::vector<MonthLabel> shown;
  for (std::size_t i = 0; i < months.size(); i += stride) {
    const MonthStart& start = months[i];
    // Adding 100 keeps the leading zero: year 5 gives 105, then 05.
    std::string text = years ? "'" + std::to_string(100 + start.year).substr(1)
                             : std::string(MonthName(start.month).substr(0, 3));
    shown.push_back({start.point, std::move(text)});
  }
  return shown;
}

}  // namespace cw
