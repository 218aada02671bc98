// The open data set's books as values, read once for one operation: the tables (accounts,
// types, regular transactions, budget, the year) and each account's entries in display
// order. Algorithms that only read take these, so a test builds them in memory.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/amount.h"
#include "model/code.h"
#include "model/data_set.h"
#include "model/date.h"
#include "model/ledger_entry.h"

namespace cw {

// A ledger field's text held in place, at most N bytes: books of thousands of entries are
// read without an allocation for each.
template <std::size_t N>
class FieldText {
 public:
  FieldText() = default;
  explicit FieldText(std::string_view text)
      : length_(static_cast<std::uint8_t>(std::min(text.size(), N))) {
    std::copy_n(text.begin(), length_, bytes_.begin());
  }
  std::string_view Text() const { return {bytes_.data(), length_}; }

 private:
  std::array<char, N> bytes_{};
  std::uint8_t length_ = 0;
};

struct BookEntry {
  BookEntry() = default;
  // An entry's trimmed texts as the ledger gives them; `record` is its ledger record.
  explicit BookEntry(const LedgerEntryView& view, int record = 0);

  int record = 0;
  Date date;
  Code type;
  bool reconciled = false;
  FieldText<kDescriptionWidth> description;  // code page, trimmed
  Amount amount;
};

class Books {
 public:
  Books() = default;
  explicit Books(const DataSet& tables) : tables_(tables) {}

  const DataSet& Tables() const { return tables_; }
  int AccountCount() const { return tables_.AccountCount; }
  const Account& AccountAt(int account) const { return tables_.Accounts[account]; }
  // Display positions from 1.
  const std::vector<BookEntry>& Entries(int account) const { return entries_[account]; }
  const BookEntry& Entry(int account, int position) const {
    return entries_[account][position - 1];
  }
  int EntryCount(int account) const { return static_cast<int>(entries_[account].size()); }

  // Building: the entries of an account in display order, one after the other.
  void Add(int account, const BookEntry& entry) { entries_[account].push_back(entry); }
  void Add(int account, const LedgerEntryView& view, int record) {
    entries_[account].emplace_back(view, record);
  }
  void Reserve(int account, int count) {
    entries_[account].reserve(static_cast<std::size_t>(count));
  }

 private:
  DataSet tables_;
  std::array<std::vector<BookEntry>, kMaxAccounts + 1> entries_{};
};

}  // namespace cw
