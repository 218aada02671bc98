#include "export/journal_export.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

#include "calendar/dates.h"
#include "console/field_editor.h"
#include "console/number_mask.h"
#include "export/entry_checks.h"
#include "export/journal_names.h"
#include "export/transfer_pairs.h"
#include "files/ledger_store.h"
#include "model/type_table.h"
#include "program/program.h"

namespace cw {
namespace {

constexpr std::string_view kOpeningAccount = "Equity:Opening balances";
constexpr std::string_view kUnmatchedAccount = "Equity:Unmatched transfer";
constexpr std::string_view kOpeningText = "Opening balance";
constexpr std::string_view kPostingIndent = "    ";
constexpr int kDecimals = 2;

struct Posting {
  std::string account;
  double amount = 0;
  bool cleared = false;
};

struct Transaction {
  DateSortKey date;
  bool cleared = false;  // the whole transaction (the openings)
  std::string description;
  std::array<Posting, 2> postings;
};

// The journal's account names, made once and kept apart.
class AccountNames {
 public:
  explicit AccountNames(const DataSet& data) {
    for (int a = 1; a <= data.AccountCount; ++a) {
      std::string part = JournalNamePart(
          TrimText(data.Accounts[a].code) + " " + TrimText(data.Accounts[a].name),
          "Account " + std::to_string(a));
      assets_[a] = "Assets:" + assetNames_.Take(part);
    }
    for (int t = 1; t <= data.TypeCount; ++t) TypePart(data.Types[t].code);
  }

  const std::string& Asset(int account) const { return assets_[account]; }
  std::string Balancing(std::string_view type, double amount) {
    return std::string(amount < 0 ? "Expenses:" : "Income:") + TypePart(std::string(type));
  }
  const std::string& TypePart(const std::string& code) {
    auto found = typeParts_.find(code);
    if (found != typeParts_.end()) return found->second;
    std::string part = typeNames_.Take(JournalNamePart(code, "No type"));
    return typeParts_.emplace(code, part).first->second;
  }

 private:
  std::array<std::string, kMaxAccounts + 1> assets_;
  UniqueNames assetNames_, typeNames_;
  std::map<std::string, std::string> typeParts_;
};

class JournalBuilder {
 public:
  JournalBuilder(Program& program, int account)
      : program_(program), data_(program.data), only_(account), names_(program.data) {}

  ExportResult Build() {
    TransferPairs pairs = PairTransfers(program_);
    for (int a = 1; a <= data_.AccountCount; ++a)
      if (Wanted(a)) AddOpening(a);
    for (int a = 1; a <= data_.AccountCount; ++a)
      for (int p = 1; p <= data_.entryCount[a]; ++p) AddEntry(a, p, pairs.PartnerOf(a, p));
    std::stable_sort(transactions_.begin(), transactions_.end(),
                     [](const Transaction& x, const Transaction& y) { return x.date < y.date; });
    result_.text = Directives();
    for (const Transaction& transaction : transactions_) result_.text += Text(transaction);
    return std::move(result_);
  }

 private:
  bool Wanted(int account) const { return only_ == 0 || only_ == account; }

  void AddOpening(int a) {
    Transaction opening{IsoDateText(DayBeforeFinancialYear(data_.Year)), true,
                        std::string(kOpeningText), {}};
    opening.postings = {Posting{names_.Asset(a), data_.Accounts[a].openingBalance, false},
                        Posting{std::string(kOpeningAccount), -data_.Accounts[a].openingBalance,
                                false}};
    Add(std::move(opening));
  }

  void AddEntry(int a, int p, EntryRef partner) {
    LedgerEntryView entry = ReadReportEntry(program_, a, p);
    bool transfer = IsTransfer(entry.type);
    // A pair is written once, from its paying half.
    if (transfer && partner && !IsPayingHalf(entry.description)) return;
    if (!Wanted(a) && !(partner && Wanted(partner.account))) return;
    if (std::string fault = EntryFault(entry); !fault.empty())
      return Note(a, entry, fault + "; left out");
    Transaction transaction{IsoDateText(entry.date), false, JournalText(entry.description), {}};
    Posting own{names_.Asset(a), entry.amount, IsReconciledMark(entry.mark)};
    Posting other{names_.Balancing(entry.type, entry.amount), -entry.amount, false};
    if (transfer && partner) {
      LedgerEntryView half = ReadReportEntry(program_, partner.account, partner.position);
      other = {names_.Asset(partner.account), half.amount, IsReconciledMark(half.mark)};
    } else if (transfer) {
      other.account = kUnmatchedAccount;
      Note(a, entry, "no other half found; it posts to " + std::string(kUnmatchedAccount));
    }
    transaction.postings = {own, other};
    Add(std::move(transaction));
  }

  void Add(Transaction transaction) {
    for (const Posting& posting : transaction.postings) used_.insert(posting.account);
    transactions_.push_back(std::move(transaction));
  }

  void Note(int a, const LedgerEntryView& entry, const std::string& what) {
    result_.notes.push_back(EntryLabel(a, data_.Accounts[a], entry) + ": " + what);
  }

  // The accounts used, each declared once: the assets, each type's pair with its
  // description, then the rest.
  std::string Directives() {
    std::string text;
    std::set<std::string> declared;
    auto declare = [&](const std::string& name, const std::string& comment) {
      if (!used_.contains(name) || !declared.insert(name).second) return false;
      text += "account " + name + "\n";
      // On a line of its own: ledger would take a comment after the name as part of it.
      if (!comment.empty()) text += std::string(kPostingIndent) + "; " + comment + "\n";
      return true;
    };
    for (int a = 1; a <= data_.AccountCount; ++a) declare(names_.Asset(a), "");
    for (int t = 1; t <= data_.TypeCount; ++t) {
      const TransactionType& type = data_.Types[t];
      std::string comment = JournalText(type.description);
      if (declare(names_.Balancing(type.code, -1), comment)) comment.clear();
      declare(names_.Balancing(type.code, 1), comment);
    }
    for (const std::string& name : used_) declare(name, "");
    return text;
  }

  static std::string Text(const Transaction& transaction) {
    std::string text = "\n" + transaction.date + (transaction.cleared ? " * " : " ") +
                       transaction.description;
    while (text.back() == ' ') text.pop_back();
    text += "\n";
    for (const Posting& posting : transaction.postings)
      text += std::string(kPostingIndent) + (posting.cleared ? "* " : "") + posting.account +
              "  " + ExactDecimal(posting.amount, kDecimals) + "\n";
    return text;
  }

  Program& program_;
  const DataSet& data_;
  int only_;
  AccountNames names_;
  std::vector<Transaction> transactions_;
  std::set<std::string> used_;
  ExportResult result_;
};

}  // namespace

ExportResult ExportJournal(Program& program, int account) {
  return JournalBuilder(program, account).Build();
}

}  // namespace cw
