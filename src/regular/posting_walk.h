// Posting due regular transactions: which occurrences fall due between the last update
// and today, and which entries each one makes. The ledger side (appending the records,
// the warnings on screen) comes in through a PostingSink.
#pragma once
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "calendar/dates.h"
#include "store/data_set.h"

namespace cw {

inline constexpr std::string_view kUpdatingRegularsText =
    "Updating Regular Transactions... Please Wait";

// Occurrences after lastKey and not after today (already cut to the financial year's end).
struct PostingWindow {
  DateSortKey lastKey;  // empty: nothing posted yet
  DateSortKey today;
  bool Due() const { return today > lastKey; }
};

PostingWindow PostingWindowOf(const DataSet& data, std::string_view workingDate);

// Calls `visit` with the sort key of every occurrence of `regular` inside the window, in
// date order. A frequency other than D W F M B Q H Y has no occurrences.
void WalkOccurrences(const RegularTransaction& regular, const PostingWindow& window,
                     const std::function<void(const DateSortKey&)>& visit);

struct PostedEntry {
  int account = 0;  // slot
  DateKey date;
  std::string typeCode;
  std::string reconciledMark;
  std::string description;
  double amount = 0;
};

// What one occurrence does: no entry, one, or a transfer's two halves; or a full account.
struct OccurrencePlan {
  int entryCount = 0;
  std::array<PostedEntry, 2> entries;
  int fullAccount = 0;  // slot that refused the occurrence, 0 for none
};

// The last account in account order whose code begins with `code`; 0 when none or empty.
int AccountForCode(const DataSet& data, std::string_view code);
OccurrencePlan PlanRegularOccurrence(const DataSet& data, const RegularTransaction& regular,
                                     const DateSortKey& occurrenceKey);

// The ledger side. Append must add the entry after the account's last one and keep
// entryCount and (for a "*" entry) balance up to date, as AppendEntry does.
class PostingSink {
 public:
  virtual ~PostingSink() = default;
  virtual void Append(const PostedEntry& entry) = 0;
  virtual void WarnFull(int account) = 0;  // "Warning Account XX Is Full", once per run
  virtual void ShowProgress() {}
};

void PostRegularOccurrence(DataSet& data, const RegularTransaction& regular,
                           const DateSortKey& occurrenceKey, PostingSink& sink);
void PostDueRegulars(DataSet& data, std::string_view workingDate, PostingSink& sink);

}  // namespace cw
