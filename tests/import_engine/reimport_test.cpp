// Every statement written for the tests, imported and then imported again: the second
// time every line is Seen and nothing changes.
#include <gtest/gtest.h>

#include "import_engine/import_fixture.h"
#include "statement_readers/statement_fixtures.h"
#include "statement_readers/statement_reader.h"

namespace cw::test {
namespace {

// The bytes of one statement as first imported and as downloaded again; the two differ where the
// bank has given new ids.
struct Fixture {
  std::string name;
  std::string first, again;
};

void PrintTo(const Fixture& fixture, std::ostream* out) { *out << fixture.name; }

std::vector<Fixture> Fixtures() {
  std::vector<Fixture> all;
  for (const CsvDialect& d : kCsvDialects) all.push_back({d.name, d.bytes, d.bytes});
  all.push_back({"Qif", kQifStatement, kQifStatement});
  // The two CAFE lines share day, amount and payee, so their ids alone tell them apart: both must
  // be imported, and both must be Seen afterwards.
  auto ofx = [](const char* a, const char* b) {
    return OfxStatement({{"20261203", "-2.50", a, "CAFE"}, {"20261203", "-2.50", b, "CAFE"},
                         {"20261205", "1500.00", "P1", "EMPLOYER"}});
  };
  all.push_back({"Ofx", ofx("A1", "A2"), ofx("A1", "A2")});
  // A1 and A2 come back as Z1 and Z2 while P1 stays, so the CAFE lines have to be recognised
  // without their ids.
  all.push_back({"OfxWithReissuedIds", ofx("A1", "A2"), ofx("Z1", "Z2")});
  return all;
}

class Reimport : public testing::TestWithParam<Fixture>, public ImportBooks {};

TEST_P(Reimport, EveryLineIsSeenTheSecondTime) {
  StatementRead first = ReadStatementBytes(GetParam().first);
  ASSERT_TRUE(first.ok) << first.message;
  Import(1, first.statement);
  int count = p.data.entryCount[1];
  EXPECT_EQ(count, static_cast<int>(first.statement.lines.size()));
  double balance = p.data.Accounts[1].balance;
  StatementRead again = ReadStatementBytes(GetParam().again);
  ASSERT_TRUE(again.ok);
  // Planned only after the first import, since Seen depends on what the account already holds.
  ImportPlan plan = Plan(1, again.statement);
  for (const PlanLine& line : plan.lines)
    EXPECT_EQ(line.status, LineStatus::Seen) << line.line.description;
  EXPECT_TRUE(ApplyImportPlan(p, plan, kept).done);
  EXPECT_EQ(p.data.entryCount[1], count);
  // Compared exactly, with no tolerance, because a second import that adds nothing has no rounding
  // to bring in.
  EXPECT_EQ(p.data.Accounts[1].balance, balance);
}

INSTANTIATE_TEST_SUITE_P(Statements, Reimport, testing::ValuesIn(Fixtures()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace cw::test
