/*
 * Turns the regular definitions into ledger entries. PostDueRegulars fixes one window for the run
 * and takes the definitions in display order; for each, a plan settles the accounts and entries
 * once, and an OccurrenceWalk supplies the dates that are stamped into that plan. Entries and
 * warnings leave through the PostingSink, so the walk itself does no file or screen work. Dates
 * are compared as YYYYMMDD numbers, where a later day is a larger number.
 */
#include "regular/posting_walk.h"

#include <algorithm>
#include <string>

#include "model/date.h"

namespace cw {
namespace {

constexpr std::string_view kTransferToText = "Transfer To Account ";
constexpr std::string_view kTransferFromText = "Transfer From Account ";

struct Step {
  int days = 0;
  int months = 0;
};

// Days and months are kept apart because a month has no fixed number of days. An unknown frequency
// gives a zero step, which the walk's constructor must catch, as a zero step would not move on.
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

LedgerEntry EntryFor(const RegularTransaction& regular) {
  LedgerEntry entry{"", regular.typeCode, regular.reconciledMark, regular.description,
                    regular.amount};
  // A transfer's own description is replaced by the text naming the other account.
  if (regular.typeCode == kTransferType)
    entry.description = std::string(kTransferToText) + regular.toAccount;
  return entry;
}

void Warn(DataSet& data, int account, PostingSink& sink) {
  if (data.fullWarningGiven[account]) return;
  sink.WarnFull(account);
  data.fullWarningGiven[account] = true;
}

// Counts only grow during a run: once an account refuses an occurrence of a definition,
// it refuses all the later ones, silently.
void PostRegular(DataSet& data, const RegularTransaction& regular, const PostingWindow& window,
                 PostingSink& sink) {
  OccurrencePlan plan = PlanRegularOccurrences(data, regular);
  if (plan.entryCount == 0) return;
  OccurrenceWalk walk(regular, window);
  char date[6];
  // The first refusal ends this definition only; PostDueRegulars goes on with the next one.
  while (walk.Next()) {
    walk.PutDate(date);
    if (!PostRegularOccurrence(data, plan, std::string_view(date, sizeof date), sink)) return;
    sink.ShowProgress();
  }
}

}  // namespace

PostingWindow PostingWindowOf(const DataSet& data, std::string_view workingDate) {
  PostingWindow window;
  // With no last update the key is 0, below every real date, so occurrences count from the
  // definition's start.
  window.lastKey = data.LastUpdateDate.empty() ? 0 : Date(data.LastUpdateDate).SortNumber();
  window.today = std::min(Date(workingDate).SortNumber(),
                          Date(FinancialYearLastDay(data.Year)).SortNumber());
  return window;
}

OccurrenceWalk::OccurrenceWalk(const RegularTransaction& regular, const PostingWindow& window)
    : window_(window) {
  Step step = StepOf(regular.frequency);
  days_ = step.days;
  months_ = step.months;
  done_ = days_ == 0 && months_ == 0;
  expiry_ = cw::Date(regular.expiryDate).SortNumber();
  cw::Date start(regular.startDate);
  day_ = shownDay_ = start.Day();
  month_ = start.Month();
  year_ = start.Year();
  // The start date is itself the first candidate, so Next tests it before taking a step.
  cur_ = start.SortNumber();
}

bool OccurrenceWalk::Next() {
  // Occurrences up to lastKey are stepped over, not returned. Monthly from 31 January 2024 with
  // lastKey 20240229 and today 20240430, the walk passes 31 January and 29 February, returns 31
  // March and 30 April, and stops at 31 May.
  while (!done_) {
    if (visited_ && !Advance()) break;
    visited_ = true;
    if (cur_ > window_.today || cur_ > expiry_) break;
    if (cur_ > window_.lastKey) return true;
  }
  done_ = true;
  return false;
}

// One step; `day_` keeps the start's day of month for the month frequencies, so a walk
// from the 31st comes back to the 31st after a shorter month. False when the two-digit
// year would wrap past 2079.
bool OccurrenceWalk::Advance() {
  if (months_ > 0)
    StepMonth(month_, year_, months_);
  else
    StepDays(day_, month_, year_, days_);
  shownDay_ = std::min(day_, MonthDays(month_, year_));
  int next = SortNumber(shownDay_, month_, year_);
  if (next <= cur_) return false;
  cur_ = next;
  return true;
}

int AccountForCode(const DataSet& data, std::string_view code) {
  return code.empty() ? 0 : LastAccountStartingWith(data, code);
}

OccurrencePlan PlanRegularOccurrences(const DataSet& data, const RegularTransaction& regular) {
  int from = AccountForCode(data, regular.fromAccount);
  int to = AccountForCode(data, regular.toAccount);
  OccurrencePlan plan;
  bool transfer = regular.typeCode == kTransferType;
  // Outside a transfer the from account wins when both are given, and the to account is then not
  // used.
  int target = from != 0 ? from : to;
  if (target == 0 || (transfer && (from == 0 || to == 0))) return plan;
  plan.entries[0] = EntryFor(regular);
  plan.accounts[0] = target;
  plan.entryCount = 1;
  plan.needRoom = {target, 0};
  plan.roomCount = 1;
  if (transfer) {
    plan.entries[1] = plan.entries[0];
    // The halves cancel out: an amount of -50 from HO to SV puts -50 in HO and 50 in SV.
    plan.entries[1].amount = -regular.amount;
    plan.entries[1].description = std::string(kTransferFromText) + data.Accounts[from].code;
    plan.accounts[1] = to;
    plan.entryCount = 2;
    plan.needRoom = {from, to};
    plan.roomCount = 2;
  }
  return plan;
}

bool PostRegularOccurrence(DataSet& data, OccurrencePlan& plan, std::string_view date,
                           PostingSink& sink) {
  // All room checks come before the first append, so a transfer refused by one account leaves no
  // half in the other. Only the first full account found is warned about.
  for (int k = 0; k < plan.roomCount; ++k) {
    int account = plan.needRoom[k];
    if (sink.EntryCount(account) < kEntriesPerAccount) continue;
    Warn(data, account, sink);
    return false;
  }
  for (int k = 0; k < plan.entryCount; ++k) {
    plan.entries[k].date.assign(date);
    sink.Append(plan.accounts[k], plan.entries[k]);
  }
  return true;
}

void PostDueRegulars(DataSet& data, std::string_view workingDate, PostingSink& sink) {
  data.fullWarningGiven.fill(false);
  PostingWindow window = PostingWindowOf(data, workingDate);
  if (!window.Due()) return;
  sink.ShowProgress();
  for (int position = 1; position <= data.RegularCount; ++position)
    PostRegular(data, data.Regulars[data.RegularOrder[position]], window, sink);
  // Held entries must be flushed before the posted date is moved on.
  sink.Finish();
  // The date only moves forward. 20240430 splits into day 30, month 4 and two-digit year 24.
  if (data.LastPostedDate.empty() || Date(data.LastPostedDate).SortNumber() < window.today)
    data.LastPostedDate =
        MakeDateKey(window.today % 100, window.today / 100 % 100, window.today / 10000 % 100);
}

}  // namespace cw
