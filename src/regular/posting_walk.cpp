#include "regular/posting_walk.h"

#include <algorithm>

namespace cw {
namespace {

constexpr std::string_view kTransferToText = "Transfer To Account ";
constexpr std::string_view kTransferFromText = "Transfer From Account ";

struct Step {
  int days = 0;
  int months = 0;
};

Step StepOf(std::string_view frequency) {
  if (frequency == "D") return {1, 0};
  if (frequency == "W") return {7, 0};
  if (frequency == "F") return {14, 0};
  if (frequency == "M") return {0, 1};
  if (frequency == "B") return {0, 2};
  if (frequency == "Q") return {0, 3};
  if (frequency == "H") return {0, 6};
  if (frequency == "Y") return {0, 12};
  return {};
}

void NextYear(int& month, int& year) {
  month -= 12;
  year = (year + 1) % 100;
}

// One step of the walk; `day` keeps the start's day of month for the month frequencies,
// so a walk from the 31st comes back to the 31st after a shorter month.
void Advance(const Step& step, int& day, int& month, int& year) {
  if (step.months > 0) {
    month += step.months;
    if (month > 12) NextYear(month, year);
    return;
  }
  day += step.days;
  while (day > MonthDays(month, year)) {
    day -= MonthDays(month, year);
    if (++month > 12) NextYear(month, year);
  }
}

bool Full(const DataSet& data, int account) {
  return data.entryCount[account] >= kEntriesPerAccount;
}

PostedEntry EntryFor(const RegularTransaction& regular, const DateSortKey& key, int account) {
  PostedEntry entry{account,
                    DateKeyOfSortKey(key),
                    regular.typeCode,
                    regular.reconciledMark,
                    regular.description,
                    regular.amount};
  if (regular.typeCode == kTransferType)
    entry.description = std::string(kTransferToText) + regular.toAccount;
  return entry;
}

OccurrencePlan Refused(int account) {
  OccurrencePlan plan;
  plan.fullAccount = account;
  return plan;
}

}  // namespace

PostingWindow PostingWindowOf(const DataSet& data, std::string_view workingDate) {
  DateSortKey yearEnd = SortKeyOf(FinancialYearLastDay(data.Year));
  PostingWindow window;
  window.lastKey = data.LastUpdateDate.empty() ? "" : SortKeyOf(data.LastUpdateDate);
  window.today = SortKeyOf(workingDate);
  if (window.today > yearEnd) window.today = yearEnd;
  return window;
}

void WalkOccurrences(const RegularTransaction& regular, const PostingWindow& window,
                     const std::function<void(const DateSortKey&)>& visit) {
  Step step = StepOf(regular.frequency);
  if (step.days == 0 && step.months == 0) return;
  DateSortKey expiryKey = SortKeyOf(regular.expiryDate);
  int day = DayOf(regular.startDate), month = MonthOf(regular.startDate);
  int year = YearOf(regular.startDate);
  DateSortKey cur = SortKeyOf(regular.startDate);
  while (cur <= window.today && cur <= expiryKey) {
    if (cur > window.lastKey) visit(cur);
    Advance(step, day, month, year);
    int shown = std::min(day, MonthDays(month, year));
    DateSortKey next = BuildDateSortKey(shown, month, year);
    if (next <= cur) return;  // the two-digit year wrapped past 2079
    cur = next;
  }
}

int AccountForCode(const DataSet& data, std::string_view code) {
  if (code.empty()) return 0;
  int found = 0;
  for (int slot = 1; slot <= data.AccountCount; ++slot)
    if (std::string_view(data.Accounts[slot].code).substr(0, code.size()) == code) found = slot;
  return found;
}

OccurrencePlan PlanRegularOccurrence(const DataSet& data, const RegularTransaction& regular,
                                     const DateSortKey& occurrenceKey) {
  int from = AccountForCode(data, regular.fromAccount);
  int to = AccountForCode(data, regular.toAccount);
  OccurrencePlan plan;
  if (regular.typeCode == kTransferType) {
    if (from == 0 || to == 0) return plan;
    if (Full(data, from)) return Refused(from);
    if (Full(data, to)) return Refused(to);
  }
  int target = from != 0 ? from : to;
  if (target == 0) return plan;
  if (Full(data, target)) return Refused(target);
  plan.entries[plan.entryCount++] = EntryFor(regular, occurrenceKey, target);
  if (regular.typeCode == kTransferType) {
    PostedEntry second = EntryFor(regular, occurrenceKey, to);
    second.amount = -regular.amount;
    second.description = std::string(kTransferFromText) + data.Accounts[from].code;
    plan.entries[plan.entryCount++] = second;
  }
  return plan;
}

void PostRegularOccurrence(DataSet& data, const RegularTransaction& regular,
                           const DateSortKey& occurrenceKey, PostingSink& sink) {
  OccurrencePlan plan = PlanRegularOccurrence(data, regular, occurrenceKey);
  if (plan.fullAccount != 0 && !data.fullWarningGiven[plan.fullAccount]) {
    sink.WarnFull(plan.fullAccount);
    data.fullWarningGiven[plan.fullAccount] = true;
  }
  for (int k = 0; k < plan.entryCount; ++k) sink.Append(plan.entries[k]);
}

void PostDueRegulars(DataSet& data, std::string_view workingDate, PostingSink& sink) {
  data.fullWarningGiven.fill(false);
  PostingWindow window = PostingWindowOf(data, workingDate);
  if (!window.Due()) return;
  sink.ShowProgress();
  for (int position = 1; position <= data.RegularCount; ++position) {
    const RegularTransaction& regular = data.Regulars[data.RegularOrder[position]];
    WalkOccurrences(regular, window, [&](const DateSortKey& key) {
      PostRegularOccurrence(data, regular, key, sink);
      sink.ShowProgress();
    });
  }
}

}  // namespace cw
