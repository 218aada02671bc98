// Posting due regular transactions: which occurrences fall due between the last update
// and today, and which entries each one makes. The ledger side (appending the records,
// the warnings on screen) comes in through a PostingSink.
#pragma once
#include <array>
#include <string_view>

#include "calendar/dates.h"
#include "model/data_set.h"
#include "model/ledger_entry.h"

namespace cw {

inline constexpr std::string_view kUpdatingRegularsText =
    "Updating Regular Transactions... Please Wait";

// Occurrences after lastKey and not after today (already cut to the financial year's end),
// as sort numbers (YYYYMMDD).
struct PostingWindow {
  int lastKey = 0;  // 0: nothing posted yet
  int today = 0;
  bool Due() const { return today > lastKey; }
};

PostingWindow PostingWindowOf(const DataSet& data, std::string_view workingDate);

// The occurrences of one definition inside the window, in date order. A frequency other
// than D W F M B Q H Y has none.
class OccurrenceWalk {
 public:
  OccurrenceWalk(const RegularTransaction& regular, const PostingWindow& window);
  // Moves to the next occurrence; false when there is none left.
  bool Next();
  // The current occurrence's date, DDMMYY, written into six characters.
  void PutDate(char* out) const { PutDateKey(shownDay_, month_, year_, out); }
  DateKey Date() const { return MakeDateKey(shownDay_, month_, year_); }

 private:
  bool Advance();

  int days_ = 0, months_ = 0;  // the step
  int day_ = 0, month_ = 0, year_ = 0;
  int shownDay_ = 0;  // day_, or the month's last day when day_ is past it
  int cur_ = 0;
  int expiry_ = 0;
  PostingWindow window_;
  bool visited_ = false;
  bool done_ = false;
};

// The last account in account order whose code begins with `code`; 0 when none or empty.
int AccountForCode(const DataSet& data, std::string_view code);

// What every occurrence of a definition makes: one entry, a transfer's two halves, or
// nothing when an account is missing. The dates are filled in per occurrence.
struct OccurrencePlan {
  int entryCount = 0;
  std::array<int, 2> accounts{};
  std::array<LedgerEntry, 2> entries;
  // The accounts that must have room, in the order they are asked.
  int roomCount = 0;
  std::array<int, 2> needRoom{};
};

OccurrencePlan PlanRegularOccurrences(const DataSet& data, const RegularTransaction& regular);

// The ledger side. Append adds the entry after the account's last one (nothing when the
// account is full) and keeps entryCount and, for a "*" entry, balance up to date, as
// AppendEntry does, by the time Finish returns.
class PostingSink {
 public:
  virtual ~PostingSink() = default;
  // The account's entries, those appended but not yet written included.
  virtual int EntryCount(int account) = 0;
  virtual void Append(int account, const LedgerEntry& entry) = 0;
  virtual void WarnFull(int account) = 0;  // "Warning Account XX Is Full", once per run
  virtual void ShowProgress() {}
  virtual void Finish() {}
};

// Posts one occurrence dated `date` (DDMMYY); false, after the warning if it is the first
// for the account in this run, when a full account refuses it.
bool PostRegularOccurrence(DataSet& data, OccurrencePlan& plan, std::string_view date,
                           PostingSink& sink);
void PostDueRegulars(DataSet& data, std::string_view workingDate, PostingSink& sink);

}  // namespace cw
