#include "export/journal_export.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "console/field_editor.h"
#include "export/entry_checks.h"
#include "export/journal_names.h"
#include "export/transfer_pairs.h"
#include "model/type_table.h"
#include "text/case_rule.h"

namespace cw {
namespace {

constexpr std::string_view kOpeningText = "Opening balance";
constexpr std::string_view kYearStartText = "Balance at the year's start";
constexpr std::string_view kPostingIndent = "    ";
constexpr int kDecimals = 2;

// JournalBuilder::Add sets used; Directives skips an account without it.
struct JournalAccount {
  std::string name;
  bool used = false;
};

struct Posting {
  JournalAccount* account = nullptr;  // none: the transaction has one posting
  double amount = 0;
  bool cleared = false;
};

struct Transaction {
  int date = 0;                  // YYYYMMDD
  bool cleared = false;          // the whole transaction (the openings)
  bool asserts = false;          // one posting of 0, asserting the balance in postings[1]
  std::string_view description;  // code page 437, as stored
  std::array<Posting, 2> postings;
};

// The journal's account names, made once and kept apart, and which of them are used. The
// accounts of later sets are matched with the earlier ones by code.
class AccountNames {
 public:
  // The set's accounts and types; a known code with another name keeps the first, noted.
  void AddSet(const DataSet& data, ExportNotes& notes) {
    SetAccounts& set = sets_.emplace_back();
    set.data = &data;
    for (int a = 1; a <= data.AccountCount; ++a) set.assets[a] = &AssetOfCode(data, a, notes);
    for (int t = 1; t <= data.TypeCount; ++t) {
      TypeAccounts& accounts = Type(data.Types[t].code);
      if (accounts.defined) continue;
      accounts.defined = true;
      accounts.description = JournalText(data.Types[t].description);
      definedOrder_.push_back(&accounts);
    }
  }

  JournalAccount& Asset(int set, int account) { return *sets_[set].assets[account]; }
  // An entry's type: the defined one its code finds, as the reports find it, or the code.
  JournalAccount& Balancing(int set, std::string_view type, double amount) {
    TypeAccounts& accounts = TypeOfEntry(sets_[set], type);
    return amount < 0 ? accounts.expense : accounts.income;
  }
  JournalAccount& Opening() { return opening_; }
  JournalAccount& Unmatched() { return unmatched_; }

  // The accounts used, each declared once: the assets, each type's pair with its
  // description (on a line of its own: ledger would take it as part of the name), the types
  // without a description, then the equity.
  std::string Directives() const {
    std::string text;
    auto declare = [&](const JournalAccount& account, std::string_view comment) {
      if (!account.used) return false;
      text += "account " + account.name + "\n";
      if (!comment.empty())
        text += std::string(kPostingIndent) + "; " + std::string(comment) + "\n";
      return true;
    };
    for (const AssetAccount& asset : assets_) declare(asset.account, "");
    for (const TypeAccounts* accounts : definedOrder_) {
      if (!declare(accounts->expense, accounts->description))
        declare(accounts->income, accounts->description);
      else
        declare(accounts->income, "");
    }
    for (const auto& [code, accounts] : types_) {
      if (accounts.defined) continue;
      declare(accounts.expense, "");
      declare(accounts.income, "");
    }
    declare(opening_, "");
    declare(unmatched_, "");
    return text;
  }

 private:
  struct AssetAccount {
    std::string code, name;  // as the first set has them
    JournalAccount account;
    int lastSet = 0;
  };
  struct TypeAccounts {
    JournalAccount expense, income;
    bool defined = false;
    std::string description;
  };
  struct SetAccounts {
    const DataSet* data = nullptr;
    std::array<JournalAccount*, kMaxAccounts + 1> assets{};
    std::unordered_map<std::uint64_t, TypeAccounts*> byEntryCode;
  };

  // Within a set two accounts are two, whatever their codes.
  JournalAccount& AssetOfCode(const DataSet& data, int a, ExportNotes& notes) {
    const Account& account = data.Accounts[a];
    std::string name = TrimText(account.name);
    int set = static_cast<int>(sets_.size()) - 1;
    for (AssetAccount& known : assets_) {
      if (known.lastSet == set || !SameCode(known.code, account.code)) continue;
      known.lastSet = set;
      if (known.name != name)
        notes.push_back("account " + TrimText(account.code) + " is named " + name +
                        " here; the journal keeps " + known.name);
      return known.account;
    }
    AssetAccount& added = assets_.emplace_back();
    added.code = account.code;
    added.name = name;
    added.lastSet = set;
    added.account.name =
        "Assets:" + assetNames_.Take(JournalNamePart(TrimText(account.code) + " " + name,
                                                     "Account " + std::to_string(a)));
    return added.account;
  }

  // Each entry's code (four bytes at most) is looked up once per set.
  TypeAccounts& TypeOfEntry(SetAccounts& set, std::string_view type) {
    if (type.size() > kTypeWidth) return TypeFound(set, type);
    auto [known, added] = set.byEntryCode.try_emplace(PackedCode(type), nullptr);
    if (added) known->second = &TypeFound(set, type);
    return *known->second;
  }
  TypeAccounts& TypeFound(const SetAccounts& set, std::string_view type) {
    int slot = FindType(*set.data, type);
    return Type(slot < kTypeNotFound ? set.data->Types[slot].code : type);
  }

  // Finds the pair of accounts for a code or makes it on first use. The name is taken only on a
  // miss, so a code keeps the same name throughout.
  TypeAccounts& Type(std::string_view code) {
    auto found = types_.find(code);
    if (found != types_.end()) return found->second;
    std::string part = typeNames_.Take(JournalNamePart(code, "No type"));
    TypeAccounts& accounts = types_[std::string(code)];
    accounts.expense.name = "Expenses:" + part;
    accounts.income.name = "Income:" + part;
    return accounts;
  }

  // An entry's type code (at most four bytes) and its length as one number.
  static std::uint64_t PackedCode(std::string_view code) {
    // The length goes in first, so codes that differ only in leading zero bytes get different
    // keys. "AB" starts as 2, becomes 0x241 with the A and 0x24142 with the B.
    std::uint64_t packed = code.size();
    for (char ch : code.substr(0, 4)) packed = packed << 8 | static_cast<unsigned char>(ch);
    return packed;
  }

  std::deque<AssetAccount> assets_;  // in the order first met; their addresses stay
  std::vector<SetAccounts> sets_;
  std::map<std::string, TypeAccounts, std::less<>> types_;
  std::vector<const TypeAccounts*> definedOrder_;
  JournalAccount opening_{"Equity:Opening balances"}, unmatched_{"Equity:Unmatched transfer"};
  UniqueNames assetNames_, typeNames_;
};

// What an entry carried forward has in common with the entry it was carried from.
using EntryKey = std::tuple<int, std::string, std::string, long long>;

EntryKey KeyOf(const BookEntry& entry) {
  return {entry.date.SortNumber(), std::string(entry.type.Text()),
          std::string(entry.description.Text()), entry.amount.Pence()};
}

// The transactions of earlier sets by the entries they came from, so that a later set's
// entry dated before its year is found as the one carried: each is taken once per set.
class CarriedEntries {
 public:
  void Register(const EntryKey& key, std::size_t transaction) {
    pending_.push_back({key, transaction});
  }
  // The earlier sets' entries become the ones to find.
  void NextSet() {
    for (auto& [key, transaction] : pending_) known_[key].push_back(transaction);
    pending_.clear();
    taken_.clear();
  }
  std::optional<std::size_t> Take(const EntryKey& key) {
    auto found = known_.find(key);
    if (found == known_.end()) return std::nullopt;
    std::size_t& taken = taken_[key];
    if (taken == found->second.size()) return std::nullopt;
    return found->second[taken++];
  }

 private:
  std::map<EntryKey, std::vector<std::size_t>> known_;
  std::map<EntryKey, std::size_t> taken_;
  std::vector<std::pair<EntryKey, std::size_t>> pending_;
};

class JournalBuilder {
 public:
  JournalBuilder(const std::vector<JournalSet>& sets, const ExportSink& sink)
      : sets_(sets), text_(sink), notes_(sets.size()) {}

  std::vector<ExportNotes> Build() {
    for (std::size_t s = 0; s < sets_.size(); ++s) {
      names_.AddSet(sets_[s].books->Tables(), notes_[s]);
      carried_.NextSet();
      AddSet(static_cast<int>(s));
    }
    // By date, each day's transactions in the order read: the date above the position.
    std::vector<std::uint64_t> order(transactions_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
      order[i] = static_cast<std::uint64_t>(transactions_[i].date) << 32 | i;
    std::sort(order.begin(), order.end());
    text_.text() = names_.Directives();
    for (std::uint64_t key : order) Append(transactions_[key & 0xFFFFFFFF]);
    text_.Flush();
    return std::move(notes_);
  }

 private:
  bool Wanted(int set, int account) const {
    return sets_[set].account == 0 || sets_[set].account == account;
  }
  const DataSet& Data(int set) const { return sets_[set].books->Tables(); }

  void AddSet(int s) {
    const Books& books = *sets_[s].books;
    const DataSet& data = books.Tables();
    TransferPairs pairs = PairTransfers(books);
    int entries = 0;
    for (int a = 1; a <= data.AccountCount; ++a) entries += books.EntryCount(a);
    transactions_.reserve(transactions_.size() +
                          static_cast<std::size_t>(data.AccountCount + entries));
    for (int a = 1; a <= data.AccountCount; ++a)
      if (Wanted(s, a)) AddStart(s, a);
    for (int a = 1; a <= data.AccountCount; ++a)
      for (int p = 1; p <= books.EntryCount(a); ++p) AddEntry(s, a, p, pairs.PartnerOf(a, p));
    if (s + 1 == static_cast<int>(sets_.size())) return;
    for (int a = 1; a <= data.AccountCount; ++a)
      if (Wanted(s, a)) bookAtEnd_[&names_.Asset(s, a)] = BookBalance(s, a, 0);
  }

  // The opening balance and the entries dated before `before` (YYYYMMDD; 0: all of them).
  double BookBalance(int s, int a, int before) {
    double balance = Data(s).Accounts[a].openingBalance;
    for (const BookEntry& entry : sets_[s].books->Entries(a))
      if (before == 0 || entry.date.SortNumber() < before) balance += entry.amount.Stored();
    return balance;
  }

  int FirstDay(int s) const {
    const FinancialYear& year = Data(s).Year;
    return Date::Of(1, year.FinancialYearStartMonth, year.FinancialYearStartYear).SortNumber();
  }

  // An account met for the first time opens; one known from the year before is asserted at
  // its book balance on the first day (said when the year before ended elsewhere).
  void AddStart(int s, int a) {
    JournalAccount& asset = names_.Asset(s, a);
    auto before = bookAtEnd_.find(&asset);
    if (before == bookAtEnd_.end()) return AddOpening(s, a);
    double book = BookBalance(s, a, FirstDay(s));
    if (!Amount(book).SamePence(Amount(before->second)))
      notes_[s].push_back("account " + TrimText(Data(s).Accounts[a].code) + " opens the year at " +
                          ExactText(book) + " but the year before ended at " +
                          ExactText(before->second));
    Add({FirstDay(s),
         true,
         true,
         kYearStartText,
         {Posting{&asset, 0, false}, Posting{nullptr, book, false}}});
  }

  static std::string ExactText(double value) { return Amount(value).Exact(kDecimals); }

  void AddOpening(int s, int a) {
    double opening = Data(s).Accounts[a].openingBalance;
    Date before(DayBeforeFinancialYear(Data(s).Year));
    Add({before.SortNumber(),
         true,
         false,
         kOpeningText,
         {Posting{&names_.Asset(s, a), opening, false},
          Posting{&names_.Opening(), -opening, false}}});
  }

  void AddEntry(int s, int a, int p, EntryRef partner) {
    const Books& books = *sets_[s].books;
    const BookEntry& entry = books.Entry(a, p);
    bool transfer = IsTransfer(entry.type.Text());
    // A pair is written once, from its paying half.
    if (transfer && partner && !IsPayingHalf(entry.description.Text())) return;
    if (!Wanted(s, a) && !(partner && Wanted(s, partner.account))) return;
    if (std::string fault = EntryFault(entry); !fault.empty())
      return Note(s, a, entry, fault + "; left out");
    Posting own{&names_.Asset(s, a), entry.amount.Stored(), entry.reconciled};
    Posting other{nullptr, -entry.amount.Stored(), false};
    const BookEntry* half = nullptr;
    if (transfer && partner) {
      half = &books.Entry(partner.account, partner.position);
      other = {&names_.Asset(s, partner.account), half->amount.Stored(), half->reconciled};
    }
    if (sets_.size() > 1 && Carried(s, entry, half, own, other)) return;
    if (transfer && !partner) {
      other.account = &names_.Unmatched();
      Note(s, a, entry, "no other half found; it posts to " + names_.Unmatched().name);
    } else if (!transfer) {
      other.account = &names_.Balancing(s, entry.type.Text(), entry.amount.Stored());
    }
    Add({entry.date.SortNumber(), false, false, entry.description.Text(), {own, other}});
  }

  // Several years: true when the entry is one carried from an earlier set, written there;
  // otherwise it is kept to be found by later sets as the transaction about to be added.
  bool Carried(int s, const BookEntry& entry, const BookEntry* half, const Posting& own,
               const Posting& other) {
    if (s > 0 && entry.date.SortNumber() < FirstDay(s) && TakeCarried(entry, own, other))
      return true;
    carried_.Register(KeyOf(entry), transactions_.size());
    if (half != nullptr) carried_.Register(KeyOf(*half), transactions_.size());
    return false;
  }

  // An entry carried from an earlier set is written once, with the later set's marks.
  bool TakeCarried(const BookEntry& entry, const Posting& own, const Posting& other) {
    std::optional<std::size_t> earlier = carried_.Take(KeyOf(entry));
    if (!earlier) return false;
    for (Posting& posting : transactions_[*earlier].postings)
      for (const Posting* later : {&own, &other})
        if (later->account != nullptr && posting.account == later->account)
          posting.cleared = later->cleared;
    return true;
  }

  void Add(const Transaction& transaction) {
    for (const Posting& posting : transaction.postings)
      if (posting.account != nullptr) posting.account->used = true;
    transactions_.push_back(transaction);
  }

  void Note(int s, int a, const BookEntry& entry, const std::string& what) {
    notes_[s].push_back(EntryLabel(a, Data(s).Accounts[a], entry) + ": " + what);
  }

  void Append(const Transaction& transaction) {
    std::string& out = text_.text();
    out += '\n';
    AppendIsoDate(out, transaction.date);
    if (transaction.cleared) out += " *";
    std::string_view description = TrimTextView(transaction.description);
    if (!description.empty()) {
      out += ' ';
      AppendJournalText(out, description);
    }
    out += '\n';
    for (const Posting& posting : transaction.postings) {
      if (posting.account == nullptr) continue;
      out += kPostingIndent;
      if (posting.cleared) out += "* ";
      out += posting.account->name;
      out += "  ";
      Amount(posting.amount).AppendExact(out, kDecimals);
      if (transaction.asserts) {
        out += " = ";
        Amount(transaction.postings[1].amount).AppendExact(out, kDecimals);
      }
      out += '\n';
    }
    text_.EndRecord();
  }

  const std::vector<JournalSet>& sets_;
  AccountNames names_;
  CarriedEntries carried_;
  std::map<const JournalAccount*, double> bookAtEnd_;
  std::vector<Transaction> transactions_;
  ExportText text_;
  std::vector<ExportNotes> notes_;
};

}  // namespace

ExportNotes ExportJournal(const Books& books, int account, const ExportSink& sink) {
  std::vector<ExportNotes> notes = ExportJournal({{&books, account}}, sink);
  return std::move(notes.front());
}

std::vector<ExportNotes> ExportJournal(const std::vector<JournalSet>& sets,
                                       const ExportSink& sink) {
  return JournalBuilder(sets, sink).Build();
}

}  // namespace cw
