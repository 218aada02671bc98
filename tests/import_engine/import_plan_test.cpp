/*
 * Checks how a bank statement is compared with an account: which lines were seen before, match an
 * entry, are new, fall outside the year or find no room. Matching imports statements into ledger
 * books, and what one import keeps decides what the next plan calls Seen, so the order of imports
 * matters. Planning builds a plan from books in memory and then edits it in place, by type, by
 * taking or leaving a line, or by moving its pairing. The statuses are read again after an edit,
 * since changing one line can change another's.
 */
#include "import_engine/import_plan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "import_engine/import_fixture.h"
#include "statement_readers/statement_reader.h"

namespace cw::test {
namespace {

// A sequence of statements into account 1, with the entries already there; each
// statement's expected statuses in line order.
struct MatchingCase {
  // Also becomes part of the test's name, so it may hold only letters, digits and underscores, and
  // no two cases may share one.
  const char* name;
  std::vector<TypedEntry> entries;
  std::vector<std::vector<Line>> statements;
  // One string for each statement, at the same index, with the statuses of its lines joined by
  // blanks.
  std::vector<std::string> statuses;
};

// GoogleTest finds this by its name and argument type, and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const MatchingCase& c, std::ostream* out) { *out << c.name; }

class Matching : public testing::TestWithParam<MatchingCase>, public ImportBooks {};

// Plans made from books in memory, with nothing imported before.
class Planning : public testing::Test, public MemoryPlanBooks {};

// The statements go into the same books one after another, so a later one is planned against the
// entries and keys the earlier ones left.
TEST_P(Matching, EachStatementInTurn) {
  const MatchingCase& c = GetParam();
  Prefill(1, c.entries);
  for (std::size_t i = 0; i < c.statements.size(); ++i)
    EXPECT_EQ(Import(1, StatementOf(c.statements[i])), c.statuses[i]) << "statement " << i + 1;
}

// None of these has a bank id, so a repeat of them is recognised by what the line itself says.
const Line kCoffee{"031226", -2.50, "CAFE NERO"};
const Line kRent{"011226", -400, "LANDLORD"};
const Line kPay{"051226", 1500, "EMPLOYER LTD"};

// Repeats are counted, not just recognised: after two equal coffees, a statement with three gives
// Seen Seen New. New ids do not make old lines new (A1, A2, then Z7, Z8), but a line whose id is
// known claims its key first, so B9 before A1 gives New Seen. A match may be 7 days off, not 8:
// for an entry of 1 December, the line of the 8th matches and that of the 9th is New. A line
// before the year can match a carried entry, but its twin, with no entry left, is Year.
INSTANTIATE_TEST_SUITE_P(
    Statements, Matching,
    testing::Values(
        MatchingCase{"ExactRepeat", {}, {{kRent, kCoffee, kPay}, {kRent, kCoffee, kPay}},
                     {"New New New", "Seen Seen Seen"}},
        MatchingCase{"Overlap",
                     {},
                     {{kRent, kCoffee}, {kCoffee, kPay}},
                     {"New New", "Seen New"}},
        MatchingCase{"LatePostedWithAnEarlierDate",
                     {},
                     {{kRent, kPay}, {{"021226", -9.99, "POSTED LATE"}, kPay, {"061226", -1, "LAST"}}},
                     {"New New", "New Seen New"}},
        MatchingCase{"TwoIdenticalLinesOnOneDay",
                     {},
                     {{kCoffee, kCoffee}, {kCoffee, kCoffee}, {kCoffee, kCoffee, kCoffee}},
                     {"New New", "Seen Seen", "Seen Seen New"}},
        MatchingCase{"ReissuedIds",
                     {},
                     {{{"031226", -2.5, "CAFE", "A1"}, {"031226", -2.5, "CAFE", "A2"}},
                      {{"031226", -2.5, "CAFE", "Z7"}, {"031226", -2.5, "CAFE", "Z8"}}},
                     {"New New", "Seen Seen"}},
        MatchingCase{"AnIdClaimsItsKeyBeforeATwinWithoutOne",
                     {},
                     {{{"031226", -2.5, "CAFE", "A1"}},
                      {{"031226", -2.5, "CAFE", "B9"}, {"031226", -2.5, "CAFE", "A1"}}},
                     {"New", "New Seen"}},
        MatchingCase{"HandEnteredThreeDaysOffWithAnotherDescription",
                     {{"011226", "FOOD", " ", "Groceries", -20}},
                     {{{"041226", -20, "TESCO STORES 2041"}}, {{"041226", -20, "TESCO STORES 2041"}}},
                     {"Match", "Seen"}},
        MatchingCase{"APennyOffIsNoMatch",
                     {{"011226", "FOOD", " ", "Groceries", -20}},
                     {{{"021226", -20.01, "TESCO"}}},
                     {"New"}},
        MatchingCase{"EightDaysOffIsNoMatch",
                     {{"011226", "FOOD", " ", "Groceries", -20}},
                     {{{"091226", -20, "TESCO"}, {"081226", -20, "TESCO"}}},
                     {"New Match"}},
        MatchingCase{"OneEntryMatchesOneLine",
                     {{"031226", "FOOD", " ", "Cafe", -2.5}},
                     {{kCoffee, kCoffee}},
                     {"Match New"}},
        MatchingCase{"AnEntryAnImportMadeIsNotMatchedAgain",
                     {},
                     {{kCoffee}, {{"051226", -2.50, "CAFE NERO"}}},
                     {"New", "New"}},
        MatchingCase{"OutsideTheFinancialYear",
                     {},
                     {{{"311225", -5, "OLD"}, {"010127", -5, "NEXT YEAR"}, kRent}},
                     {"Year Year New"}},
        // An entry carried from the year before clears on a statement of that year's end.
        MatchingCase{"ACarriedEntryMatchesALineBeforeTheYear",
                     {{"151225", "FOOD", " ", "Cheque 101", -120}},
                     {{{"181225", -120, "CHEQUE 101"}, {"181225", -120, "CHEQUE 101"}, kRent}},
                     {"Match Year New"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Planning, UnreconciledBeforeReconciledThenClosestDateThenDescription) {
  Prefill(1, {{"031226", "FOOD", "*", "Cafe Nero", -2.5},     // reconciled, same day
              {"061226", "FOOD", " ", "Petrol", -2.5},        // unreconciled, 3 days
              {"011226", "FOOD", " ", "Costa", -2.5}});       // unreconciled, 2 days
  // The coffee is dated 3 December. Position 1 has its day and description but is reconciled, so
  // it comes last; of the other two, position 3 is 2 days off and position 2 is 3 days off.
  ImportPlan plan = Plan(1, StatementOf({kCoffee}));
  ASSERT_EQ(Statuses(plan), "Match");
  EXPECT_EQ(plan.lines[0].matchPosition, 3);
  // This entry becomes position 4 and ties with position 3 at 2 days, so the description decides.
  // The line then shows the entry's own type, SHOP.
  Prefill(1, {{"051226", "SHOP", " ", "Cafe Nero", -2.5}});   // 2 days, the same description
  plan = Plan(1, StatementOf({kCoffee}));
  EXPECT_EQ(plan.lines[0].matchPosition, 4);
  EXPECT_EQ(plan.lines[0].type, "SHOP");
}

TEST_F(Matching, TakingAMatchReconcilesThatEntryAndChangesNothingElse) {
  Prefill(1, {{"011226", "RENT", " ", "Rent December", -400}});
  double before = p.data.Accounts[1].balance;
  EXPECT_EQ(Import(1, StatementOf({kRent, kPay})), "Match New");
  EXPECT_EQ(p.data.entryCount[1], 2);
  // The entry keeps its own description and type, not the statement's LANDLORD; only its mark has
  // changed.
  LedgerEntryView rent = ReadReportEntry(p, 1, 1);
  EXPECT_EQ(rent.mark, "*");
  EXPECT_EQ(rent.description, "Rent December");
  EXPECT_EQ(rent.type, "RENT");
  EXPECT_EQ(rent.date, "011226");
  LedgerEntryView pay = ReadReportEntry(p, 1, 2);
  EXPECT_EQ(pay.description, "EMPLOYER LTD");
  EXPECT_EQ(pay.mark, "*");
  // 1500 for the new pay less 400 for the rent, which enters the balance as it is reconciled, is
  // 1100.00. Comparing in whole pence keeps floating-point remainders out of it.
  EXPECT_EQ(std::llround((p.data.Accounts[1].balance - before) * 100), 110000);
}

TEST_F(Matching, ALineMatchingATransferHalfReconcilesThatHalfOnly) {
  Prefill(1, {{"021226", "TRAN", " ", "Savings", -100}});
  Prefill(2, {{"021226", "TRAN", " ", "Current Account", 100}});
  // The two halves are entries of different accounts. The statement belongs to account 2, so the
  // half in account 1 stays unreconciled until a statement of its own account shows it, and no
  // entry is added.
  EXPECT_EQ(Import(2, StatementOf({{"031226", 100, "FROM CURRENT"}})), "Match");
  EXPECT_EQ(ReadReportEntry(p, 2, 1).mark, "*");
  EXPECT_EQ(ReadReportEntry(p, 1, 1).mark, "");
  EXPECT_EQ(p.data.entryCount[2], 1);
}

// The display order after an import: each new entry after the last one dated the same day
// or earlier, the entries already there keeping their order among themselves.
TEST_F(Matching, NewEntriesGoIntoTheAccountsDateOrder) {
  struct Case {
    const char* name;
    std::vector<TypedEntry> entries;
    std::vector<std::string> order;  // descriptions in display order afterwards
  };
  // In "out of date order" the entries stand as 20 and 2 December. The rent of the 1st has nothing
  // dated as early, so it goes first; the coffee of the 3rd goes after Early, the last entry not
  // later than it, although Late entry stands above; the pay of the 5th follows the coffee.
  const Case cases[] = {
      {"in date order",
       {{"021226", "FOOD", " ", "Second", -1}, {"041226", "FOOD", " ", "Fourth", -1}},
       {"LANDLORD", "Second", "CAFE NERO", "Fourth", "EMPLOYER LTD"}},
      {"same day goes after",
       {{"031226", "FOOD", " ", "Same day", -1}},
       {"LANDLORD", "Same day", "CAFE NERO", "EMPLOYER LTD"}},
      {"out of date order",
       {{"201226", "FOOD", " ", "Late entry", -1}, {"021226", "FOOD", " ", "Early", -1}},
       {"LANDLORD", "Late entry", "Early", "CAFE NERO", "EMPLOYER LTD"}},
      {"all later",
       {{"201226", "FOOD", " ", "Late entry", -1}},
       {"LANDLORD", "CAFE NERO", "EMPLOYER LTD", "Late entry"}},
      {"carried from the year before",
       {{"011125", "FOOD", " ", "Carried", -1}},
       {"Carried", "LANDLORD", "CAFE NERO", "EMPLOYER LTD"}},
      {"empty account", {}, {"LANDLORD", "CAFE NERO", "EMPLOYER LTD"}},
  };
  for (const Case& c : cases) {
    ImportBooks books;
    books.Prefill(1, c.entries);
    // The lines are given as the 5th, 1st and 3rd, so the expected order cannot come from the
    // statement's own order.
    books.Import(1, StatementOf({kPay, kRent, kCoffee}));
    std::vector<std::string> order;
    for (int position = 1; position <= books.p.data.entryCount[1]; ++position)
      order.emplace_back(ReadReportEntry(books.p, 1, position).description);
    EXPECT_EQ(order, c.order) << c.name;
  }
}

TEST_F(Planning, TypesAreGuessedFromTheLatestEntryOfAnyAccountThenTheRegulars) {
  // Both entries are in account 2 while the plan is for account 1. Case, blanks and the differing
  // numbers do not keep "tesco  5678" from either, and the later entry, SHOP of 1 December, wins
  // over FOOD of 1 November.
  Prefill(2, {{"011126", "FOOD", "*", "Tesco 1234", -1}, {"011226", "SHOP", "*", "TESCO 99", -1}});
  books.data.Regulars[1].description = "Landlord";
  books.data.Regulars[1].typeCode = "RENT";
  books.data.RegularCount = 1;
  ImportPlan plan = Plan(1, StatementOf({{"031226", -5, "tesco  5678"}, kRent, kPay,
                                         {"041226", -5, "TRAN LOOKALIKE"}}));
  EXPECT_EQ(plan.lines[0].type, "SHOP");
  EXPECT_EQ(plan.lines[1].type, "RENT");
  EXPECT_EQ(plan.lines[2].type, "");
  EXPECT_FALSE(plan.lines[2].taken);
  EXPECT_FALSE(SetLineTaken(plan, 2, true));  // no type yet
  // The result is the number of lines given the type. TRAN and an undefined code are refused with
  // 0, while "food" is accepted in small letters and also takes the line, which had been left out
  // for want of a type.
  EXPECT_EQ(SetTypeForDescription(books.data, plan, 2, "TRAN"), 0);
  EXPECT_EQ(SetTypeForDescription(books.data, plan, 2, "NONE"), 0);
  EXPECT_EQ(SetTypeForDescription(books.data, plan, 2, "food"), 1);
  EXPECT_TRUE(plan.lines[2].taken);
}

TEST_F(Planning, ATypeSetOnOneLineIsSetOnEveryLineWithItsDescription) {
  ImportPlan plan = Plan(1, StatementOf({{"011226", -1, "Corner  Shop"}, {"021226", -2, "CORNER SHOP"},
                                         {"031226", -3, "CORNER SHOP 2"}}));
  // The double blank and the case make no difference, so the first two lines are one description.
  // CORNER SHOP 2 is another: here the number counts.
  EXPECT_EQ(SetTypeForDescription(books.data, plan, 0, "FOOD"), 2);
  EXPECT_EQ(plan.lines[1].type, "FOOD");
  EXPECT_EQ(plan.lines[2].type, "");
  PlanCounts counts = CountPlan(plan);
  EXPECT_EQ(counts.taken_new, 2);
  EXPECT_EQ(counts.untyped, 1);
}

// The CSV's type column names a type whose code has an accented letter, in either case and
// in either of the file's charsets; a code the code page cannot hold names none.
TEST_F(Planning, AnAccentedTypeCodeInACsvNamesItsType) {
  books.data.Types[5] = {"CAF\x90", "Cafes"};  // CAFÉ
  // The type table counts from 1 and SetImportTables filled four, so this is the fifth. It must be
  // sorted in again after the count is raised.
  books.data.TypeCount = 5;
  SortTypes(books.data);
  CsvLayout layout;
  // Columns count from 1: the type is the fourth field, after date, description and amount.
  layout.typeColumn = 4;
  // The same three rows, first in UTF-8, where é is the two bytes C3 A9, then in a single-byte
  // charset, where it is E9. Both must end as the code page's É, 0x90.
  for (std::string bytes : {std::string("03/12/2026,Nero,-2.50,caf\xC3\xA9\n"
                                        "04/12/2026,Nero,-2.60,CAF\xC3\x89\n"
                                        "05/12/2026,Lido,-2.70,CAF\xC4\x98\n"),
                            std::string("03/12/2026,Nero,-2.50,caf\xE9\n"
                                        "04/12/2026,Nero,-2.60,CAF\xC9\n"
                                        "05/12/2026,Lido,-2.70,CAF\xCA\n")}) {
    StatementRead read = ReadCsvStatement(bytes, layout);
    ASSERT_TRUE(read.ok) << read.message;
    ImportPlan plan = Plan(1, read.statement);
    ASSERT_EQ(plan.lines.size(), 3u);
    EXPECT_EQ(plan.lines[0].type, "CAF\x90") << bytes;
    EXPECT_EQ(plan.lines[1].type, "CAF\x90") << bytes;
    EXPECT_EQ(plan.lines[2].type, "") << bytes;  // CAFĘ, and CAFÊ, which has no capital here
  }
  ImportPlan plan = Plan(1, StatementOf({{"031226", -1, "Lido"}}));
  EXPECT_EQ(SetTypeForDescription(books.data, plan, 0, "caf\x82"), 1);  // typed as café
  EXPECT_EQ(plan.lines[0].type, "CAF\x90");
}

TEST_F(Planning, NewLinesBeyondTheAccountsRoomAreFullUntilALineIsLeft) {
  Prefill(1, LedgerBooks::Numbered(kEntriesPerAccount - 2));
  // The account has room for two. By date the lines of 5 and 7 December get it, so the line of the
  // 10th is Full although it stands first in the statement.
  ImportPlan plan = Plan(1, StatementOf({{"101226", -1, "C"}, {"051226", -1, "A"}, {"071226", -1, "B"}}));
  for (int i = 0; i < 3; ++i) SetTypeForDescription(books.data, plan, i, "FOOD");
  EXPECT_EQ(Statuses(plan), "Full New New");  // filled in date order
  EXPECT_TRUE(SetLineTaken(plan, 1, false));
  EXPECT_EQ(Statuses(plan), "New New New");
  // The line gets back its taken state by itself once there is room.
  EXPECT_TRUE(plan.lines[0].taken);
  // The call matters for its effect as well as its result: it takes the line of 5 December again,
  // which pushes the line of the 10th back to Full, as the next check shows. A true result with no
  // line Full would mean more lines taken than there is room for.
  EXPECT_FALSE(SetLineTaken(plan, 1, true) && CountPlan(plan).full == 0);
  EXPECT_EQ(Statuses(plan), "Full New New");
  EXPECT_FALSE(SetLineTaken(plan, 0, true));
}

// Unpaired, a line is what it would have been without its match: Year before the year, New
// with the type set for its description, Full past the account's room.
TEST_F(Planning, AnUnpairedLineIsWhatItWouldHaveBeenWithoutTheMatch) {
  Prefill(1, LedgerBooks::Numbered(kEntriesPerAccount - 3));
  // These two leave one free place. Carried is position kEntriesPerAccount - 2, and its date, 2
  // January, is 3 days from the line of 30 December, so that line matches although it is before
  // the year.
  Prefill(1, {{"020126", "FOOD", " ", "Carried", -20}, {"051226", "RENT", " ", "Rent", -400}});
  ImportPlan plan =
      Plan(1, StatementOf({{"301225", -20, "CARRIED"}, kRent, {"031226", -1, "KIOSK"}}));
  ASSERT_EQ(Statuses(plan), "Match Match New");
  EXPECT_EQ(plan.lines[1].candidates.size(), 1u);
  EXPECT_EQ(PairingNumber(plan.lines[1]), 1);
  // One step past the last candidate leaves the line unpaired, with pairing number 0. A step back
  // from there returns to the entry.
  EXPECT_TRUE(MovePairing(plan, 0, 1));
  EXPECT_EQ(Statuses(plan), "Year Match New");
  EXPECT_FALSE(plan.lines[0].taken);
  EXPECT_EQ(PairingNumber(plan.lines[0]), 0);
  EXPECT_TRUE(MovePairing(plan, 0, -1));
  EXPECT_EQ(Statuses(plan), "Match Match New");
  EXPECT_EQ(plan.lines[0].matchPosition, kEntriesPerAccount - 2);

  SetTypeForDescription(books.data, plan, 2, "FOOD");
  // The 0 says that no line changed now, but the type is remembered for the description and
  // appears once the line is unpaired below.
  EXPECT_EQ(SetTypeForDescription(books.data, plan, 1, "RENT"), 0);  // a Match line keeps its entry's
  // Unpaired, the rent needs a place of its own. It is dated 1 December and the kiosk 3 December,
  // so the rent gets the last place and the kiosk turns Full.
  EXPECT_TRUE(MovePairing(plan, 1, 1));
  EXPECT_EQ(Statuses(plan), "Match New Full");  // the one place left goes in date order
  EXPECT_EQ(plan.lines[1].type, "RENT");
  EXPECT_TRUE(plan.lines[1].taken);
  EXPECT_EQ(plan.lines[1].matchRecord, 0);
  EXPECT_FALSE(MovePairing(plan, 2, 1));  // no entry of its amount
  // With a single candidate, a step forward from unpaired comes round to it again, which frees the
  // place for the kiosk.
  EXPECT_TRUE(MovePairing(plan, 1, 1));
  EXPECT_EQ(Statuses(plan), "Match Match New");
  EXPECT_TRUE(plan.lines[2].taken);
}

// A rule made in the preview reaches a Match line's type for when it is unpaired, unless a
// type was set for its description.
TEST_F(Planning, AnUnpairedLineTakesTheRulesAndTheTypeSetForItsDescription) {
  Prefill(1, {{"021226", "RENT", " ", "Rent", -400}});
  // Both lines are a day from the entry and of its amount. An entry pairs with one line, so the
  // first gets it and the second, with the same description, is New.
  ImportPlan plan = Plan(1, StatementOf({kRent, {"031226", -400, "LANDLORD"}}));
  ASSERT_EQ(Statuses(plan), "Match New");
  std::vector<ImportRule> rules = {{"LANDLORD", "SHOP"}};
  SetTypesByRules(books.data, plan, 1, rules);
  EXPECT_EQ(plan.lines[1].type, "SHOP");
  EXPECT_EQ(plan.lines[0].type, "RENT");  // the entry's, while it pairs
  // Unpairing is tried on a copy, so that the plan itself still has its pair when a type is set by
  // hand below.
  ImportPlan unpaired = plan;
  ASSERT_TRUE(MovePairing(unpaired, 0, 1));
  EXPECT_EQ(unpaired.lines[0].type, "SHOP");

  // Set on the second line, FOOD also holds for the paired first line, which shares its
  // description. It then outranks the rule when that line is unpaired, where the copy above got
  // SHOP.
  SetTypeForDescription(books.data, plan, 1, "FOOD");
  SetTypesByRules(books.data, plan, 1, rules);  // the first line's type set stays
  ASSERT_TRUE(MovePairing(plan, 0, 1));
  EXPECT_EQ(Statuses(plan), "New New");
  EXPECT_EQ(plan.lines[0].type, "FOOD");
}

}  // namespace
}  // namespace cw::test
