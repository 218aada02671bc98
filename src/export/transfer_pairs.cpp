#include "export/transfer_pairs.h"

#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <tuple>

#include "console/field_editor.h"
#include "console/text_fit.h"
#include "files/ledger_store.h"
#include "program/program.h"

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

ReceivingHalves CollectReceivingHalves(Program& program) {
  ReceivingHalves halves;
  for (int a = 1; a <= program.data.AccountCount; ++a)
    for (int p = 1; p <= program.data.entryCount[a]; ++p) {
      LedgerEntryView entry = ReadReportEntry(program, a, p);
      if (IsReceivingHalf(entry))
        halves[{a, entry.date, entry.amount, entry.description}].push_back(p);
    }
  return halves;
}

// The receiving half of a paying half: the first account with the code it names and, in it,
// the first unpaired entry that fits; taken from `halves`.
EntryRef TakeReceivingHalf(const Program& program, int account, const LedgerEntryView& paying,
                           ReceivingHalves& halves) {
  const DataSet& data = program.data;
  if (std::isnan(paying.amount)) return {};
  std::string_view named = paying.description.substr(kPayingText.size());
  std::string expected = TrimText(std::string(kReceivingText) + data.Accounts[account].code);
  for (int other = 1; other <= data.AccountCount; ++other) {
    if (other == account || !SameCode(TrimTextView(data.Accounts[other].code), named)) continue;
    auto found = halves.find({other, paying.date, -paying.amount, expected});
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
  ReceivingHalves halves = CollectReceivingHalves(program);
  for (int a = 1; a <= data.AccountCount; ++a)
    pairs.partner[a].assign(static_cast<std::size_t>(data.entryCount[a]) + 1, EntryRef{});
  for (int a = 1; a <= data.AccountCount; ++a)
    for (int p = 1; p <= data.entryCount[a]; ++p) {
      LedgerEntryView entry = ReadReportEntry(program, a, p);
      if (!IsTransfer(entry.type) || !IsPayingHalf(entry.description)) continue;
      EntryRef receiving = TakeReceivingHalf(program, a, entry, halves);
      if (!receiving) continue;
      pairs.partner[a][p] = receiving;
      pairs.partner[receiving.account][receiving.position] = {a, p};
    }
  return pairs;
}

}  // namespace cw
