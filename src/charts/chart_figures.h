// The figures of the three charts, computed without drawing: where the money goes (from the
// income summary's sums), budget against actual (from the progress report's lines) and the
// balance through the range.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "calendar/dates.h"
#include "model/books.h"
#include "model/data_set.h"
#include "reports/income_expenditure_summary.h"
#include "reports/report_selection_form.h"

namespace cw {

struct Program;

struct MoneyBar {
  std::string code;  // "" for the bar of the rest
  std::string description;
  double amount = 0;  // the size of the debits
  double share = 0;   // per cent of all debits
};

struct MoneyFigures {
  std::vector<MoneyBar> bars;  // the largest first
  double debits = 0;           // the size of all debits
  double credits = 0;
  bool transfersLeftOut = false;
};

inline constexpr std::string_view kOtherBar = "Other";

// One bar per type with debits, at most `mostBars`: when there are more, the last is "Other"
// and holds the rest. Ties keep the type table's order. Without transfers, TRAN counts
// nowhere: for the whole household its two halves are money that stays.
MoneyFigures WhereTheMoneyGoes(const DataSet& data, const TypeSums& sums, int mostBars,
                               bool withoutTransfers = false);

struct MonthFigures {
  int month = 0;
  int year = 0;
  double budget = 0;  // whole pounds, as the progress report shows them
  double actual = 0;
};

struct BudgetFigures {
  std::vector<MonthFigures> months;
  double budget = 0;
  double actual = 0;
};

// The months of the criteria's range for the accounts of `choice`, over every budgeted type or
// only `type`; every entry counts whatever its mark, each debit once.
BudgetFigures BudgetAgainstActual(Program& program, int choice, std::string_view type);

struct BalanceDay {
  DateKey date;
  double balance = 0;
};

// One bar: the balance at the end of its last day, and its lowest day's.
struct BalancePoint {
  DateKey date;
  double balance = 0;
  double low = 0;
};

// A month whose first day falls within the range, and the point that holds that day.
struct MonthStart {
  int point = 0;
  int month = 0;
  int year = 0;  // two digits
};

struct BalanceFigures {
  std::vector<BalancePoint> points;
  BalanceDay lowest, highest;  // the first day of the lowest and of the highest balance
  std::vector<MonthStart> months;
};

// The balance of `accounts` counting every entry, read day by day from `first` to `last`; a
// point at the end of every seventh day from the range's first and on its last; when that
// gives more than `mostPoints`, every fourteenth day, and so on.
BalanceFigures BalanceThroughTheYear(const Books& books, AccountRange accounts, const Date& first,
                                     const Date& last, int mostPoints);

// A vertical scale: its step, and the multiples of it at or above the highest value and at or
// below the lowest (zero when every value is above it).
struct ValueScale {
  double step = 1;
  double top = 0, bottom = 0;
  int steps() const;
};

// The round step (1, 2, 2.5 or 5 times a power of ten, at least a penny) with the most of
// four to eight steps whose extent the values fill to at least 80%; where none does, one with
// up to `mostSteps` steps that does, otherwise the one they fill most.
ValueScale RoundScale(double highest, double lowest, int mostSteps);

struct MonthLabel {
  int point = 0;
  std::string text;  // "Jan"; "'27" where the labels would repeat a month's name
};

// The labels of every `stride`-th month start, the smallest stride in which each begins at
// least `gap` points after the one before.
std::vector<MonthLabel> MonthLabels(const std::vector<MonthStart>& months, int gap);

// How many half cells a bar of `amount` takes when `fullScale` fills `cells`: to the nearest
// half cell, never none for an amount that is not zero, never more than the cells.
int HalfCells(double amount, double fullScale, int cells);

// "All Accounts" or the account's name.
std::string ChartAccountLabel(const Program& program, int choice);

}  // namespace cw
