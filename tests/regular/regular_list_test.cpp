/*
 * Plays keystrokes into the list of regular transactions, then reads back the screen, the status
 * line and the data set. Keys are queued on a Session first and Run plays them; it gives false
 * when they run out while the screen still waits for one, so a test can stop at a prompt or in the
 * middle of a field and look at it. Definitions lie in the slots of Regulars, and RegularOrder
 * maps a place in the list to a slot. The list shows 13 places on rows 10 to 22, with an empty row
 * after the last definition until the table holds 50.
 */
#include "regular/regular_list.h"

#include <gtest/gtest.h>

#include "console/field_editor.h"
#include "files/accounts_file.h"
#include "regular/regular_entry.h"
#include "regular_fixtures.h"
#include "shell/menus.h"

namespace cw::test {
namespace {

// Stands on the status line while the list waits for a key, and also in fields without a hint of
// their own. Finding it there shows that no question or message is still open.
const std::string kInstructions = "[PgDn] Move Down Page, [PgUp] Move Up Page, [Esc] To Finish";
// Ends the messages that wait for Space. A test that wants to read one leaves the Space out of its
// keys.
const std::string kSpace = "... Press Space To Continue";

// Each field's text typed and confirmed with Enter; "" keeps the value the field shows.
void TypeFields(Session& s, const std::vector<std::string>& fields) {
  // This just queues keys; nothing reaches the screen until Run.
  for (const auto& field : fields) s.Type(field).Press(K::Enter);
}

// A row of 0 means that no list row is highlighted, as while the sort question is up; the
// description is then empty too.
struct CursorSeen {
  int row = 0;
  std::string description;  // on the cursor's row
  std::string top;          // on row 10
};

// Finds the cursor by the colour of column 2, the start of the start date cell, so it sees what
// was drawn and not what the screen keeps inside.
CursorSeen SeenCursor(Session& s) {
  CursorSeen seen;
  for (int row = 10; row <= 22; ++row)
    if (s.RoleAt(2, row) == ColourRole::Reverse) seen.row = row;
  if (seen.row) seen.description = TrimText(s.Text(39, seen.row, 19));
  seen.top = TrimText(s.Text(39, 10, 19));
  return seen;
}

// Positions count from 1 in display order. The position is not held to RegularCount, so a test can
// also look at the free place behind the empty row.
const RegularTransaction& Shown(Session& s, int position) {
  const DataSet& data = s.program.data;
  return data.Regulars[data.RegularOrder[position]];
}

// A debit, a credit and a transfer together fill both amount columns and both account columns of
// the picture.
TEST(RegularTransactionsScreen, FirstDrawing) {
  Session s;
  OpenHomeWithAccounts(s);
  AddRegular(s, Regular("010489", "310390", "RENT", "M", "HO", "", "Rent", -450));
  AddRegular(s, Regular("280489", "310390", "PAY", "M", "", "SV", "Salary", 1234.5, "*"));
  AddRegular(s, Regular("050489", "050490", "TRAN", "W", "HO", "SV", "Savings", -20));
  EXPECT_FALSE(s.Run(RegularTransactionsScreen));
  ExpectScreen(s, "regular_transactions");
  // The highlight covers the start date, columns 2 to 9, and stops before the expiry date at
  // column 13.
  EXPECT_EQ(s.RoleAt(2, 10), ColourRole::Reverse);
  EXPECT_EQ(s.RoleAt(9, 10), ColourRole::Reverse);
  EXPECT_EQ(s.RoleAt(13, 10), ColourRole::Normal);
}

// With a list missing, the screen shows its message and returns after Space. In the second half
// the Space is queued beforehand, so Run gives true, and the message can still be read afterwards.
TEST(RegularTransactionsScreen, NeedsAccountsAndTypes) {
  {
    Session s;
    OpenHome(s);
    AddTestTypes(s, {"RENT"});
    EXPECT_FALSE(s.Run(RegularTransactionsScreen));
    EXPECT_EQ(s.console().ReadStatusLine(), "No Accounts Set Up" + kSpace);
    s.Press(K::Space);
    // A body that does nothing returns at once, so true here shows that the session can run again
    // after a run was cut short.
    EXPECT_TRUE(s.Run([](Program&) {}));
  }
  Session s;
  OpenHome(s);
  AddTestAccount(s, "Home Bank", "HO");
  s.Press(K::Space);
  EXPECT_TRUE(s.Run(RegularTransactionsScreen));
  EXPECT_EQ(s.console().ReadStatusLine(), "No Transaction Types Have Been Set Up" + kSpace);
}

// The amount is typed without a sign and the accounts decide it: with a from account it is stored
// as -12 and shown in the debit cell at 59, with just a to account as 12 in the credit cell at 70.
// The to code is asked when from is empty or the type is TRAN, which is why the first case has one
// field fewer.
TEST(RegularTransactionsScreen, TheRulesChooseDebitOrCredit) {
  struct Case {
    const char* name;
    std::vector<std::string> fields;  // from the start date on
    const char* from;
    const char* to;
    double amount;
    int amountColumn;  // the cell the amount shows in
  } cases[] = {
      {"from only: a debit",
       {"010189", "311289", "RENT", "M", "", "HO", "Rent", "12"},
       "HO",
       "",
       -12,
       59},
      {"to only: a credit",
       {"010189", "311289", "PAY", "M", "", "", "SV", "Salary", "12"},
       "",
       "SV",
       12,
       70},
      {"TRAN asks both codes: a debit",
       {"010189", "311289", "TRAN", "M", "", "HO", "SV", "Move", "12"},
       "HO",
       "SV",
       -12,
       59},
  };
  for (const auto& c : cases) {
    Session s;
    OpenHomeWithAccounts(s);
    TypeFields(s, c.fields);
    EXPECT_FALSE(s.Run(RegularTransactionsScreen)) << c.name;
    ASSERT_EQ(s.program.data.RegularCount, 1) << c.name;
    const RegularTransaction& r = Shown(s, 1);
    EXPECT_EQ(r.fromAccount, c.from) << c.name;
    EXPECT_EQ(r.toAccount, c.to) << c.name;
    EXPECT_EQ(r.amount, c.amount) << c.name;
    EXPECT_EQ(s.Text(c.amountColumn, 10, 10), "     12.00") << c.name;
    // The other amount cell must stay blank, so that a row never shows both a debit and a credit.
    EXPECT_EQ(s.Text(c.amountColumn == 59 ? 70 : 59, 10, 10), std::string(10, ' ')) << c.name;
    EXPECT_EQ(SeenCursor(s).row, 11) << c.name << ": the cursor moves to the new empty row";
    EXPECT_EQ(s.Beeps(), 0) << c.name;
  }
}

// Ten entries fill eight fields, because "z" and "xx" are refused and asked again. Type, frequency
// and account code are typed in small letters and stored in capitals, while the description keeps
// its case.
TEST(RegularTransactionsScreen, StoresEveryFieldAsTyped) {
  Session s;
  OpenHomeWithAccounts(s);
  TypeFields(s, {"150389", "150390", "rent", "z", "m", "*", "xx", "ho", "Flat Rent", "450.5"});
  EXPECT_FALSE(s.Run(RegularTransactionsScreen));
  EXPECT_EQ(s.Beeps(), 1) << "only the frequency Z beeps; the code XX is asked again silently";
  const RegularTransaction& r = Shown(s, 1);
  EXPECT_EQ(r.startDate, "150389");
  EXPECT_EQ(r.expiryDate, "150390");
  EXPECT_EQ(r.typeCode, "RENT");
  EXPECT_EQ(r.frequency, "M");
  EXPECT_EQ(r.reconciledMark, "*");
  EXPECT_EQ(r.fromAccount, "HO");
  EXPECT_EQ(r.toAccount, "");
  EXPECT_EQ(r.description, "Flat Rent");
  EXPECT_EQ(r.amount, -450.5);
  // The cells show the stored values in another form: dates get slashes, the description is padded
  // to 19 characters, and the amount loses its minus sign because its column already says debit.
  const struct {
    int column;
    std::string text;
  } cells[] = {{2, "15/03/89"},
               {13, "15/03/90"},
               {22, "RENT"},
               {27, "M"},
               {29, "*"},
               {31, "HO"},
               {39, "Flat Rent          "},
               {59, "    450.50"}};
  for (const auto& cell : cells)
    EXPECT_EQ(s.Text(cell.column, 10, static_cast<int>(cell.text.size())), cell.text);
  EXPECT_EQ(s.Text(70, 10, 10), std::string(10, ' '));
  // Writing the cells must leave the upright lines between them standing.
  for (int divider : {12, 21, 26, 28, 30, 35, 38, 58, 69})
    EXPECT_EQ(s.Text(divider, 10, 1), "\xBA") << divider;
}

// Each case stops just before the field whose hint it wants. With HO given as from, a RENT
// definition skips the to code and waits at the description, which has no hint.
TEST(RegularTransactionsScreen, HintsOnTheStatusLine) {
  struct Case {
    std::vector<std::string> fields;
    std::string status;
  } cases[] = {
      {{"010189", "311289", "RENT"},
       "(D)ay (W)eek (F)ortnight (M)onth (B)i-Month (Q)uarter (H)alf Year (Y)early"},
      {{"010189", "311289", "RENT", "M", ""}, "(HO), (SV)"},
      {{"010189", "311289", "PAY", "M", "", ""}, "(HO), (SV)"},
      {{"010189", "311289", "RENT", "M", "", "HO"}, kInstructions},
  };
  for (const auto& c : cases) {
    Session s;
    OpenHomeWithAccounts(s);
    TypeFields(s, c.fields);
    EXPECT_FALSE(s.Run(RegularTransactionsScreen));
    EXPECT_EQ(s.console().ReadStatusLine(), c.status) << c.fields.size();
    // The hint itself begins with a space that the status line, as read back, does not have.
    EXPECT_EQ(AccountCodeHint(s.program.data), " (HO), (SV)");
  }
}

// Each case ends with the entry that brings the refusal and queues no Space, so the message is
// still up when it is read. The definition must not be counted until its last field is accepted.
TEST(RegularTransactionsScreen, RefusalsNameTheFault) {
  struct Case {
    const char* name;
    int accounts;
    std::vector<std::string> fields;
    std::string message;
  } cases[] = {
      {"expiry before start", 2, {"310189", "300189"}, "Expirey Date Must Be After Start Date"},
      {"no type", 2, {"010189", "311289", ""}, "A Type Must Be Specified"},
      {"undefined type", 2, {"010189", "311289", "CAR"}, "Warning Type Is Undefined"},
      {"TRAN with one account",
       1,
       {"010189", "311289", "TRAN"},
       "At Least 2 Accounts Must Be Set Up To Use TRAN"},
      {"neither code",
       2,
       {"010189", "311289", "RENT", "M", "", "", ""},
       "Either From Or To Must Be Defined"},
      {"the same code",
       2,
       {"010189", "311289", "TRAN", "M", "", "HO", "HO"},
       "From And To Cannot Be The Same"},
      {"TRAN without to",
       2,
       {"010189", "311289", "TRAN", "M", "", "HO", ""},
       "From And To Must Be Defined When Using TRAN"},
      {"TRAN without from",
       2,
       {"010189", "311289", "TRAN", "M", "", "", "SV"},
       "From And To Must Be Defined When Using TRAN"},
      {"no amount",
       2,
       {"010189", "311289", "RENT", "M", "", "HO", "Rent", ""},
       "A Value For Credit Or Debit Must Be Entered"},
  };
  for (const auto& c : cases) {
    Session s;
    OpenHome(s);
    AddTestAccount(s, "Home Bank", "HO");
    if (c.accounts == 2) AddTestAccount(s, "Savings", "SV");
    AddTestTypes(s, {"RENT", "TRAN"});
    TypeFields(s, c.fields);
    EXPECT_FALSE(s.Run(RegularTransactionsScreen)) << c.name;
    EXPECT_EQ(s.console().ReadStatusLine(), c.message + kSpace) << c.name;
    EXPECT_EQ(s.program.data.RegularCount, 0) << c.name;
  }
}

// After the refusal both dates are asked again and still show what was typed. An expiry one day
// before the start is refused, one on the same day is taken.
TEST(RegularTransactionsScreen, ExpiryOnTheStartDateIsAcceptedAfterBothDatesAreAskedAgain) {
  {
    Session s;
    OpenHomeWithAccounts(s);
    TypeFields(s, {"310189", "300189"});
    s.Press(K::Space);
    EXPECT_FALSE(s.Run(RegularTransactionsScreen));
    EXPECT_EQ(s.console().ReadStatusLine(), kInstructions);
    EXPECT_EQ(s.RoleAt(2, 10), ColourRole::Reverse) << "the start date is asked again";
    EXPECT_EQ(s.Text(2, 10, 8), "31/01/89");
  }
  Session s;
  OpenHomeWithAccounts(s);
  TypeFields(s, {"310189", "300189"});
  s.Press(K::Space);
  // The empty entry keeps the start date shown, 31/01/89.
  TypeFields(s, {"", "310189", "RENT", "M", "", "HO", "Rent", "5"});
  EXPECT_FALSE(s.Run(RegularTransactionsScreen));
  EXPECT_EQ(Shown(s, 1).startDate, "310189");
  EXPECT_EQ(Shown(s, 1).expiryDate, "310189");
  EXPECT_EQ(s.program.data.RegularCount, 1);
}

// Compared by their digits alone, year 00 would come before year 99 and the expiry would be
// refused.
TEST(RegularTransactionsScreen, ExpiryComparesThroughTheDateWindow) {
  Session s;
  OpenHomeWithAccounts(s);
  TypeFields(s, {"311299", "010100", "RENT", "M", "", "HO", "Rent", "5"});
  EXPECT_FALSE(s.Run(RegularTransactionsScreen));
  EXPECT_EQ(s.program.data.RegularCount, 1) << "01/01/00 is in 2000, after 31/12/99";
  EXPECT_EQ(Shown(s, 1).expiryDate, "010100");
}

// F1 amends the row under the cursor. Giving the credit into SV the type TRAN and a from account
// makes it a debit, and the old 100 must not carry over into the new cell. The first round stops
// at the amount field, the second fills it in.
TEST(RegularTransactionsScreen, ACreditTurnedDebitBlanksTheCreditCellAndStartsAtZero) {
  for (bool typeAmount : {false, true}) {
    Session s;
    OpenHomeWithAccounts(s);
    AddRegular(s, Regular("010189", "311289", "PAY", "M", "", "SV", "Salary", 100));
    s.Press(K::F1);
    TypeFields(s, {"", "", "TRAN", "", "", "HO", "", ""});
    if (typeAmount) TypeFields(s, {"25"});
    EXPECT_FALSE(s.Run(RegularTransactionsScreen));
    EXPECT_EQ(s.Text(70, 10, 10), std::string(10, ' '));
    if (!typeAmount) {
      // The zero, six placeholders and ".00" make up the ten characters of the cell while it is
      // being edited.
      EXPECT_EQ(s.Text(59, 10, 10), "0" + std::string(6, kPlaceholder) + ".00");
      // No amount was confirmed in this round, so there is no stored change to look at.
      continue;
    }
    EXPECT_EQ(s.Text(59, 10, 10), "     25.00");
    EXPECT_EQ(Shown(s, 1).amount, -25);
    EXPECT_EQ(Shown(s, 1).fromAccount, "HO");
    EXPECT_EQ(Shown(s, 1).toAccount, "SV");
    EXPECT_EQ(SeenCursor(s).row, 10) << "F1 leaves the cursor where it was";
  }
}

// A transfer amended into a payment from HO, or a credit into SV given a from account, no
// longer names a destination: it is a debit from HO, as a new definition would be.
TEST(RegularTransactionsScreen, AFromAccountWithoutTranLeavesNoDestination) {
  // The first case changes the type and keeps HO; the second keeps PAY and adds HO. In both the to
  // code is not asked, so the old SV has to be cleared without the user's help.
  struct Case {
    RegularTransaction before;
    std::vector<std::string> fields;  // from the type to the from code
  };
  const Case cases[] = {
      {Regular("010189", "311289", "TRAN", "M", "HO", "SV", "Move", -50), {"RENT", "", "", ""}},
      {Regular("010189", "311289", "PAY", "M", "", "SV", "Salary", 100), {"", "", "", "HO"}},
  };
  for (const Case& c : cases) {
    Session s;
    OpenHomeWithAccounts(s);
    AddRegular(s, c.before);
    s.Press(K::F1);
    // Keeps both dates, to reach the type.
    TypeFields(s, {"", ""});
    TypeFields(s, c.fields);
    TypeFields(s, {"", "40"});
    EXPECT_FALSE(s.Run(RegularTransactionsScreen));
    EXPECT_EQ(Shown(s, 1).fromAccount, "HO") << c.before.description;
    EXPECT_EQ(Shown(s, 1).toAccount, "") << c.before.description;
    EXPECT_EQ(Shown(s, 1).amount, -40) << c.before.description;
    // The to cell must be blanked as well as the stored code.
    EXPECT_EQ(s.Text(36, 10, 2), "  ") << c.before.description;
    EXPECT_EQ(s.Text(59, 10, 10), "     40.00") << c.before.description;
  }
}

// Fields confirmed before Esc and the one still being typed are dropped together, from the
// definition and from the screen.
TEST(RegularTransactionsScreen, EscAbandonsTheRowUnchanged) {
  Session s;
  OpenHomeWithAccounts(s);
  AddRegular(s, Regular("010189", "311289", "RENT", "M", "HO", "", "Rent", -450));
  EXPECT_FALSE(s.Run(RegularTransactionsScreen));
  // The first run draws the row untouched, as the picture to compare with; the second run starts
  // the screen afresh.
  std::string before = s.Row(10);
  s.Press(K::F1);
  s.Type("15").Press(K::Enter);  // the start date becomes 15/01/89 on screen only
  s.Press(K::Enter).Type("FOOD").Press(K::Esc);
  EXPECT_FALSE(s.Run(RegularTransactionsScreen));
  const RegularTransaction& r = Shown(s, 1);
  EXPECT_EQ(r.startDate, "010189");
  EXPECT_EQ(r.typeCode, "RENT");
  EXPECT_EQ(s.Row(10), before);
  EXPECT_EQ(s.Text(22, 10, 4), "RENT");
  EXPECT_EQ(s.Text(2, 10, 8), "01/01/89");
  EXPECT_EQ(SeenCursor(s).row, 10);
  EXPECT_EQ(s.program.data.RegularCount, 1);
}

// With 20 definitions there are 21 places counting the empty row, so the last window starts at 21
// - 13 + 1 = 9. That is why PgDn from D01 stops at D09 and not D14, and why End shows D09 at the
// top. Thirteen Downs reach place 14, one more than fits, so the top becomes D02. After PgUp from
// the end the cursor keeps its row, 22, which now holds D13.
TEST(RegularTransactionsScreen, MovesAndPages) {
  struct Case {
    const char* name;
    int count;
    std::vector<Key> keys;
    const char* description;  // under the cursor
    int row;
    const char* top;
  } cases[] = {
      {"Enter moves nothing", 5, {K::Enter, K::Enter}, "D01", 10, "D01"},
      {"Down to the empty row", 5, std::vector<Key>(6, K::Down), "", 15, "D01"},
      {"Down scrolls", 20, std::vector<Key>(13, K::Down), "D14", 22, "D02"},
      {"Up scrolls back",
       20,
       {K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down, K::Down,
        K::Down, K::Down, K::Down, K::Down, K::Down, K::Up,   K::Up,   K::Up,   K::Up,
        K::Up,   K::Up,   K::Up,   K::Up,   K::Up,   K::Up,   K::Up,   K::Up,   K::Up},
       "D02",
       10,
       "D02"},
      {"PgDn near the end", 20, {K::PgDn}, "D09", 10, "D09"},
      {"End", 20, {K::End}, "", 22, "D09"},
      {"End, PgUp", 20, {K::End, K::PgUp}, "D13", 22, "D01"},
      {"End, Home", 20, {K::End, K::Home}, "D01", 10, "D01"},
  };
  for (const auto& c : cases) {
    Session s;
    OpenHomeWithAccounts(s);
    AddNumberedRegulars(s, c.count);
    for (Key key : c.keys) s.Press(key);
    EXPECT_FALSE(s.Run(RegularTransactionsScreen)) << c.name;
    CursorSeen seen = SeenCursor(s);
    EXPECT_EQ(seen.description, c.description) << c.name;
    EXPECT_EQ(seen.row, c.row) << c.name;
    EXPECT_EQ(seen.top, c.top) << c.name;
  }
}

// From row 12 of a list longer than the window, a letter taken for a paging key would move the
// cursor or the top, and one taken for F10 would leave its question on the status line.
TEST(RegularTransactionsScreen, AccentedLettersNeitherDeleteNorPage) {
  Session s;
  OpenHomeWithAccounts(s);
  AddNumberedRegulars(s, 20);
  s.Press(K::Down, 2).Type(kLettersLikeKeys);
  EXPECT_FALSE(s.Run(RegularTransactionsScreen));
  CursorSeen seen = SeenCursor(s);
  EXPECT_EQ(s.program.data.RegularCount, 20);
  EXPECT_EQ(seen.row, 12);
  EXPECT_EQ(seen.top, "D01");
  EXPECT_EQ(s.console().ReadStatusLine(), kInstructions);
}

// Thirteen Downs put the cursor on D14 at row 22 with D02 at the top. After the deletion it goes
// to the definition before, D13, and stays on row 22, so the top steps back to D01.
TEST(RegularTransactionsScreen, DeletingAtPositionFourteenWithTopTwoMovesTheWindowBack) {
  Session s;
  OpenHomeWithAccounts(s);
  AddNumberedRegulars(s, 20);
  {
    // A second session plays the same keys without the answer, to catch the question and the
    // blinking row before they go.
    Session asked;
    OpenHomeWithAccounts(asked);
    AddNumberedRegulars(asked, 20);
    asked.Press(K::Down, 13).Press(K::F10);
    EXPECT_FALSE(asked.Run(RegularTransactionsScreen));
    EXPECT_EQ(asked.console().ReadStatusLine(), "Please Confirm To Delete Entry (Y/N)?");
    EXPECT_TRUE(AttrBlinks(asked.AttrAt(39, 22)));
  }
  s.Press(K::Down, 13).Press({K::F10, Ch('y')});
  EXPECT_FALSE(s.Run(RegularTransactionsScreen));
  CursorSeen seen = SeenCursor(s);
  EXPECT_EQ(seen.top, "D01");
  EXPECT_EQ(seen.row, 22);
  EXPECT_EQ(seen.description, "D13");
  const DataSet& data = s.program.data;
  ASSERT_EQ(data.RegularCount, 19);
  // Slots do not move, only their places do: positions 14 to 19 now name slots 15 to 20, and the
  // freed slot 14 goes behind slot 21, which serves the empty row.
  for (int p = 1; p <= 19; ++p) EXPECT_EQ(data.RegularOrder[p], p < 14 ? p : p + 1) << p;
  EXPECT_EQ(data.RegularOrder[20], 21) << "the free places follow the definitions";
  EXPECT_EQ(data.RegularOrder[21], 14);
  EXPECT_TRUE(data.Regulars[14].startDate.empty());
  EXPECT_EQ(data.Regulars[14].amount, 0);
  EXPECT_EQ(s.console().ReadStatusLine(), kInstructions);
}

// Answering no must also stop the blinking. In the second session End leads to the empty row,
// where F10 asks nothing.
TEST(RegularTransactionsScreen, NoAnswersKeepTheDefinition) {
  Session s;
  OpenHomeWithAccounts(s);
  AddNumberedRegulars(s, 3);
  s.Press({K::Down, K::F10, Ch('n')});
  EXPECT_FALSE(s.Run(RegularTransactionsScreen));
  EXPECT_EQ(s.program.data.RegularCount, 3);
  EXPECT_FALSE(AttrBlinks(s.AttrAt(39, 11)));
  EXPECT_EQ(TrimText(s.Text(39, 11, 19)), "D02");
  Session t;
  OpenHomeWithAccounts(t);
  AddNumberedRegulars(t, 3);
  t.Press(K::End).Press(K::F10);  // the empty row cannot be deleted
  EXPECT_FALSE(t.Run(RegularTransactionsScreen));
  EXPECT_EQ(t.console().ReadStatusLine(), kInstructions);
}

TEST(RegularTransactionsScreen, TheEmptyRowStartsBlankWhateverItsFreePlaceHeld) {
  Session s;
  OpenHomeWithAccounts(s);
  AddNumberedRegulars(s, 2);
  // Lowering the count alone leaves the old definition in the slot that the empty row now uses.
  // The screen has to clear it, or the left-over values would show up as defaults for a new entry.
  --s.program.data.RegularCount;  // D02 left behind in a free place
  s.Press({K::Down, K::F10});
  EXPECT_FALSE(s.Run(RegularTransactionsScreen));
  EXPECT_EQ(s.console().ReadStatusLine(), kInstructions) << "nothing to delete";
  EXPECT_EQ(s.program.data.RegularCount, 1);
  EXPECT_TRUE(Shown(s, 2).startDate.empty());
}

// With 49 definitions End lands on the last empty row, and typing there adds the 50th. After that
// Down has nowhere to go, and the cursor stays on D50.
TEST(RegularTransactionsScreen, FiftyDefinitionsFillTheTable) {
  {
    Session s;
    OpenHomeWithAccounts(s);
    AddNumberedRegulars(s, 49);
    s.Press(K::End);
    TypeFields(s, {"010189", "311289", "RENT", "M", "", "HO", "D50", "1"});
    s.Press(K::Down);
    EXPECT_FALSE(s.Run(RegularTransactionsScreen));
    EXPECT_EQ(s.program.data.RegularCount, 50);
    CursorSeen seen = SeenCursor(s);
    EXPECT_EQ(seen.description, "D50") << "no row is offered after the 50th";
    EXPECT_EQ(seen.row, 22);
  }
  Session s;
  OpenHomeWithAccounts(s);
  AddNumberedRegulars(s, 50);
  s.Press({K::End, K::Down, K::F1});
  // Six empty entries keep the fields up to the from code, and the last one keeps the amount.
  TypeFields(s, {"", "", "", "", "", "", "Last", ""});
  EXPECT_FALSE(s.Run(RegularTransactionsScreen));
  EXPECT_EQ(s.program.data.RegularCount, 50) << "amending the 50th adds nothing";
  EXPECT_EQ(Shown(s, 50).description, "Last");
  EXPECT_EQ(SeenCursor(s).description, "Last");
}

// The dates are chosen so that sorting the text would fail: 31/12/89 has the highest day but comes
// first. By type, the two FOOD rows come out in date order although they were added the other way
// round. A sort puts the cursor back on row 10; cancelling leaves it on row 12.
TEST(RegularTransactionsScreen, F9SortsAndStartsAgainFromTheTop) {
  struct Case {
    const char* name;
    int count;
    std::vector<Key> keys;
    std::vector<std::string> starts;  // rows 10 on
    int cursorRow;
    std::string status;
  } cases[] = {
      {"by start date",
       3,
       {K::Down, K::Down, K::F9, Ch('1')},
       {"31/12/89", "01/01/90", "05/01/90"},
       10,
       kInstructions},
      {"by type",
       3,
       {K::Down, K::F9, Ch('2')},
       {"31/12/89", "05/01/90", "01/01/90"},
       10,
       kInstructions},
      {"cancelled",
       3,
       {K::Down, K::Down, K::F9, K::Esc},
       {"05/01/90", "31/12/89", "01/01/90"},
       12,
       kInstructions},
      {"the prompt",
       3,
       {K::F9},
       {"05/01/90", "31/12/89", "01/01/90"},
       0,
       "Sort By (1) Start Date, (2) Type, (3) Description Or [Esc] To Cancel"},
      {"one definition is not sorted", 1, {K::F9}, {"05/01/90"}, 10, kInstructions},
  };
  for (const auto& c : cases) {
    Session s;
    OpenHomeWithAccounts(s);
    AddRegular(s, Regular("050190", "311290", "FOOD", "M", "HO", "", "Bread", -1));
    // The single definition shows that F9 then asks nothing.
    if (c.count > 1) {
      AddRegular(s, Regular("311289", "311290", "FOOD", "M", "HO", "", "Milk", -2));
      AddRegular(s, Regular("010190", "311290", "RENT", "M", "HO", "", "Flat", -3));
    }
    for (Key key : c.keys) s.Press(key);
    EXPECT_FALSE(s.Run(RegularTransactionsScreen)) << c.name;
    for (std::size_t k = 0; k < c.starts.size(); ++k)
      EXPECT_EQ(s.Text(2, 10 + static_cast<int>(k), 8), c.starts[k]) << c.name << " row " << k;
    EXPECT_EQ(SeenCursor(s).row, c.cursorRow) << c.name;
    EXPECT_EQ(s.console().ReadStatusLine(), c.status) << c.name;
  }
}

// Deleting D02 and adding another leaves the list in slots 1, 3, 4 and 5. The file is written in
// display order, so after loading, place and slot agree again and the new definition is in slot 4.
TEST(RegularTransactionsScreen, TheFileKeepsTheDefinitionsInDisplayOrder) {
  Session s;
  OpenHomeWithAccounts(s);
  AddNumberedRegulars(s, 4);
  s.Press({K::Down, K::F10, Ch('Y'), K::End});
  TypeFields(s, {"020289", "311289", "PAY", "W", "*", "", "SV", "New", "7.5"});
  EXPECT_FALSE(s.Run(RegularTransactionsScreen));
  DataSet reopened;
  std::string text = AccountsFileText(s.program.data, "221226");
  ASSERT_EQ(LoadAccountsFile(text, reopened, LoadMode::Open), LoadStatus::Loaded);
  ASSERT_EQ(reopened.RegularCount, 4);
  const char* descriptions[] = {"", "D01", "D03", "D04", "New"};
  for (int p = 1; p <= 4; ++p) {
    EXPECT_EQ(reopened.RegularOrder[p], p);
    EXPECT_EQ(reopened.Regulars[p].description, descriptions[p]) << p;
  }
  const RegularTransaction& added = reopened.Regulars[4];
  EXPECT_EQ(added.startDate, "020289");
  EXPECT_EQ(added.frequency, "W");
  EXPECT_EQ(added.reconciledMark, "*");
  EXPECT_EQ(added.toAccount, "SV");
  EXPECT_EQ(added.amount, 7.5);
}

// The keys end with the list still open, so Run gives false and its title can be read on row 3.
TEST(RegularTransactionsScreen, TransactionsMenuReachesIt) {
  Session s;
  OpenHomeWithAccounts(s);
  s.Press(Ch('2'));
  EXPECT_FALSE(s.Run(TransactionsMenu));
  EXPECT_NE(s.Row(3).find("Coinwick Add/Amend Regular Transactions"), std::string::npos);
}

}  // namespace
}  // namespace cw::test
