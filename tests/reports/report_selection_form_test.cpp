/*
 * Tests the form that chooses an account and fills in the report criteria. Each form test queues
 * its keys, runs the form through RunForm, and then looks at the returned choice, the criteria and
 * the rows left on the screen. The criteria live in the program and not in the form, so a second
 * run in the same test starts from what the first one left. The full form has six fields, on every
 * other row from 9 to 19; the short one ends with the fourth, on row 15.
 */
#include "reports/report_selection_form.h"

#include "model/data_set.h"
#include "reports/report_fixture.h"

namespace cw::test {
namespace {

class SelectionFormTest : public ::testing::Test, public LedgerBooks {
 protected:
  // The derived year has to be worked out again whenever the start month or year changes, because
  // the form's default dates follow it.
  void UseYear(int startMonth, int startYear) {
    p.data.YearStartMonth = startMonth;
    p.data.YearStartYear = startYear;
    p.data.Year = DeriveFinancialYear(startMonth, startYear);
  }
  int RunForm(bool full) {
    int choice = -1;
    EXPECT_TRUE(s.Run([&](Program& program) { choice = ReportSelectionForm(program, full); }));
    return choice;
  }
  // A reference, so assigning c = {} clears the program's own criteria and every read sees what
  // the form stored. It can be bound here because the base class holding p is constructed first.
  ReportCriteria& c = p.criteria;
};

TEST_F(SelectionFormTest, FirstUseOffersTheFinancialYearAndBoth) {
  struct Case {
    int month, year;
    // A year starting in March 1991 ends on 29/02/92, which covers the leap day; the other two
    // cases cover a year that crosses into the next and one that matches the calendar.
    const char *start, *end;
  } cases[] = {
      {4, 89, "010489", "310390"}, {3, 91, "010391", "290292"}, {1, 26, "010126", "311226"}};
  for (const auto& y : cases) {
    // Defaults are offered for empty criteria, so the values of the previous case must be cleared
    // first.
    c = {};
    UseYear(y.month, y.year);
    s.Press(K::Enter).Press(K::Esc);
    EXPECT_EQ(RunForm(true), 1);
    EXPECT_EQ(c.StartDate, y.start);
    EXPECT_EQ(c.EndDate, y.end);
    EXPECT_EQ(c.TypeCode, "");
    EXPECT_EQ(c.ReconciledFilter, "B");
    EXPECT_EQ(c.ReconcileAll, "N");
    EXPECT_EQ(c.SearchText, "");
  }
  EXPECT_EQ(s.Row(9), "Start Date                                : 01/01/26");
  EXPECT_EQ(s.Row(15), "(R)econciled, (U)nreconciled, (B)oth?     : B");
  EXPECT_EQ(s.Row(19), "Search For Occurrence Of                   :");
  EXPECT_EQ(s.console().ReadStatusLine(), "Press [Esc] To Finish");
}

TEST_F(SelectionFormTest, EscOnTheAccountListLeavesTheCriteriaUntouched) {
  // The defaults are filled in only after an account is chosen: cancelling here leaves even empty
  // criteria empty.
  s.Press(K::Esc);
  EXPECT_EQ(RunForm(true), kReportCancelled);
  EXPECT_EQ(c.StartDate, "");
  EXPECT_EQ(c.ReconciledFilter, "");

  SetCriteria(p, "050126", "060126", "RENT", "U", "Y", "x");
  s.Press(K::Down, 2).Press(K::Esc);  // on "All Accounts", then Esc
  EXPECT_EQ(RunForm(false), kReportCancelled);
  EXPECT_EQ(c.TypeCode, "RENT");
  EXPECT_EQ(c.EndDate, "060126");

  s.Press(K::Down, 2).Press(K::Enter).Press(K::Esc);
  EXPECT_EQ(RunForm(false), 3);  // all accounts: AccountCount + 1
}

TEST_F(SelectionFormTest, TypedValuesAreCheckedAndUpperCased) {
  s.Press(K::Enter);
  s.Type("150226").Press(K::Enter);  // start date, then on to the end date
  s.Press(K::Down);
  s.Type("zzz").Press(K::Enter);  // an unknown type
  s.Check([&] {
    EXPECT_EQ(s.console().ReadStatusLine(),
              "Transaction Type Is Undefined... Press Space To Continue");
  });
  // Enter moves to the next field even when the value was refused, hence the step back up to the
  // type. In the same way the refused "x" leads on to the search text, and a later step up sets
  // that field to "Y". Codes and letters are stored in upper case, but the search text keeps the
  // case typed.
  s.Press(K::Space).Press(K::Up).Type("food").Press(K::Enter);
  s.Type("r").Press(K::Enter);
  s.Type("x").Press(K::Enter);
  s.Type("Gas Bill").Press(K::Enter);
  s.Press(K::Up).Type("y").Press(K::Enter).Press(K::Esc);
  EXPECT_EQ(RunForm(true), 1);
  EXPECT_EQ(c.StartDate, "150226");
  EXPECT_EQ(c.EndDate, "311226");
  EXPECT_EQ(c.TypeCode, "FOOD");
  EXPECT_EQ(c.ReconciledFilter, "R");
  EXPECT_EQ(c.ReconcileAll, "Y");
  EXPECT_EQ(c.SearchText, "Gas Bill");
  EXPECT_EQ(s.Row(13), "Type                                      : FOOD");
  // once visited, the search text stands at column 45 like the others, after a longer label
  EXPECT_EQ(s.Row(19), "Search For Occurrence Of                   :Gas Bill");

  // a letter the field does not take is refused and the value stays
  s.Press(K::Enter).Press(K::Down, 3).Type("q").Press(K::Enter).Press(K::Esc);
  RunForm(true);
  EXPECT_EQ(c.ReconciledFilter, "R");
}

TEST_F(SelectionFormTest, ASearchTextMayStartWithAnAccentedLetter) {
  // Five steps down from the start date reach the sixth field, the search text. Bytes above 127
  // must be accepted as its first character as well as later on.
  s.Press(K::Enter).Press(K::Down, 5).Type("\x82t\x82").Press(K::Enter).Press(K::Esc);
  EXPECT_EQ(RunForm(true), 1);
  EXPECT_EQ(c.SearchText, "\x82t\x82");
}

TEST_F(SelectionFormTest, TheShortFormStopsAtTheFourthFieldAndEnterDoesNothing) {
  // The last two values belong to fields the short form does not show. They must survive the run,
  // and their rows 17 and 19 must stay empty.
  SetCriteria(p, "", "", "", "", "Y", "kept");
  // Three steps would reach the fourth field. The extra ones show that the highlight stays on row
  // 15 and neither wraps round nor moves on to hidden fields.
  s.Press(K::Enter).Press(K::Enter).Press(K::Down, 6);
  s.Check([&] {
    EXPECT_EQ(s.RoleAt(45, 15), ColourRole::Reverse);
    EXPECT_EQ(s.RoleAt(45, 13), ColourRole::Normal);
  });
  s.Press(K::Esc);
  RunForm(false);
  EXPECT_EQ(s.Row(17), "");
  EXPECT_EQ(s.Row(19), "");
  EXPECT_EQ(c.ReconcileAll, "Y");
  EXPECT_EQ(c.SearchText, "kept");
}

TEST_F(SelectionFormTest, DatesOutsideTheYearAreRefusedAndKeptValuesStay) {
  SetCriteria(p, "010190", "311290");  // left by a data set of another year
  s.Press(K::Enter).Type("010227").Press(K::Enter);
  s.Check([&] { EXPECT_EQ(s.Beeps(), 1); });
  // This first Esc does not leave the form, since the date typed after it is still taken. The end
  // date is never edited, so its old value stays although it lies outside the year.
  s.Press(K::Esc).Press(K::Left, 5).Type("010326").Press(K::Enter).Press(K::Esc);
  RunForm(true);
  EXPECT_EQ(c.StartDate, "010326");
  EXPECT_EQ(c.EndDate, "311290");
}

// The form's own status, longer than a string kept inside itself, comes back whole.
TEST_F(SelectionFormTest, TheStatusComesBackAfterARefusedDate) {
  SetCriteria(p, "010126", "311226");
  s.Press(K::Enter).Type("010227").Press(K::Enter);
  s.Check([&] {
    EXPECT_EQ(s.console().ReadStatusLine(), "Date Must Lie Between 01/01/26 And 31/12/26");
  });
  // One key after the refusal is enough to bring the form's own status back in place of the
  // message.
  s.Press(K::Left).Check([&] { EXPECT_EQ(s.console().ReadStatusLine(), "Press [Esc] To Finish"); });
  s.Press(K::Esc).Press(K::Left, 5).Type("010326").Press(K::Enter).Press(K::Esc);
  RunForm(true);
}

TEST_F(SelectionFormTest, CriteriaOutliveClosingTheDataSet) {
  SetCriteria(p, "010226", "280226", "FOOD", "U", "Y", "gas");
  ResetDataSet(p);
  EXPECT_EQ(c.StartDate, "010226");
  EXPECT_EQ(c.SearchText, "gas");
}

}  // namespace
}  // namespace cw::test
