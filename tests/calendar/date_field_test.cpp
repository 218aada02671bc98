/*
 * Runs the date field on queued keys and checks the day-month-year text it returns, its beeps and
 * what it leaves on the screen. The first key is an argument and not part of the queue: F1 opens
 * the offered value for changes, while a digit starts a new one. A refused date keeps the field
 * open, so Run gives false once the keys are used up and the result stays empty. An accepted date
 * also sets the program's CurrentYear.
 */
#include "calendar/date_field.h"

#include <gtest/gtest.h>

#include "harness/session.h"

namespace cw::test {
namespace {

constexpr int kColumn = 41, kRow = 14;

struct DateRun {
  std::string result;
  int beeps;
  bool returned;
};

DateRun Edit(Session& s, int firstKey, std::string_view value, DateFieldRules rules = {}) {
  DateRun run;
  run.returned = s.Run([&](Program& p) {
    // The assignment happens only if the field returns; otherwise result keeps its initial empty
    // text.
    run.result = EditDateField(p.console, kColumn, kRow, firstKey, value, rules, p.CurrentYear);
  });
  run.beeps = s.Beeps();
  return run;
}

// The cases cover days and months out of range, leap years (29 February passes in 88 and 2000 but
// not in 89) and unfinished input. A single year digit is enough, 15068 becoming 150608, but a
// missing year is not.
TEST(EditDateField, ValidatesOnEnter) {
  struct Case {
    const char* typed;
    const char* result;  // "" when refused
  } cases[] = {
      {"290288", "290288"}, {"290289", ""}, {"310488", ""},       {"000188", ""},
      {"011388", ""},       {"010100", "010100"}, {"311226", "311226"}, {"290200", "290200"},
      {"1506", ""},         {"15068", "150608"},  {"15", ""},           {"", ""},
  };
  for (auto c : cases) {
    Session s;
    s.Type(c.typed).Press(K::Enter);
    DateRun run = Edit(s, KeyCode::F1, "");
    if (*c.result) {
      EXPECT_TRUE(run.returned) << c.typed;
      EXPECT_EQ(run.result, c.result);
      EXPECT_EQ(run.beeps, 0);
      EXPECT_EQ(s.Text(kColumn, kRow, 8), DateText(c.result));
    } else {
      EXPECT_FALSE(run.returned) << c.typed << " was accepted";
      EXPECT_EQ(run.beeps, 1) << c.typed;
    }
  }
}

TEST(EditDateField, SingleDigitDayAndSlashJumps) {
  Session s;
  // A slash after one digit completes the part with a leading zero, so 5 becomes 05 and the cursor
  // moves to the month.
  s.Type("5/3/88").Press(K::Enter);
  DateRun run = Edit(s, KeyCode::F1, "");
  EXPECT_EQ(run.result, "050388");
  EXPECT_EQ(s.program.CurrentYear, 88);
}

TEST(EditDateField, SlashesGiveTheDateMeant) {
  struct Start {
    const char* what;
    int firstKey;
    const char* value;
  } starts[] = {{"over an offered date", KeyCode::F1, "030127"},
                {"in an empty field", KeyCode::F1, ""},
                {"first key slash", '/', "030127"},
                {"first key letter", 'x', "030127"}};
  // After two digits the cursor has already passed the separator, so a slash typed then must not
  // skip the month as well. Each spelling is tried from every start, including first keys that are
  // not digits.
  for (const char* typed : {"01/04/26", "1/4/26", "010426", "01/4/26", "1/04/26"}) {
    for (const Start& start : starts) {
      Session s;
      s.Type(typed).Press(K::Enter);
      DateRun run = Edit(s, start.firstKey, start.value);
      EXPECT_EQ(run.result, "010426") << typed << " " << start.what;
      EXPECT_EQ(run.beeps, 0) << typed << " " << start.what;
    }
  }
  Session s;  // the first digit as the first key, as a form passes it
  s.Type("1/4/26").Press(K::Enter);
  EXPECT_EQ(Edit(s, '0', "030127").result, "010426");
}

TEST(EditDateField, SlashAfterMovingBackBlanksTheRestOfThePart) {
  Session s;  // on the day's second digit by arrow: "/" blanks it and goes to the month
  // Right skips the 2 of day 25, the slash blanks the 5, and the remaining 2 is read as 02.
  s.Press(K::Right).Type("/").Press(K::Enter);
  EXPECT_EQ(Edit(s, KeyCode::F1, "250388").result, "020388");
}

TEST(EditDateField, FirstKeyStartsANewValue) {
  Session s;
  s.Type("10188").Press(K::Enter);  // the first key '0' came in as the first key
  DateRun run = Edit(s, '0', "311299");
  EXPECT_EQ(run.result, "010188");
}

TEST(EditDateField, SlashInTheYearDoesNothing) {
  Session s;
  // Cursor on the year: "/" stays there, so the next digits still write the year.
  s.Press(K::Right, 4).Type("/9").Press(K::Enter);
  EXPECT_EQ(Edit(s, KeyCode::F1, "010188").result, "010198");
}

TEST(EditDateField, InsDelAndBackspaceShiftAcrossTheSeparators) {
  {
    Session s;  // Del on the day's first digit pulls everything left: 0 1 0 8 8 _
    s.Press(K::Del).Press(K::Enter);
    DateRun run = Edit(s, KeyCode::F1, "101088");
    EXPECT_EQ(s.Beeps(), 0);
    // The digits left are 01, 08 and a lone 8, which is read as year 08.
    EXPECT_EQ(run.result, "010808");
  }
  {
    Session s;  // Ins at the month pushes the last digit out
    s.Press(K::Right, 2).Press(K::Ins).Type("0").Press(K::Enter);
    DateRun run = Edit(s, KeyCode::F1, "011288");
    // Opening a gap at the month turns 01 12 88 into 01 _1 28, and the 0 fills it.
    EXPECT_EQ(run.result, "010128");
  }
  {
    Session s;  // Backspace on the month deletes the day's last digit
    s.Press(K::Right, 2).Press(K::Backspace).Press(K::Enter);
    DateRun run = Edit(s, KeyCode::F1, "051288");
    EXPECT_EQ(run.result, "");
    // Without the 5 the digits close up to 01 28 8, and month 28 is refused. The \x16 marks the
    // position left empty.
    EXPECT_EQ(s.Text(kColumn, kRow, 8), "01/28/8\x16");
  }
}

TEST(EditDateField, EscCancelsOnlyWhereAllowed) {
  Session s;
  s.Type("020288").Press(K::Enter);  // sets CurrentYear to 88
  Edit(s, KeyCode::F1, "");
  s.Press(K::Esc);
  DateRun run = Edit(s, KeyCode::F1, "010190", DateFieldRules{false, true, {}, {}});
  // Cancelling returns six cancel marks, which can't be confused with a date, and leaves
  // CurrentYear at 88 although 90 was on offer.
  EXPECT_EQ(run.result, std::string(6, kCancelMark));
  EXPECT_EQ(s.program.CurrentYear, 88);

  Session t;
  // The default rules do not allow cancelling, so Esc is ignored and Enter accepts the offered
  // date.
  t.Press(K::Esc).Press(K::Enter);
  EXPECT_EQ(Edit(t, KeyCode::F1, "010190").result, "010190");
}

TEST(EditDateField, RangeCheckKeepsToTheFinancialYear) {
  // The year from April 88 runs from 01/04/88 to 31/03/89; both end days pass, and the day just
  // outside each end is refused.
  DateFieldRules rules{true, false, DeriveFinancialYear(4, 88), {}};
  for (auto [date, ok] : {std::pair{"010488", true}, {"310389", true}, {"310388", false},
                          {"010489", false}}) {
    Session s;
    s.Press(K::Enter);
    DateRun run = Edit(s, KeyCode::F1, date, rules);
    EXPECT_EQ(run.returned, ok) << date;
  }
}

// A refused date says why on the status line until the next key, then the line is back.
TEST(EditDateField, ARefusedDateSaysWhy) {
  DateFieldRules inYear{true, false, DeriveFinancialYear(4, 26), {}};
  // 310426 is tried under the range rule too: 31 April must be reported as no date at all, not as
  // one out of range.
  struct Case {
    const char* typed;
    DateFieldRules rules;
    const char* why;
  } cases[] = {
      {"310426", {}, "Not A Date"},
      {"290227", {}, "Not A Date"},
      {"0104", {}, "Not A Date"},
      {"310326", inYear, "Date Must Lie Between 01/04/26 And 31/03/27"},
      {"010427", inYear, "Date Must Lie Between 01/04/26 And 31/03/27"},
      {"310426", inYear, "Not A Date"},
  };
  for (const Case& c : cases) {
    Session s;
    // A known text is put on the status line first, so that its return after the next key can be
    // checked.
    s.console().ShowStatus("Enter The Date");
    s.Type(c.typed).Press(K::Enter);
    s.Check([&] { EXPECT_EQ(s.console().ReadStatusLine(), c.why) << c.typed; });
    s.Press(K::Left);
    s.Check([&] { EXPECT_EQ(s.console().ReadStatusLine(), "Enter The Date") << c.typed; });
    // The checks queued above run inside this call, between the keys.
    DateRun run = Edit(s, KeyCode::F1, "", c.rules);
    EXPECT_FALSE(run.returned);
    EXPECT_EQ(run.beeps, 1) << c.typed;
  }
}

TEST(EditDateField, NonDigitsAndOtherKeysChangeNothing) {
  Session s;
  // Neither the characters nor the keys before Enter may alter the offered date or move it out of
  // the field.
  s.Type("ab,").Press({K::Up, K::PgDn, K::F9}).Press(K::Enter);
  EXPECT_EQ(Edit(s, KeyCode::F1, "150690").result, "150690");
}

}  // namespace
}  // namespace cw::test
