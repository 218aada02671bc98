#include "export/transfer_pairs.h"

#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <tuple>

#include "console/field_editor.h"
#include "text/case_rule.h"

namespace cw {
namespace {

constexpr std::string_view kPayingText = "Transfer To Account ";
constexpr std::string_view kReceivingText = "Transfer From Account ";

// The receiving halves not yet paired, by account, date, amount and description, each
// list in display order.
using HalfKey = std::tuple<int, std::string_view, double, std::string_view>;
using ReceivingHalves = std::map<HalfKey, std::deque<int>>;

bool IsReceivingHalf(const BookEntry& entry) {
  return IsTransfer(entry.type.Text()) && entry.description.Text().starts_with(kReceivingText) &&
         !std::isnan(entry.amount.Stored());
}

// One pass over every entry: the receiving halves by key, and the paying halves in order.
ReceivingHalves CollectHalves(const Books& books, std::vector<EntryRef>& paying) {
  ReceivingHalves halves;
  for (int a = 1; a <= books.AccountCount(); ++a)
    for (int p = 1; p <= books.EntryCount(a); ++p) {
      const BookEntry& entry = books.Entry(a, p);
      if (IsReceivingHalf(entry))
        halves[{a, entry.date.Key(), entry.amount.Stored(), entry.description.Text()}].push_back(p);
      else if (IsTransfer(entry.type.Text()) && IsPayingHalf(entry.description.Text()))
        paying.push_back({a, p});
    }
  return halves;
}

// The receiving half of a paying half: the first account with the code it names and, in it,
// the first unpaired entry that fits; taken from `halves`.
EntryRef TakeReceivingHalf(const Books& books, int account, const BookEntry& paying,
                           ReceivingHalves& halves, const std::vector<std::string>& expected) {
  const DataSet& data = books.Tables();
  if (std::isnan(paying.amount.Stored())) return {};
  std::string_view named = paying.description.Text().substr(kPayingText.size());
  for (int other = 1; other <= data.AccountCount; ++other) {
    if (other == account || !SameCode(TrimTextView(data.Accounts[other].code), named)) continue;
    auto found =
        halves.find({other, paying.date.Key(), -paying.amount.Stored(), expected[account]});
    if (found == halves.end() || found->second.empty()) continue;
    int position = found->second.front();
    found->second.pop_front();
    return {other, position};
  }
  return {};
}

}  // namespace

bool IsTransfer(std::string_view type) { return type == kTransferType; }

bool IsPayingHalf(std::string_view description) { return description.starts_with(kPayingText); }

TransferPairs PairTransfers(const Books& books) {
  const DataSet& data = books.Tables();
  TransferPairs pairs;
  std::vector<EntryRef> paying;
  ReceivingHalves halves = CollectHalves(books, paying);
  // Per account: the description its transfers give their receiving halves.
  std::vector<std::string> expected(static_cast<std::size_t>(data.AccountCount) + 1);
  for (int a = 1; a <= data.AccountCount; ++a)
    expected[a] = TrimText(std::string(kReceivingText) + data.Accounts[a].code);
  for (int a = 1; a <= data.AccountCount; ++a)
    pairs.partner[a].assign(static_cast<std::size_t>(books.EntryCount(a)) + 1, EntryRef{});
  for (EntryRef half : paying) {
    const BookEntry& entry = books.Entry(half.account, half.position);
    EntryRef receiving = TakeReceivingHalf(books, half.account, entry, halves, expected);
    if (!receiving) continue;
    pairs.partner[half.account][half.position] = receiving;
    pairs.partner[receiving.account][receiving.position] = half;
  }
  return pairs;
}

}  // namespace cw
