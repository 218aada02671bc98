/*
 * Works out what an import would do to one account, reading the books without changing them.
 * BuildImportPlan settles the lines in a fixed order: those seen in earlier imports, then pairs
 * with existing entries, then the year, then types, and last the room left in the account. The
 * order decides the result: a seen line is not paired, and a paired one needs no room. The
 * functions that edit a plan afterwards finish a change with RecountFull, because a line taken,
 * released, paired or unpaired can move the point where the account is full.
 */
#include "import_engine/import_plan.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>
#include <unordered_map>

#include "import_engine/import_rules.h"
#include "model/type_table.h"
#include "statement_readers/content_key.h"
#include "text/case_rule.h"

namespace cw {
namespace {

// Inclusive and either way: an entry of the 10th can pair with lines dated the 3rd to the 17th.
constexpr int kMatchWindowDays = 7;

struct KnownEntry {
  int record = 0, position = 0;
  long long pence = 0;
  int day = 0;  // days since 1970
  bool reconciled = false, paired = false;
  std::string type, description;
};

// Entries an earlier import made or matched are paired already, by their counted keys.
std::vector<KnownEntry> AccountEntries(const Books& books, int account,
                                       const AccountImports& kept) {
  std::map<std::string, int> pairedLeft(kept.entries.begin(), kept.entries.end());
  std::vector<KnownEntry> entries;
  for (int p = 1; p <= books.EntryCount(account); ++p) {
    const BookEntry& book = books.Entry(account, p);
    KnownEntry entry;
    entry.record = book.record;
    entry.position = p;
    entry.pence = book.amount.Pence();
    // Day 0 stands for no valid date, and MarkMatches passes such entries over.
    entry.day = book.date.Valid() ? book.date.DayNumber() : 0;
    entry.reconciled = book.reconciled;
    entry.type = std::string(book.type.Text());
    std::string_view description = book.description.Text();
    entry.description = NormalisedDescription(description);
    // A key that kept.entries lacks is created here with 0, so its entry is free. With a count of
    // 1 and two identical entries, the one at the lower position is paired and the other stays
    // free.
    int& left = pairedLeft[ContentKey(book.date.Key(), book.amount.Stored(), description)];
    entry.paired = left > 0;
    if (entry.paired) --left;
    entries.push_back(std::move(entry));
  }
  return entries;
}

// The Levenshtein distance in a single row: row[j] is the cost of turning the part of a read so
// far into the first j characters of b. "ASDA" to "ASDA 12" costs 3.
int EditDistance(std::string_view a, std::string_view b) {
  std::vector<int> row(b.size() + 1);
  std::iota(row.begin(), row.end(), 0);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (std::size_t j = 1; j <= b.size(); ++j) {
      int above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// Seen: a known id, or a content key with occurrences left once the known ids have
// claimed theirs.
void MarkSeen(ImportPlan& plan, const AccountImports& kept) {
  std::map<std::string, int> left(kept.keys.begin(), kept.keys.end());
  std::vector<std::string> keys;
  // Ids go first because of equal lines: with two lines of one key and a count of 1, the line with
  // the known id uses up the count and the other is not Seen, whichever comes first in the file.
  for (PlanLine& p : plan.lines) {
    keys.push_back(p.line.contentKey);
    if (p.line.bankId.empty() || !kept.ids.contains(p.line.bankId)) continue;
    p.status = LineStatus::Seen;
    if (auto it = left.find(keys.back()); it != left.end() && it->second > 0) --it->second;
  }
  for (std::size_t i = 0; i < plan.lines.size(); ++i) {
    PlanLine& p = plan.lines[i];
    if (p.status == LineStatus::Seen) continue;
    auto it = left.find(keys[i]);
    if (it == left.end() || it->second == 0) continue;
    p.status = LineStatus::Seen;
    --it->second;
  }
}

// Each line's best entry: unreconciled first, then the closest date, then the closest
// description; one entry to one line.
void MarkMatches(ImportPlan& plan, std::vector<KnownEntry>& entries) {
  struct Pair {
    bool reconciled;
    int days, distance;
    std::size_t line, entry;
  };
  std::vector<Pair> pairs;
  for (std::size_t i = 0; i < plan.lines.size(); ++i) {
    const PlanLine& p = plan.lines[i];
    if (p.status != LineStatus::New) continue;
    long long pence = Amount(p.line.amount).Pence();
    int day = Date(p.line.date).DayNumber();
    std::string description = NormalisedDescription(p.line.description);
    for (std::size_t e = 0; e < entries.size(); ++e) {
      const KnownEntry& entry = entries[e];
      int days = std::abs(entry.day - day);
      if (entry.paired || entry.pence != pence || entry.day == 0 || days > kMatchWindowDays) continue;
      pairs.push_back({entry.reconciled, days, EditDistance(description, entry.description), i, e});
    }
  }
  std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
    // False sorts before true, so unreconciled entries lead. The two indexes at the end leave no
    // ties, so the order is fixed even though std::sort is not stable.
    return std::tie(a.reconciled, a.days, a.distance, a.line, a.entry) <
           std::tie(b.reconciled, b.days, b.distance, b.line, b.entry);
  });
  // Candidates are listed before any is claimed, so MovePairing can later offer an entry that
  // another line holds now.
  for (const Pair& pair : pairs) {
    const KnownEntry& entry = entries[pair.entry];
    plan.lines[pair.line].candidates.push_back({entry.record, entry.position, entry.type});
  }
  // The best pair of the whole plan claims first. If an entry is one day from line A and on the
  // very day of line B, B's claim on it comes before A's, and A falls to its next free candidate
  // or stays New.
  for (const Pair& pair : pairs) {
    PlanLine& p = plan.lines[pair.line];
    KnownEntry& entry = entries[pair.entry];
    if (p.status != LineStatus::New || entry.paired) continue;
    entry.paired = true;
    p.status = LineStatus::Match;
    p.matchRecord = entry.record;
    p.matchPosition = entry.position;
    p.type = entry.type;
    p.taken = true;
  }
}

// Digits are dropped so that changing numbers do not split a name: "SHOP 1234" and "SHOP 98" give
// the same key.
std::string GuessKey(std::string_view description) {
  std::string plain;
  for (char c : description)
    if (c < '0' || c > '9') plain += c;
  return NormalisedDescription(plain);
}

bool Usable(const DataSet& data, std::string_view code) { return UsableImportType(data, code); }

// The type of the latest entry with each description, then of the first regular with it:
// every key made once, each line's guess one look-up.
class TypeGuesser {
 public:
  explicit TypeGuesser(const Books& books) {
    const DataSet& data = books.Tables();
    for (int a = 1; a <= books.AccountCount(); ++a)
      for (const BookEntry& entry : books.Entries(a)) {
        if (!Usable(data, entry.type.Text()) || !entry.date.Valid()) continue;
        Latest& latest = entries_[GuessKey(entry.description.Text())];
        int when = entry.date.SortNumber();
        // An equal day goes to the entry read later: the higher position, or the higher account.
        if (when >= latest.when) latest = {when, std::string(entry.type.Text())};
      }
    for (int r = 1; r <= data.RegularCount; ++r) {
      const RegularTransaction& regular = data.Regulars[r];
      if (Usable(data, regular.typeCode))
        regulars_.try_emplace(GuessKey(regular.description), regular.typeCode);
    }
  }
  std::string Guess(std::string_view description) const {
    std::string key = GuessKey(description);
    if (auto it = entries_.find(key); it != entries_.end()) return it->second.type;
    if (auto it = regulars_.find(key); it != regulars_.end()) return it->second;
    return {};
  }

 private:
  struct Latest {
    int when = 0;
    std::string type;
  };
  std::unordered_map<std::string, Latest> entries_;
  std::unordered_map<std::string, std::string> regulars_;
};

// The file's own type, else a rule's, else the history's: a New line's, and a line that may
// pair keeps it for when it does not.
void PlanNewLines(const Books& books, ImportPlan& plan, const std::vector<ImportRule>& rules) {
  TypeGuesser guesser(books);
  RuleMatcher matcher(books.Tables(), rules);
  for (PlanLine& p : plan.lines) {
    // A line with candidates needs its unpairedType even while it is a Match, since PairWith falls
    // back on it.
    if (p.status != LineStatus::New && p.candidates.empty()) continue;
    const std::string& fileType = p.line.typeCode;
    // A usable type from the file counts as chosen: SetTypesByRules leaves it alone unless the
    // line is the one it was called for.
    p.typeKept = Usable(books.Tables(), fileType);
    p.unpairedType = p.typeKept ? fileType : matcher.TypeFor(p.line.description);
    if (p.unpairedType.empty()) p.unpairedType = guesser.Guess(p.line.description);
    if (p.status != LineStatus::New) continue;
    p.type = p.unpairedType;
    p.taken = !p.type.empty();
  }
}

// A Match holds its entry even when the line is not taken.
bool PairedElsewhere(const ImportPlan& plan, int index, int record) {
  for (int i = 0; i < static_cast<int>(plan.lines.size()); ++i)
    if (i != index && plan.lines[i].status == LineStatus::Match &&
        plan.lines[i].matchRecord == record)
      return true;
  return false;
}

// A null entry unpairs: the line goes back to its unpairedStatus and unpairedType, and record 0
// stands for none.
void PairWith(PlanLine& line, const MatchCandidate* entry) {
  line.status = entry ? LineStatus::Match : line.unpairedStatus;
  line.type = entry ? entry->type : line.unpairedType;
  line.matchRecord = entry ? entry->record : 0;
  line.matchPosition = entry ? entry->position : 0;
  line.taken =
      line.status == LineStatus::Match || (line.status == LineStatus::New && !line.type.empty());
}

}  // namespace

std::string_view StatusName(LineStatus status) {
  switch (status) {
    case LineStatus::Seen: return "Seen";
    case LineStatus::Match: return "Match";
    case LineStatus::New: return "New";
    case LineStatus::Year: return "Year";
    case LineStatus::Full: return "Full";
  }
  return "";
}

ImportPlan BuildImportPlan(const Books& books, int account, const Statement& statement,
                           const AccountImports& kept, const std::vector<ImportRule>& rules) {
  ImportPlan plan;
  plan.account = account;
  plan.format = statement.format;
  plan.closingBalance = statement.closingBalance;
  plan.entriesBefore = books.EntryCount(account);
  for (const StatementLine& line : statement.lines) {
    PlanLine p;
    p.line = line;
    plan.lines.push_back(std::move(p));
  }
  MarkSeen(plan, kept);
  // Before the year's check: an entry carried from the year before clears on a line of it.
  std::vector<KnownEntry> entries = AccountEntries(books, account, kept);
  MarkMatches(plan, entries);
  // A Match dated in another year stays a Match; only its unpairedStatus becomes Year, so
  // unpairing it later cannot turn it into a new entry of this year.
  for (PlanLine& p : plan.lines) {
    if (!Date(p.line.date).InYear(books.Tables().Year)) p.unpairedStatus = LineStatus::Year;
    if (p.status == LineStatus::New) p.status = p.unpairedStatus;
  }
  PlanNewLines(books, plan, rules);
  RecountFull(plan);
  return plan;
}

bool CanTake(const PlanLine& line) {
  return line.status == LineStatus::Match || (line.status == LineStatus::New && !line.type.empty());
}

bool SetLineTaken(ImportPlan& plan, int index, bool taken) {
  if (index < 0 || index >= static_cast<int>(plan.lines.size())) return false;
  PlanLine& line = plan.lines[index];
  if (taken && !CanTake(line)) return false;
  // CanTake has settled the taking; this refuses to release a Seen, Year or Full line as well.
  if (line.status != LineStatus::New && line.status != LineStatus::Match) return false;
  line.taken = taken;
  RecountFull(plan);
  return true;
}

// Full lines are included so that they compete for the room again; the stable sort leaves lines of
// one day in file order.
static std::vector<int> NewLinesInDateOrder(const ImportPlan& plan) {
  std::vector<std::pair<Date, int>> dated;
  for (int i = 0; i < static_cast<int>(plan.lines.size()); ++i)
    if (plan.lines[i].status == LineStatus::New || plan.lines[i].status == LineStatus::Full)
      dated.emplace_back(Date(plan.lines[i].line.date), i);
  std::stable_sort(dated.begin(), dated.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<int> order;
  for (const auto& [date, i] : dated) order.push_back(i);
  return order;
}

void RecountFull(ImportPlan& plan) {
  // Only new entries use room; a Match adds none. With room for 2 and three typed lines taken, the
  // two earliest stay New and the third is Full. Release the first, and the third becomes New and
  // taken.
  int room = kEntriesPerAccount - plan.entriesBefore;
  for (int i : NewLinesInDateOrder(plan)) {
    PlanLine& line = plan.lines[i];
    // A line that was Full is taken by default once there is room for it again.
    bool wanted = line.status == LineStatus::Full ? !line.type.empty() : line.taken;
    if (room > 0) {
      line.status = LineStatus::New;
      line.taken = wanted && !line.type.empty();
      room -= line.taken;
    } else {
      line.status = LineStatus::Full;
      line.taken = false;
    }
  }
}

// Returns how many New or Full lines were given the type; a Match only stores it for unpairing and
// is not counted.
int SetTypeForDescription(const DataSet& tables, ImportPlan& plan, int index,
                          std::string_view code) {
  if (index < 0 || index >= static_cast<int>(plan.lines.size())) return 0;
  std::string type = UpperCodePage(code);
  if (!Usable(tables, type)) return 0;
  std::string description = NormalisedDescription(plan.lines[index].line.description);
  int changed = 0;
  for (PlanLine& line : plan.lines) {
    if (NormalisedDescription(line.line.description) != description) continue;
    if (!line.candidates.empty()) {  // for when it is unpaired
      line.unpairedType = type;
      line.typeKept = true;
    }
    if (line.status != LineStatus::New && line.status != LineStatus::Full) continue;
    // Only a line that had no type becomes taken; one that had a type and was released stays
    // released.
    if (line.type.empty() && line.status == LineStatus::New) line.taken = true;
    line.type = type;
    line.typeKept = true;
    ++changed;
  }
  RecountFull(plan);
  return changed;
}

int SetTypesByRules(const DataSet& tables, ImportPlan& plan, int index,
                    const std::vector<ImportRule>& rules) {
  if (index < 0 || index >= static_cast<int>(plan.lines.size())) return 0;
  RuleMatcher matcher(tables, rules);
  int changed = 0;
  for (int i = 0; i < static_cast<int>(plan.lines.size()); ++i) {
    PlanLine& line = plan.lines[i];
    // The line at index takes a rule's type even over a kept one; other lines with a kept type are
    // passed over.
    if (i != index && line.typeKept) continue;
    if (line.status == LineStatus::Match) {  // for when it is unpaired
      if (std::string type = matcher.TypeFor(line.line.description); !type.empty())
        line.unpairedType = type;
      continue;
    }
    if (line.status != LineStatus::New && line.status != LineStatus::Full) continue;
    std::string type = matcher.TypeFor(line.line.description);
    if (type.empty() || type == line.type) continue;
    if (line.type.empty() && line.status == LineStatus::New) line.taken = true;
    line.type = type;
    ++changed;
  }
  RecountFull(plan);
  return changed;
}

PlanCounts CountPlan(const ImportPlan& plan) {
  PlanCounts counts;
  for (const PlanLine& line : plan.lines) {
    switch (line.status) {
      case LineStatus::Seen: ++counts.seen; break;
      case LineStatus::Match: ++counts.match; counts.taken_matched += line.taken; break;
      case LineStatus::New:
        ++counts.fresh;
        counts.taken_new += line.taken;
        counts.untyped += line.type.empty();
        break;
      case LineStatus::Year: ++counts.year; break;
      case LineStatus::Full: ++counts.full; break;
    }
  }
  return counts;
}

bool AnyLineTakable(const PlanCounts& counts) { return counts.fresh + counts.match > 0; }

int PairingNumber(const PlanLine& line) {
  if (line.status != LineStatus::Match) return 0;
  for (std::size_t c = 0; c < line.candidates.size(); ++c)
    if (line.candidates[c].record == line.matchRecord) return static_cast<int>(c) + 1;
  return 0;
}

bool MovePairing(ImportPlan& plan, int index, int step) {
  if (index < 0 || index >= static_cast<int>(plan.lines.size())) return false;
  PlanLine& line = plan.lines[index];
  int unpaired = static_cast<int>(line.candidates.size()), places = unpaired + 1;
  if (unpaired == 0 || line.status == LineStatus::Seen) return false;
  // The candidates form a ring with one more place after the last, which means unpaired. With 3
  // candidates, a step on from the third reaches place 3, unpaired, and the next wraps to (3 + 1)
  // % 4 = 0, the first.
  int at = PairingNumber(line) == 0 ? unpaired : PairingNumber(line) - 1;
  for (int k = 1; k < places; ++k) {
    // In C++ the remainder keeps the sign, so one step back from 0 gives -1 % 4 = -1, and adding
    // places makes it 3.
    int next = ((at + step * k) % places + places) % places;
    if (next != unpaired && PairedElsewhere(plan, index, line.candidates[next].record)) continue;
    PairWith(line, next == unpaired ? nullptr : &line.candidates[next]);
    // An unpaired line may need room again, and a newly paired one gives its room back.
    RecountFull(plan);
    return true;
  }
  return false;
}

// Builds the whole table for one answer; for many lines keep one TypeGuesser, as PlanNewLines
// does.
std::string GuessType(const Books& books, std::string_view description) {
  return TypeGuesser(books).Guess(description);
}

}  // namespace cw
