/*
 * Builds a double-entry journal in memory and writes it in date order. JournalBuilder pairs the
 * transfers, adds the openings and then the entries, and marks the accounts they post to as used.
 * The account directives come first in the text but can be made only after that, since they cover
 * used accounts alone. Transactions hold pointers to the accounts and views of descriptions, so
 * both must stay in place until the last one is written.
 */
#include "export/journal_export.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>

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

constexpr std::string_view kOpeningText = "Opening balance";
constexpr std::string_view kPostingIndent = "    ";
constexpr int kDecimals = 2;

// JournalBuilder::Add sets used; Directives skips an account without it.
struct JournalAccount {
  std::string name;
  bool used = false;
};

struct Posting {
  JournalAccount* account = nullptr;
  double amount = 0;
  bool cleared = false;
};

struct Transaction {
  int date = 0;                  // YYYYMMDD
  bool cleared = false;          // the whole transaction (the openings)
  std::string_view description;  // code page 437, as stored
  std::array<Posting, 2> postings;
};

// The journal's account names, made once and kept apart, and which of them are used.
class AccountNames {
 public:
  explicit AccountNames(const DataSet& data) : data_(data) {
    for (int a = 1; a <= data.AccountCount; ++a) {
      std::string part =
          JournalNamePart(TrimText(data.Accounts[a].code) + " " + TrimText(data.Accounts[a].name),
                          "Account " + std::to_string(a));
      assets_[a].name = "Assets:" + assetNames_.Take(part);
    }
    // The table's types are entered before any entry is read, so Directives can look each one up
    // without checking for a miss. Types with the same code share one pair of accounts.
    for (int t = 1; t <= data.TypeCount; ++t) Type(data.Types[t].code).defined = true;
  }

  JournalAccount& Asset(int account) { return assets_[account]; }
  // An entry's type: the defined one its code finds, as the reports find it, or the code.
  JournalAccount& Balancing(std::string_view type, double amount) {
    // The sign of the entry picks the side, so one type may use both: -1.50 goes to its expense
    // account, 1.50 or zero to its income account.
    TypeAccounts& accounts = TypeOfEntry(type);
    return amount < 0 ? accounts.expense : accounts.income;
  }
  JournalAccount& Opening() { return opening_; }
  JournalAccount& Unmatched() { return unmatched_; }

  // The accounts used, each declared once: the assets, each type's pair with its
  // description (on a line of its own: ledger would take it as part of the name), the types
  // without a description, then the equity.
  std::string Directives() const {
    std::string text;
    std::set<const JournalAccount*> declared;  // a type may stand twice in a damaged table
    auto declare = [&](const JournalAccount& account, std::string_view comment) {
      if (!account.used || !declared.insert(&account).second) return false;
      text += "account " + account.name + "\n";
      if (!comment.empty())
        text += std::string(kPostingIndent) + "; " + std::string(comment) + "\n";
      return true;
    };
    for (int a = 1; a <= data_.AccountCount; ++a) declare(assets_[a], "");
    for (int t = 1; t <= data_.TypeCount; ++t) {
      const TypeAccounts& accounts = types_.find(data_.Types[t].code)->second;
      std::string comment = JournalText(data_.Types[t].description);
      // The description goes under whichever of the pair is declared first. If the expense account
      // is unused, declare returns false and the income account carries it.
      if (declare(accounts.expense, comment)) comment.clear();
      declare(accounts.income, comment);
    }
    // What is left are codes that entries use but the table does not define, in the map's code
    // order.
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
  struct TypeAccounts {
    JournalAccount expense, income;
    bool defined = false;
  };

  // Each entry's code (four bytes at most) is looked up once.
  TypeAccounts& TypeOfEntry(std::string_view type) {
    // A longer code skips the cache, because the packed key has no room for it and two codes could
    // then share a key.
    if (type.size() > kTypeWidth) return TypeFound(type);
    auto [known, added] = byEntryCode_.try_emplace(PackedCode(type), nullptr);
    if (added) known->second = &TypeFound(type);
    return *known->second;
  }
  TypeAccounts& TypeFound(std::string_view type) {
    int slot = FindType(data_, type);
    return Type(slot < kTypeNotFound ? data_.Types[slot].code : type);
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

  const DataSet& data_;
  // Indexed by account number from 1; element 0 stays unused.
  std::array<JournalAccount, kMaxAccounts + 1> assets_;
  // A std::map does not move its elements when it grows, so the pointers in byEntryCode_ and in
  // the postings stay valid while new types are added.
  std::map<std::string, TypeAccounts, std::less<>> types_;
  std::unordered_map<std::uint64_t, TypeAccounts*> byEntryCode_;
  JournalAccount opening_{"Equity:Opening balances"}, unmatched_{"Equity:Unmatched transfer"};
  UniqueNames assetNames_, typeNames_;
};

class JournalBuilder {
 public:
  JournalBuilder(Program& program, int account, const ExportSink& sink)
      : program_(program), data_(program.data), only_(account), names_(program.data), text_(sink) {}

  ExportNotes Build() {
    TransferPairs pairs = PairTransfers(program_);
    int entries = 0;
    for (int a = 1; a <= data_.AccountCount; ++a) entries += data_.entryCount[a];
    // An upper bound: at most one opening for each account and one transaction for each entry.
    transactions_.reserve(static_cast<std::size_t>(data_.AccountCount + entries));
    for (int a = 1; a <= data_.AccountCount; ++a)
      if (Wanted(a)) AddOpening(a);
    // Walks all accounts even when one is asked for, because a transfer into that account is
    // written from the paying half in another.
    for (int a = 1; a <= data_.AccountCount; ++a)
      for (int p = 1; p <= data_.entryCount[a]; ++p) AddEntry(a, p, pairs.PartnerOf(a, p));
    // By date, each day's transactions in the order read: the date above the position.
    std::vector<std::uint64_t> order(transactions_.size());
    for (std::size_t i = 0; i < order.size(); ++i)
      order[i] = static_cast<std::uint64_t>(transactions_[i].date) << 32 | i;
    // Each key holds its own position, so no two are equal and the unstable sort still keeps the
    // order within a day: positions 3 and 7 of 19890615 come out as 3, then 7.
    std::sort(order.begin(), order.end());
    text_.text() = names_.Directives();
    for (std::uint64_t key : order) Append(transactions_[key & 0xFFFFFFFF]);
    text_.Flush();
    return std::move(notes_);
  }

 private:
  bool Wanted(int account) const { return only_ == 0 || only_ == account; }

  void AddOpening(int a) {
    double opening = data_.Accounts[a].openingBalance;
    // Dated the day before the financial year, so that the opening sorts ahead of the year's
    // entries. Equity takes the opposite amount: an opening of 100.00 posts -100.00 there, and the
    // two sum to zero.
    DateKey before = DayBeforeFinancialYear(data_.Year);
    Add({SortNumberOf(before),
         true,
         kOpeningText,
         {Posting{&names_.Asset(a), opening, false}, Posting{&names_.Opening(), -opening, false}}});
  }

  void AddEntry(int a, int p, EntryRef partner) {
    LedgerEntryView entry = ReadReportEntry(program_, a, p);
    bool transfer = IsTransfer(entry.type);
    // A pair is written once, from its paying half.
    if (transfer && partner && !IsPayingHalf(entry.description)) return;
    // With one account chosen, a paired transfer is kept when either end is that account; any
    // other entry must belong to it.
    if (!Wanted(a) && !(partner && Wanted(partner.account))) return;
    if (std::string fault = EntryFault(entry); !fault.empty())
      return Note(a, entry, fault + "; left out");
    // The own posting keeps the entry's sign and the other starts as its opposite: a purchase of
    // -1.50 posts -1.50 to the asset and 1.50 to the expense.
    Posting own{&names_.Asset(a), entry.amount, IsReconciledMark(entry.mark)};
    Posting other{nullptr, -entry.amount, false};
    if (transfer && partner) {
      LedgerEntryView half = ReadReportEntry(program_, partner.account, partner.position);
      // The other half brings its own amount and mark, as the two accounts are reconciled
      // separately.
      other = {&names_.Asset(partner.account), half.amount, IsReconciledMark(half.mark)};
    } else if (transfer) {
      other.account = &names_.Unmatched();
      Note(a, entry, "no other half found; it posts to " + names_.Unmatched().name);
    } else {
      other.account = &names_.Balancing(entry.type, entry.amount);
    }
    Add({SortNumberOf(entry.date), false, entry.description, {own, other}});
  }

  // The account pointers of both postings must be set by now, since each is followed here.
  void Add(const Transaction& transaction) {
    for (const Posting& posting : transaction.postings) posting.account->used = true;
    transactions_.push_back(transaction);
  }

  void Note(int a, const LedgerEntryView& entry, const std::string& what) {
    notes_.push_back(EntryLabel(a, data_.Accounts[a], entry) + ": " + what);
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
      out += kPostingIndent;
      if (posting.cleared) out += "* ";
      out += posting.account->name;
      // Two spaces end the account name, since a name may itself contain single spaces.
      out += "  ";
      AppendExactDecimal(out, posting.amount, kDecimals);
      out += '\n';
    }
    text_.EndRecord();
  }

  Program& program_;
  const DataSet& data_;
  int only_;
  AccountNames names_;
  std::vector<Transaction> transactions_;
  ExportText text_;
  ExportNotes notes_;
};

}  // namespace

// Each export gets a fresh builder, as Build gives its notes away and leaves its transactions
// behind.
ExportNotes ExportJournal(Program& program, int account, const ExportSink& sink) {
  return JournalBuilder(program, account, sink).Build();
}

}  // namespace cw
