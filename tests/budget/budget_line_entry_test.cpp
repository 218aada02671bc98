/*
 * Drives BudgetLineEntry by script: each test first queues keystrokes and checks in the Session,
 * then RunEntry starts the entry on one budget slot and the queue is played into it. A check
 * queued between keys sees the screen as it stands at that point, so the order of Type, Press and
 * Check calls is the order of events. The first key is not queued but passed to the entry as an
 * argument. Afterwards the tests read the stored line, the drawn row and the number of beeps. The
 * last test calls DrawBudgetRow directly and needs no keys.
 */
#include "budget/budget_line_entry.h"

#include <gtest/gtest.h>

#include "budget/budget_rows.h"
#include "budget_fixtures.h"
#include "console/field_editor.h"

namespace cw::test {
namespace {

const std::string kHint = "[PgDn] Move Down Page, [PgUp] Move Up Page, [Esc] To Finish";
const std::string kAccountHint = "(**), (BK), (CA)";
constexpr int kRow = 12;

// Runs BudgetLineEntry on `slot` in row 12; the result, or -1 when the script ran out.
int RunEntry(Session& s, int slot, Key first) {
  // Run also comes back when the keys are used up, before the assignment below has happened, so -1
  // stays distinct from the entry's own 0 (Esc) and 1 (stored).
  int result = -1;
  s.Run([&](Program& program) {
    result = BudgetLineEntry(program, slot, kRow, first.code, kHint, BudgetAccountHint(program.data));
  });
  return result;
}

// An empty amount sends Enter alone, which leaves the value already in each field.
void TypeAmounts(Session& s, int count, const std::string& amount) {
  for (int k = 0; k < count; ++k) s.Type(amount).Press(K::Enter);
}

// A home without accounts still offers "**"; the codes of accounts added later follow it.
TEST(BudgetAccountHint, ListsAllAccountsThenEachCode) {
  Session s;
  OpenHome(s);
  EXPECT_EQ(BudgetAccountHint(s.program.data), "(**)");
  OpenHomeForBudget(s);
  EXPECT_EQ(BudgetAccountHint(s.program.data), kAccountHint);
}

TEST(BudgetLineEntry, StoresAnUpperCasedLineAndWritesItsTotal) {
  Session s;
  OpenHomeForBudget(s);
  // The leading "f" reaches the entry as its first key, so only the rest is queued: "f" + "ood" is
  // stored as "FOOD".
  s.Type("ood").Press(K::Enter);
  s.Check([&] {
    EXPECT_EQ(s.console().ReadStatusLine(), kAccountHint);
    EXPECT_EQ(s.RoleAt(8, kRow), ColourRole::Reverse);
  });
  s.Type("ca").Press(K::Enter);
  s.Check([&] { EXPECT_EQ(s.console().ReadStatusLine(), kHint); });
  // Amounts 100, 200, ... 1200 add up to 100 * 78 = 7800, the total expected in column 72.
  for (int k = 1; k <= 12; ++k) s.Type(std::to_string(k * 100)).Press(K::Enter);
  EXPECT_EQ(RunEntry(s, 1, Ch('f')), 1);
  const BudgetLine& line = s.program.data.Budget[1];
  EXPECT_EQ(line.typeCode, "FOOD");
  EXPECT_EQ(line.accountCode, "CA");
  EXPECT_EQ(line.amounts[1], 100);
  EXPECT_EQ(line.amounts[12], 1200);
  EXPECT_EQ(s.Text(3, kRow, 4), "FOOD");
  EXPECT_EQ(s.Text(8, kRow, 2), "CA");
  EXPECT_EQ(s.Text(67, kRow, 4), "1200");
  EXPECT_EQ(s.Text(72, kRow, 6), "  7800");
  EXPECT_EQ(s.Beeps(), 0);
}

// Case does not matter, but the whole code must match: "bk" is accepted as BK, while "B" and "*",
// mere beginnings of valid codes, are refused like an empty entry.
TEST(BudgetLineEntry, AnAccountCodeNoAccountHasIsAskedForAgain) {
  struct Case {
    const char* typed;
    bool accepted;
  } cases[] = {{"**", true}, {"bk", true}, {"CA", true}, {"XX", false},
               {"B", false}, {"*", false}, {"", false}};
  for (auto c : cases) {
    Session s;
    OpenHomeForBudget(s);
    s.Type("RENT").Press(K::Enter).Type(c.typed).Press(K::Enter);
    s.Check([&] {
      // Column 12 is the first month's amount and column 8 the account field, so the reversed cell
      // tells whether the entry moved on or stayed.
      EXPECT_EQ(s.RoleAt(c.accepted ? 12 : 8, kRow), ColourRole::Reverse) << c.typed;
      EXPECT_EQ(s.console().ReadStatusLine(), c.accepted ? kHint : kAccountHint) << c.typed;
    });
    // The script ends before any amount is given, so the entry cannot finish in either case.
    EXPECT_EQ(RunEntry(s, 1, K::F1), -1);
    EXPECT_EQ(s.Beeps(), c.accepted ? 0 : 1) << c.typed;
  }
}

// Unlike an unknown account, an unknown type does not block the line: it is stored once the
// warning has been acknowledged.
TEST(BudgetLineEntry, AnUndefinedTypeIsWarnedAboutAndKept) {
  Session s;
  OpenHomeForBudget(s);
  s.Type("ZZ").Press(K::Enter);
  s.Check([&] {
    EXPECT_EQ(s.console().ReadStatusLine(), "Warning Type Is Undefined... Press Space To Continue");
  });
  // Enter is tried before Space because the warning asks for Space; the account field gets its
  // keys only after that.
  s.Press(K::Enter).Press(K::Space).Type("**").Press(K::Enter);
  TypeAmounts(s, 12, "1");
  EXPECT_EQ(RunEntry(s, 1, Ch('z')), 1);
  EXPECT_EQ(s.program.data.Budget[1].typeCode, "ZZZ");
}

TEST(BudgetLineEntry, AnEmptyTypeCodeBeepsAndIsAskedForAgain) {
  struct Case {
    const char* name;
    Key first;
    // A blank is accepted as a character and moves the cursor from 3 to 4; F1 and character 127
    // put nothing in the field, so it stays at 3.
    int cursorColumn;  // where the field is asked for again
  } cases[] = {{"a blank", Ch(' '), 4}, {"F1 on an empty line", K::F1, 3}, {"the character 127", Ch(127), 3}};
  for (const auto& c : cases) {
    Session s;
    OpenHomeForBudget(s);
    s.Press(K::Enter);
    s.Check([&] {
      EXPECT_EQ(s.Beeps(), 1) << c.name;
      EXPECT_EQ(s.RoleAt(c.cursorColumn, kRow), ColourRole::Reverse) << c.name;
    });
    // Without Esc the entry would go on asking for a type and RunEntry would give -1 instead of 0.
    s.Press(K::Esc);
    EXPECT_EQ(RunEntry(s, 1, c.first), 0) << c.name;
    EXPECT_TRUE(s.program.data.Budget[1].typeCode.empty()) << c.name;
  }
}

TEST(BudgetLineEntry, EscAnywhereLeavesTheLineAsItWas) {
  // Fields 1 and 2 are type and account, 3 to 14 the twelve months.
  for (int field = 1; field <= 14; ++field) {
    Session s;
    OpenHomeForBudget(s);
    AddBudgetLine(s, "RENT", "BK", 5, 1);
    // A copy, since the entry works on the slot in the table itself.
    const BudgetLine before = s.program.data.Budget[1];
    std::vector<std::string> fields = {"CAR", "CA"};
    for (int k = 0; k < 12; ++k) fields.push_back("7");
    s.Type(fields[0].substr(1));
    // Fields before the last are confirmed with Enter and the last is only typed. For field 3 the
    // keys are "AR", Enter, "CA", Enter, "7", Esc, so confirmed values must be dropped as well.
    for (int f = 1; f < field; ++f) s.Press(K::Enter).Type(fields[f]);
    s.Press(K::Esc);
    EXPECT_EQ(RunEntry(s, 1, Ch('C')), 0) << field;
    const BudgetLine& after = s.program.data.Budget[1];
    EXPECT_EQ(after.typeCode, before.typeCode) << field;
    EXPECT_EQ(after.accountCode, before.accountCode) << field;
    EXPECT_EQ(after.amounts, before.amounts) << field;
  }
}

// F1 as the first key opens the line with its stored values, where a character would start a new
// type code.
TEST(BudgetLineEntry, F1AmendsThePresentValues) {
  Session s;
  OpenHomeForBudget(s);
  AddBudgetLine(s, "RENT", "BK", 400);
  s.Press(K::Enter, 2);   // type and account as they are
  s.Type("45").Press(K::Enter);  // over the first two digits: 450
  // Eleven bare Enters keep 400 in months 2 to 12, so the total is 450 + 11 * 400 = 4850.
  TypeAmounts(s, 11, "");
  EXPECT_EQ(RunEntry(s, 1, K::F1), 1);
  const BudgetLine& line = s.program.data.Budget[1];
  EXPECT_EQ(line.typeCode, "RENT");
  EXPECT_EQ(line.accountCode, "BK");
  EXPECT_EQ(line.amounts[1], 450);
  EXPECT_EQ(line.amounts[2], 400);
  EXPECT_EQ(s.Text(72, kRow, 6), "  4850");
}

TEST(DrawBudgetRow, WritesTheCellsOrBlanksAnEmptyLine) {
  Session s;
  OpenHomeForBudget(s);
  AddBudgetLine(s, "FOOD", "**", 5, 10);
  // The rows are filled with x beforehand, so every x left over marks a column that DrawBudgetRow
  // does not touch.
  s.console().Write(1, 10, std::string(80, 'x'));
  s.console().Write(1, 11, std::string(80, 'x'));
  DrawBudgetRow(s.program, 1, 10);
  DrawBudgetRow(s.program, 2, 11);
  // The amounts run 5, 15, ... 115 and average 60, hence the total 12 * 60 = 720.
  EXPECT_EQ(s.Row(10),
            "xxFOODx**xx   5x  15x  25x  35x  45x  55x  65x  75x  85x  95x 105x 115x   720xxx");
  // An empty line blanks exactly the cells a filled one writes, so an old row leaves no remains
  // behind.
  EXPECT_EQ(s.Row(11),
            "xx    x  xx    x    x    x    x    x    x    x    x    x    x    x    x      xxx");
}

}  // namespace
}  // namespace cw::test
