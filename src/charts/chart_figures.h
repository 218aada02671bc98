// The figures of the three charts, computed without drawing: where the money goes (from the
// income summary's sums), budget against actual (from the progress report's lines) and the
// balance through the range.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "calendar/dates.h"
#include "model/data_set.h"
#include "reports/income_expenditure_summary.h"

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
};

inline constexpr std::string_view kOtherBar = "Other";

// One bar per type with debits, at most `mostBars`: when there are more, the last is "Other"
// and holds the rest. Ties keep the type table's order.
MoneyFigures WhereTheMoneyGoes(const DataSet& data, const TypeSums& sums, int mostBars);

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

struct BalancePoint {
  DateKey date;
  double balance = 0;
};

struct BalanceFigures {
  std::vector<BalancePoint> points;
  int lowest = 0;  // indexes into points: the first day of the lowest and of the highest
  int highest = 0;
};

// The balance counting every entry at the end of every seventh day from the range's first and
// on its last; when that gives more than `mostPoints`, every fourteenth day, and so on.
BalanceFigures BalanceThroughTheYear(Program& program, int choice, int mostPoints);

// How many half cells a bar of `amount` takes when `fullScale` fills `cells`: to the nearest
// half cell, never none for an amount that is not zero, never more than the cells.
int HalfCells(double amount, double fullScale, int cells);

// "All Accounts" or the account's name.
std::string ChartAccountLabel(const Program& program, int choice);

}  // namespace cw
