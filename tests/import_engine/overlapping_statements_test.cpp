// Overlapping downloads of one account imported in any order, with ids kept, reissued or
// absent: afterwards the account holds each bank line it was given exactly once, reconciled,
// and its balance is the bank's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <tuple>

#include "import_engine/import_fixture.h"

namespace cw::test {
namespace {

// Mixed: each line of a download keeps its id or comes without one.
enum class Ids { Kept, Reissued, None, Mixed };

void PrintTo(Ids ids, std::ostream* out) { *out << static_cast<int>(ids); }

struct BankLine {
  Line line;
  int posted;  // the order the bank posted it in; a late one carries an earlier date
};

// Forty lines in December, some of them twins (the same day, amount and payee) and some
// posted days after their date.
std::vector<BankLine> Bank(std::mt19937& random) {
  const char* const payees[] = {"CAFE", "TESCO STORES", "PETROL", "BOOKSHOP"};
  std::vector<BankLine> bank;
  for (int n = 0; n < 40; ++n) {
    int day = 1 + n * 27 / 40;
    bool twin = n > 0 && random() % 6 == 0;
    Line line = twin ? bank.back().line
                     : Line{MakeDateKey(day, 12, 26), -static_cast<double>(100 + random() % 900) / 100,
                            payees[random() % 4]};
    int posted = n;
    if (!twin && random() % 8 == 0) {  // posted late, with its own earlier date
      line.date = MakeDateKey(std::max(1, day - 3), 12, 26);
      posted = n + 2;
    }
    line.id = "ID" + std::to_string(n);
    bank.push_back({line, posted});
  }
  std::stable_sort(bank.begin(), bank.end(),
                   [](const BankLine& a, const BankLine& b) { return a.posted < b.posted; });
  return bank;
}

std::map<std::tuple<std::string, long long, std::string>, int> Counted(
    const std::vector<std::tuple<std::string, long long, std::string>>& lines) {
  std::map<std::tuple<std::string, long long, std::string>, int> counts;
  for (const auto& line : lines) ++counts[line];
  return counts;
}

class OverlappingStatements : public testing::TestWithParam<std::tuple<int, Ids>>,
                              public ImportBooks {};

TEST_P(OverlappingStatements, EachBankLineExactlyOnce) {
  auto [seed, ids] = GetParam();
  std::mt19937 random(seed);
  std::vector<BankLine> bank = Bank(random);
  // Downloads of the bank's posting order, "the last so many lines", in a shuffled order.
  std::vector<std::pair<int, int>> windows;
  for (int w = 0; w < 6; ++w) {
    int first = static_cast<int>(random() % 30);
    windows.push_back({first, std::min<int>(first + 8 + random() % 12, bank.size())});
  }
  std::shuffle(windows.begin(), windows.end(), random);
  std::vector<bool> given(bank.size());
  int issue = 0;
  for (auto [first, last] : windows) {
    std::vector<Line> lines;
    ++issue;
    for (int n = first; n < last; ++n) {
      Line line = bank[n].line;
      if (ids == Ids::Reissued) line.id += "/" + std::to_string(issue);
      if (ids == Ids::None || (ids == Ids::Mixed && random() % 2 == 0)) line.id.clear();
      lines.push_back(line);
      given[n] = true;
    }
    Import(1, StatementOf(lines));
  }
  std::vector<std::tuple<std::string, long long, std::string>> expected, held;
  double total = 0;
  for (std::size_t n = 0; n < bank.size(); ++n) {
    if (!given[n]) continue;
    const Line& l = bank[n].line;
    expected.emplace_back(l.date, std::llround(l.amount * 100), l.description);
    total += l.amount;
  }
  for (int p = 1; p <= this->p.data.entryCount[1]; ++p) {
    LedgerEntryView e = ReadReportEntry(this->p, 1, p);
    EXPECT_EQ(e.mark, "*");
    held.emplace_back(std::string(e.date), std::llround(e.amount * 100), std::string(e.description));
  }
  EXPECT_GT(expected.size(), 15u);
  EXPECT_EQ(Counted(held), Counted(expected));
  EXPECT_EQ(std::llround(this->p.data.Accounts[1].balance * 100), std::llround((50 + total) * 100));
}

std::string CaseName(const testing::TestParamInfo<std::tuple<int, Ids>>& info) {
  static const char* const kNames[] = {"IdsKept", "IdsReissued", "NoIds", "IdsMixed"};
  return kNames[static_cast<int>(std::get<1>(info.param))] + std::string("Seed") +
         std::to_string(std::get<0>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Downloads, OverlappingStatements,
                         testing::Combine(testing::Range(1, 6),
                                          testing::Values(Ids::Kept, Ids::Reissued, Ids::None, Ids::Mixed)),
                         CaseName);

}  // namespace
}  // namespace cw::test
