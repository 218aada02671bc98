#include "export/transfer_pairs.h"

#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <tuple>

#include "console/field_editor.h"
#include "files/ledger_store.h"
#include "program/program.h"
#include "text/case_rule.h"

namespace cw {
namespace {

constexpr std::string_view kPayingText = "Transfer To Account ";
constexpr std::string_view kReceivingText = "Transfer From Account ";

// The receiving halves not yet paired, by account, date, amount and description, each
// list in display order.
using HalfKey = std::tuple<int, std::string_view, double, std::string_view>;
using ReceivingHalves = std::map<HalfKey, std::deque<int>>;

bool IsReceivingHalf(const LedgerEntryView& entry) {
  return IsTransfer(entry.type) && entry.description.starts_with(kReceivingText) &&
         !std::isnan(entry.amount);
}

// One pass over every entry: the receiving halves by key, and the paying halves in order.
ReceivingHalves CollectHalves(Program& program, std::vector<EntryRef>& paying) {
  ReceivingHalves halves;
  for (int a = 1; a <= program.data.AccountCount; ++a)
    for (int p = 1; p <= program.data.entryCount[a]; ++p) {
      LedgerEntryView entry = ReadReportEntry(program, a, p);
      if (IsReceivingHalf(entry))
        halves[{a, entry.date, entry.amount, entry.description}].push_back(p);
      else if (IsTransfer(entry.type) && IsPayingHalf(entry.description))
        paying.push_back({a, p});
    }
  return halves;
}

// The receiving half of a paying half: the first account with the code it names and, in it,
// the first unpaired entry that fits; taken from `halves`.
EntryRef TakeReceivingHalf(const Program& program, int account, const LedgerEntryView& paying,
                           ReceivingHalves& halves, const std::vector<std::string>& expected) {
  const DataSet& data = program.data;
  if (std::isnan(paying.amount)) return {};
  std::string_view named = paying.description.substr(kPayingText.size());
  for (int other = 1; other <= data.AccountCount; ++other) {
    if (other == account || !SameCode(TrimTextView(data.Accounts[other].code), named)) continue;
    auto found = halves.find({other, paying.date, -paying.amount, expected[account]});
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

TransferPairs PairTransfers(Program& program) {
  const DataSet& data = program.data;
  TransferPairs pairs;
  std::vector<EntryRef> paying;
  ReceivingHalves halves = CollectHalves(program, paying);
  // Per account: the description its transfers give their receiving halves.
  std::vector<std::string> expected(static_cast<std::size_t>(data.AccountCount) + 1);
  for (int a = 1; a <= data.AccountCount; ++a)
    expected[a] = TrimText(std::string(kReceivingText) + data.Accounts[a].code);
  for (int a = 1; a <= data.AccountCount; ++a)
    pairs.partner[a].assign(static_cast<std::size_t>(data.entryCount[a]) + 1, EntryRef{});
  for (EntryRef half : paying) {
    LedgerEntryView entry = ReadReportEntry(program, half.account, half.position);
    EntryRef receiving = TakeReceivingHalf(program, half.account, entry, halves, expected);
    if (!receiving) continue;
    pairs.partner[half.account][half.position] = receiving;
    pairs.partner[receiving.account][receiving.position] = half;
  }
  return pairs;
}

}  // namespace cw
