/*
 * Drives the account form with queued key presses and checks the saved accounts, the status line,
 * the beeps and the screen cells. A test opens a data set, queues its keys on a Session and then
 * runs the form, which takes them in order. Run gives true when the form has returned and false
 * when the keys run out while it still waits for one, so a false result lets a test look at a
 * prompt or a half-filled form. Accounts are numbered from 1, so Accounts[1] is the first one
 * added.
 */
#include "setup/account_form.h"

#include <gtest/gtest.h>

#include "setup_fixtures.h"

namespace cw::test {
namespace {

const std::string kAddPrompt = "Please Confirm To Save Account Details (Y/N)?";

TEST(AccountForm, AddFormFirstDrawing) {
  Session s;
  OpenHome(s);
  EXPECT_FALSE(s.Run([](Program& p) { AccountForm(p, kAddAccount); }));
  ExpectScreen(s, "account_form_add");
  // Columns 40 and 59 are the two ends of the 20-character number field, so the highlight must
  // cover its whole width.
  EXPECT_EQ(s.RoleAt(40, 7), ColourRole::Reverse);
  EXPECT_EQ(s.RoleAt(59, 7), ColourRole::Reverse);
  EXPECT_EQ(s.RoleAt(40, 9), ColourRole::Normal);
}

// Every field of a new account, typed in order, then Esc and Y.
void TypeNewAccount(Session& s, const std::string& code, const std::string& min,
                    const std::string& max) {
  // The flag answers Y and n have no Enter after them: a flag takes one key and moves on by
  // itself, so an Enter there would land in the next field.
  s.Type("12-34-56\r").Type("Bank\r").Type(code + "\r").Type(min + "\r").Type("Y");
  s.Type(max + "\r").Type("n").Type("12.5\r").Press(K::Esc).Type("Y");
}

// A one-character code is filled out with a star, and the limits are put in order whichever way
// they are typed: 500 then 100 is stored as 100 and 500. Equal limits and a negative one are kept
// as typed.
TEST(AccountForm, AddSavesEveryFieldWithTheCodeAndLimitRules) {
  struct Case {
    const char* code;
    const char* min;
    const char* max;
    const char* stored;
    double minLimit, maxLimit;
  } cases[] = {
      {"b", "500", "100", "B*", 100, 500},
      {"ab", "-20", "3000", "AB", -20, 3000},
      {"x", "7", "7", "X*", 7, 7},
      {" a", "0", "0", "A*", 0, 0},  // a leading blank would not survive the accounts file
      {"\x87", "0", "0", "\x80*", 0, 0},  // one C cedilla is a code the other fields take
  };
  for (auto c : cases) {
    Session s;
    OpenHome(s);
    TypeNewAccount(s, c.code, c.min, c.max);
    ASSERT_TRUE(s.Run([](Program& p) { AccountForm(p, kAddAccount); })) << c.code;
    const DataSet& data = s.program.data;
    ASSERT_EQ(data.AccountCount, 1);
    const Account& a = data.Accounts[1];
    EXPECT_EQ(a.number, "12-34-56            ");
    EXPECT_EQ(a.name, "Bank                ");
    EXPECT_EQ(a.code, c.stored);
    EXPECT_EQ(a.minLimit, c.minLimit);
    EXPECT_EQ(a.maxLimit, c.maxLimit);
    EXPECT_EQ(a.minLimitOn, 1);  // the flags stay with their fields
    EXPECT_EQ(a.maxLimitOn, 0);
    // A new account starts with its balance equal to its opening balance.
    EXPECT_EQ(a.openingBalance, 12.5);
    EXPECT_EQ(a.balance, 12.5);
    EXPECT_EQ(s.Text(50, 21, 10), "     12.50");
  }
}

TEST(AccountForm, EmptyNameIsSavedAsNoName) {
  Session s;
  OpenHome(s);
  // The two Downs pass the number and the name untyped. The number is then stored as 20 blanks,
  // while the name gets a text of its own.
  s.Press(K::Down, 2).Type("c\r").Press(K::Esc).Type("y");
  ASSERT_TRUE(s.Run([](Program& p) { AccountForm(p, kAddAccount); }));
  EXPECT_EQ(s.program.data.Accounts[1].name, "No Name             ");
  EXPECT_EQ(s.program.data.Accounts[1].number, std::string(20, ' '));
  EXPECT_EQ(s.program.data.Accounts[1].code, "C*");
}

// Each code is tried twice. The first session stops at the message, to read it and count the
// beeps. The second presses Space and mends only the code, so the number and name it saves must be
// those typed before the refusal.
TEST(AccountForm, RefusedCodesKeepTheUserInTheFormWithTheValuesKept) {
  struct Case {
    const char* code;
    const char* message;
    int beeps;
  } cases[] = {
      {"", "Account Code Is Not Defined", 2},
      {"**", "Reserved Account Code", 1},
      {"*", "Reserved Account Code", 1},  // it would be stored as "**"
      {" *", "Reserved Account Code", 1},
      {"  ", "Account Code Is Not Defined", 2},
      {"\x87\x87", "Reserved Account Code", 1},  // upper-cased, the cancel marker's code
      {"\x80\x80", "Reserved Account Code", 1},
  };
  for (auto c : cases) {
    Session s;
    OpenHome(s);
    s.Type("12\r").Type("Bank\r");
    // The empty case types nothing into the code field, so Esc is pressed with the cursor still on
    // it.
    if (*c.code) s.Type(std::string(c.code) + "\r");
    s.Press(K::Esc).Type("Y");
    EXPECT_FALSE(s.Run([](Program& p) { AccountForm(p, kAddAccount); }));
    EXPECT_EQ(s.console().ReadStatusLine(), std::string(c.message) + "... Press Space To Continue")
        << c.code;
    EXPECT_EQ(s.Beeps(), c.beeps) << c.code;
    EXPECT_EQ(s.program.data.AccountCount, 0);

    Session t;
    OpenHome(t);
    t.Type("12\r").Type("Bank\r");
    if (*c.code) t.Type(std::string(c.code) + "\r");
    // After Space the cursor is back on the first field, so two Downs reach the code.
    t.Press(K::Esc)
        .Type("Y")
        .Press(K::Space)
        .Press(K::Down, 2)
        .Type("ca\r")
        .Press(K::Esc)
        .Type("Y");
    ASSERT_TRUE(t.Run([](Program& p) { AccountForm(p, kAddAccount); })) << c.code;
    EXPECT_EQ(t.program.data.AccountCount, 1);
    EXPECT_EQ(t.program.data.Accounts[1].number, FitText("12", 20));
    EXPECT_EQ(t.program.data.Accounts[1].name, FitText("Bank", 20));
    EXPECT_EQ(t.program.data.Accounts[1].code, "CA");
  }
}

TEST(AccountForm, AfterARefusedCodeTheFormResumesAtFieldOne) {
  Session s;
  OpenHome(s);
  // The text goes into the number field, the first one; the code is left empty, and that is what
  // gets the form refused.
  s.Type("Bank\r").Press(K::Esc).Type("Y").Press(K::Space);
  EXPECT_FALSE(s.Run([](Program& p) { AccountForm(p, kAddAccount); }));
  EXPECT_EQ(s.console().ReadStatusLine(), "Press [Esc] To Exit");
  EXPECT_EQ(s.RoleAt(40, 7), ColourRole::Reverse);
  EXPECT_EQ(s.Text(40, 7, 20), "Bank                ");
  EXPECT_EQ(s.program.data.AccountCount, 0);
}

// The first session stops at the question to read it, the second answers n. Run is true there
// although nothing is saved: it tells that the form was left, not that an account was stored.
TEST(AccountForm, EscAndNoSavesNothing) {
  Session s;
  OpenHome(s);
  s.Type("Bank\r").Type("Cash\r").Type("CA\r").Press(K::Esc);
  EXPECT_FALSE(s.Run([](Program& p) { AccountForm(p, kAddAccount); }));
  EXPECT_EQ(s.console().ReadStatusLine(), kAddPrompt);
  Session t;
  OpenHome(t);
  t.Type("Bank\r").Type("Cash\r").Type("CA\r").Press(K::Esc).Type("n");
  ASSERT_TRUE(t.Run([](Program& p) { AccountForm(p, kAddAccount); }));
  EXPECT_EQ(t.program.data.AccountCount, 0);
  EXPECT_EQ(t.program.data.Accounts[1].code, "");
}

// The balance moves by the change in the opening balance: 100 to 150 is 50 more, so 250 becomes
// 300.
TEST(AccountForm, AmendMovesTheBalanceWithTheOpeningBalance) {
  Session s;
  OpenHome(s);
  AddTestAccount(s, "Cash", "CA");
  // The reference is to the slot in the data set, so the checks after Run read what the form
  // stored there.
  Account& bank = AddTestAccount(s, "Bank", "BK", 100, 250);
  // The maximum stays at 0, so the pair is out of order before the form opens and is exchanged on
  // saving, though neither limit is typed.
  bank.minLimit = 10;
  bank.minLimitOn = 1;
  // Choose the second account, go to the opening balance and type 150.
  s.Press(K::Down).Press(K::Enter).Press(K::Down, 7).Type("150\r").Press(K::Esc).Type("Y");
  ASSERT_TRUE(s.Run([](Program& p) { AccountForm(p, kAmendAccount); }));
  EXPECT_EQ(s.console().ReadStatusLine(), "Please Confirm To Save Amended Account Details (Y/N)?");
  EXPECT_EQ(s.program.data.AccountCount, 2);
  EXPECT_EQ(bank.openingBalance, 150);
  EXPECT_EQ(bank.balance, 300);
  EXPECT_EQ(bank.code, "BK");
  EXPECT_EQ(bank.name, "Bank                ");
  EXPECT_EQ(bank.minLimit, 0);  // 10 and 0 exchange: the smaller is the minimum
  EXPECT_EQ(bank.maxLimit, 10);
  EXPECT_EQ(bank.minLimitOn, 1);
}

TEST(AccountForm, AmendShowsTheAccountAndEditsWithF1) {
  Session s;
  OpenHome(s);
  Account& bank = AddTestAccount(s, "Bank", "B*", -5.25, -5.25);
  bank.maxLimit = 900;
  bank.maxLimitOn = 1;
  // F1 edits the text already in the field, where plain typing would replace it. Four Rights pass
  // the letters of Bank, so the s makes it Banks.
  s.Press(K::Enter).Press(K::Down).Press(K::F1).Press(K::Right, 4).Type("s\r");
  EXPECT_FALSE(s.Run([](Program& p) { AccountForm(p, kAmendAccount); }));
  EXPECT_EQ(s.Text(40, 7, 20), "No Bank             ");
  EXPECT_EQ(s.Text(40, 9, 20), "Banks               ");
  EXPECT_EQ(s.RoleAt(40, 9), ColourRole::Reverse);  // F1 keeps the cursor on the field
  EXPECT_EQ(s.Text(40, 11, 2), "B*");
  EXPECT_EQ(s.Text(53, 17, 7), "    900");
  EXPECT_EQ(s.Text(57, 19, 3), "Yes");
  EXPECT_EQ(s.Text(57, 15, 3), " No");
  EXPECT_EQ(s.Text(50, 21, 10), "     -5.25");
}

// A valid answer moves the cursor on, so a case that types a second one goes back with Up first. A
// refused key leaves the flag as it was: 0 after x alone, 1 after Y and then q.
TEST(AccountForm, FlagFieldsTakeOnlyYAndN) {
  struct Case {
    std::vector<Key> keys;
    int flag;
  } cases[] = {
      {{Ch('y')}, 1},        {{Ch('Y'), K::Up, Ch('N')}, 0},
      {{Ch('x')}, 0},        {{Ch('Y'), K::Up, Ch('q')}, 1},
      {{K::F1, Ch('Y')}, 1},  // F1 does nothing and stays; Y then sets
  };
  for (const auto& c : cases) {
    Session s;
    OpenHome(s);
    s.Press(K::Down, 2).Type("AB\r").Press(K::Down);
    for (Key key : c.keys) s.Press(key);
    s.Press(K::Esc).Type("Y");
    ASSERT_TRUE(s.Run([](Program& p) { AccountForm(p, kAddAccount); }));
    EXPECT_EQ(s.program.data.Accounts[1].minLimitOn, c.flag) << c.keys.size();
  }
}

// Letters in a limit are refused there (the cursor stays, the value too); a digit past the
// opening balance's integer part does not run on into the pence.
TEST(AccountForm, WrongKeysAndDigitsPastTheEndAreRefusedInTheirField) {
  Session s;
  OpenHome(s);
  s.Press(K::Down, 2).Type("AB\r").Type("abc");
  // The check runs at this point among the keys, before the Enter below moves the cursor on.
  s.Check([&] { EXPECT_EQ(s.RoleAt(53, 13), ColourRole::Reverse); });
  s.Type("\r").Press(K::Down, 3).Type("12345678\r").Press(K::Esc).Type("Y");
  ASSERT_TRUE(s.Run([](Program& p) { AccountForm(p, kAddAccount); }));
  const Account& a = s.program.data.Accounts[1];
  EXPECT_EQ(a.minLimit, 0);
  EXPECT_EQ(a.minLimitOn, 0);
  // The field takes seven digits before the point, so the 8 of 12345678 is refused.
  EXPECT_EQ(a.openingBalance, 1234567);
  // Three beeps for a, b and c, and one for the 8.
  EXPECT_EQ(s.Beeps(), 4);
}

// The form has eight fields, so seven Downs reach the last and the other five must change nothing.
// The Up on the first field must not wrap round.
TEST(AccountForm, TheFieldLoopStopsAtTheFirstAndLastField) {
  Session s;
  OpenHome(s);
  s.Press(K::Up).Press(K::Down, 12);
  EXPECT_FALSE(s.Run([](Program& p) { AccountForm(p, kAddAccount); }));
  EXPECT_EQ(s.RoleAt(50, 21), ColourRole::Reverse);
  EXPECT_EQ(s.RoleAt(40, 7), ColourRole::Normal);
}

// A full list and an empty one each leave a message waiting for Space, so Run gives false. Esc
// while choosing the account returns at once and leaves the account as it was.
TEST(AccountForm, RefusedBeforeTheFormIsDrawn) {
  Session full;
  OpenHome(full);
  for (int k = 1; k <= kMaxAccounts; ++k) AddTestAccount(full, "A" + std::to_string(k), "A*");
  EXPECT_FALSE(full.Run([](Program& p) { AccountForm(p, kAddAccount); }));
  EXPECT_EQ(full.console().ReadStatusLine(),
            "Maximum Number Of Accounts Set Up... Press Space To Continue");
  EXPECT_EQ(full.Row(3), "");

  Session none;
  OpenHome(none);
  EXPECT_FALSE(none.Run([](Program& p) { AccountForm(p, kAmendAccount); }));
  EXPECT_EQ(none.console().ReadStatusLine(), "No Accounts Set Up... Press Space To Continue");

  Session cancelled;
  OpenHome(cancelled);
  AddTestAccount(cancelled, "Bank", "BK", 1, 1);
  cancelled.Press(K::Esc);
  ASSERT_TRUE(cancelled.Run([](Program& p) { AccountForm(p, kAmendAccount); }));
  EXPECT_EQ(cancelled.program.data.Accounts[1].code, "BK");
}

// With one account fewer than the limit the form must still open, and it fills the slot numbered
// kMaxAccounts, since slots count from 1.
TEST(AccountForm, AnAccountCanBeAddedAgainOnceThereIsRoom) {
  Session s;
  OpenHome(s);
  for (int k = 1; k < kMaxAccounts; ++k) AddTestAccount(s, "A" + std::to_string(k), "A*");
  s.Press(K::Down, 2).Type("Z\r").Press(K::Esc).Type("Y");
  ASSERT_TRUE(s.Run([](Program& p) { AccountForm(p, kAddAccount); }));
  EXPECT_EQ(s.program.data.AccountCount, kMaxAccounts);
  EXPECT_EQ(s.program.data.Accounts[kMaxAccounts].code, "Z*");
}

}  // namespace
}  // namespace cw::test
