// The built program in a real terminal (tmux, at 80x25 unless a test says otherwise).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

#include "e2e/e2e_steps.h"
#include "e2e/tmux_pane.h"
#include "text/charsets.h"

namespace cw::test {
namespace {

// Column c (from 1) of a captured line, as one UTF-8 character.
std::string GlyphAt(const std::string& line, int column) {
  // Frame characters take three bytes in UTF-8, so a byte offset drifts from the column. In
  // "║Type" column 2 starts at byte 3, and the walk therefore counts decoded characters rather
  // than bytes.
  int seen = 0;
  for (std::size_t i = 0; i < line.size();) {
    // The loop moves on by this length alone, so it has to be at least 1 even for a malformed
    // byte, or the loop would not end.
    auto length = static_cast<std::size_t>(DecodeUtf8At(line, i).length);
    if (++seen == column) return line.substr(i, length);
    i += length;
  }
  // A column past the end of the line gives an empty string, which equals no expected glyph: a
  // short line fails its comparison instead of throwing.
  return "";
}

// Captured lines are indexed from 0 and GlyphAt columns from 1, so signOn[8] is row 9 of the
// screen. The sign-on box checked here runs from row 9 to row 15 and from column 16 to column 62.
TEST(EndToEnd, StartsShowsTheMainMenuAndExits) {
  TmuxPane pane;
  ASSERT_TRUE(pane.WaitFor("Are You Using A Colour Monitor (Y/N)?"));
  pane.Literal("y");
  ASSERT_TRUE(pane.WaitFor("Coinwick"));
  auto signOn = pane.Lines();
  // Stops the test before signOn[14] is read from a capture that is too short.
  ASSERT_GE(signOn.size(), 15u);
  EXPECT_EQ(GlyphAt(signOn[8], 16), "╔");
  EXPECT_EQ(GlyphAt(signOn[8], 62), "╗");
  EXPECT_EQ(GlyphAt(signOn[14], 16), "╚");
  EXPECT_EQ(GlyphAt(signOn[11], 16), "║");
  pane.Keys("Space");
  ASSERT_TRUE(pane.WaitFor("Enter Date:"));
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));

  auto lines = pane.Lines();
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(GlyphAt(lines[0], 1), "┌");
  EXPECT_EQ(GlyphAt(lines[4], 80), "┘");
  // substr counts bytes, which equals columns while the text to the left is plain ASCII: offset 30
  // is column 31. A row with frame characters before the text needs GlyphAt or find instead.
  EXPECT_EQ(lines[7].substr(30, 13), "(1) Open File");
  EXPECT_EQ(lines[21].substr(30, 16), "(0) Exit Program");
  EXPECT_NE(lines[3].find("No File Open"), std::string::npos);
  EXPECT_NE(lines[24].find("Please Select Required Option"), std::string::npos);

  // After "y" the header band is bright white on red and the status line on blue.
  auto coloured = pane.LinesWithColours();
  // 41 and 44 are the terminal codes for a red and a blue background. The "m" that ends a colour
  // sequence is part of the search, so the background has to be the last value in its sequence.
  EXPECT_NE(coloured[0].find("41m"), std::string::npos) << coloured[0];
  EXPECT_NE(coloured[24].find("44m"), std::string::npos) << coloured[24];

  pane.Keys("0");
  EXPECT_TRUE(pane.WaitUntilEnded());
}

// One walk through the main menu's options 2, 5 and 7, each of which has to come back to the main
// menu before the next digit is typed.
TEST(EndToEnd, MenusArrowsChangeDateAndTheShell) {
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, kWorkingDate));
  pane.Literal("2");
  ASSERT_TRUE(pane.WaitFor("Coinwick Set Up Menu"));
  EXPECT_EQ(pane.Lines()[22].substr(24, 23), "(0) Return To Main Menu");
  // The arrows move the highlight about before the digit is typed; 0 must still choose the way
  // out, wherever they have left it.
  pane.Keys("Down");
  pane.Keys("Down");
  pane.Keys("Up");
  pane.Literal("0");
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));

  pane.Literal("5");
  ASSERT_TRUE(pane.WaitFor("Coinwick Change Date"));
  pane.Literal("010280");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
  // The row begins with a frame character of three bytes, so byte 3 is column 2, where the date
  // starts. The typed 010280 comes back as 01/02/80.
  EXPECT_EQ(pane.Lines()[1].substr(3, 8), "01/02/80");

  pane.Literal("7");
  ASSERT_TRUE(pane.WaitFor("Type Exit To Return To Coinwick"));
  pane.Literal("exit");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
  // The shell has written over the screen by now, so an option line is looked for as well as the
  // title, to show that the menu's body was drawn again.
  EXPECT_NE(pane.Lines()[7].find("(1) Open File"), std::string::npos);
  pane.Literal("0");
  EXPECT_TRUE(pane.WaitUntilEnded());
}

// Over the offered date, each typed form of the first of April 26 gives that date.
TEST(EndToEnd, AStartUpDateTypedWithSlashesIsTheDateMeant) {
  // Each form gets a pane of its own, because the date is asked for while the program starts. The
  // short forms show that a day or month of one digit is read up to its slash and not by position.
  for (const char* typed : {"01/04/26", "1/4/26", "01/4/26"}) {
    TmuxPane pane;
    ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, typed));
    EXPECT_EQ(pane.Lines()[1].substr(3, 8), "01/04/26") << typed;
    pane.Literal("0");
    EXPECT_TRUE(pane.WaitUntilEnded());
  }
}

// Leaves the program on the main menu with the new data set open. Creating one ends on the Set Up
// Menu, hence the 0. A failed ASSERT in here returns from this helper alone; a caller that must
// stop too has to wrap the call in ASSERT_NO_FATAL_FAILURE.
void CreateDataSetInPane(TmuxPane& pane, const char* name) {
  ASSERT_NO_FATAL_FAILURE(ConfirmNewDataSet(pane, name));
  ASSERT_TRUE(pane.WaitFor("File Created... Press The Space Bar To Continue"));
  pane.Keys("Space");
  ASSERT_TRUE(pane.WaitFor("Coinwick Set Up Menu"));
  pane.Literal("0");
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
}

// A hang-up or a termination, or any other signal that would end the program, saves the
// open data set as Close File does; an interrupt does not end the program.
TEST(EndToEnd, TerminationAndHangUpSaveTheOpenDataSet) {
  // The default action of all four signals is to end the process at once, with nothing saved, so
  // the accounts file can come back only if the program handles the signal itself.
  for (const char* signal : {"TERM", "HUP", "USR1", "ALRM"}) {
    TmuxPane pane;
    ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, kWorkingDate));
    CreateDataSetInPane(pane, "HOME");
    EXPECT_NE(pane.Lines()[3].find("HOME"), std::string::npos) << signal;
    std::filesystem::path accounts = pane.dir() / "HOME.CW";
    ASSERT_TRUE(std::filesystem::remove(accounts));  // only the save can bring it back
    int pid = pane.ProgramPid();
    // kill takes a pid of 0 as the sender's own process group and a negative one as another group,
    // so a failed lookup must not reach the commands below.
    ASSERT_GT(pid, 0);
    ASSERT_EQ(std::system(("kill -INT " + std::to_string(pid)).c_str()), 0);
    // Going into Change Date and back shows that the program still answers keys after the
    // interrupt, which a check that the process exists would not.
    pane.Literal("5");
    ASSERT_TRUE(pane.WaitFor("Coinwick Change Date")) << "SIGINT ended the program";
    pane.Keys("Enter");
    ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
    // Neither the interrupt nor the change of date has written the file, so finding it further
    // down can be put down to the second signal.
    EXPECT_FALSE(std::filesystem::exists(accounts));

    ASSERT_EQ(std::system(("kill -" + std::string(signal) + " " + std::to_string(pid)).c_str()),
              0);
    EXPECT_TRUE(pane.WaitUntilEnded()) << signal;
    ASSERT_TRUE(std::filesystem::exists(accounts)) << signal;
    std::string bytes = FileBytes(accounts);
    // The seven bytes are an empty line and then a 1 with a blank on either side, both lines ended
    // by CR LF. They show that the file has content and was not merely created.
    EXPECT_EQ(bytes.substr(0, 7), "\r\n 1 \r\n") << signal;
    EXPECT_FALSE(std::filesystem::exists(pane.dir() / "HOME.CW.new")) << signal;
  }
}

// The signal arrives while the program is waiting on the shell it started, not on a key, so this
// takes a different path from the test above.
TEST(EndToEnd, TerminationDuringTheCommandShellEndsItAndSaves) {
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, kWorkingDate));
  CreateDataSetInPane(pane, "HOME");
  std::filesystem::path accounts = pane.dir() / "HOME.CW";
  ASSERT_TRUE(std::filesystem::remove(accounts));
  int pid = pane.ProgramPid();
  pane.Literal("7");
  ASSERT_TRUE(pane.WaitFor("Type Exit To Return To Coinwick"));
  // The signal goes to the program's pid and not to the shell, so the program has to end the wait
  // itself before it can save.
  ASSERT_EQ(std::system(("kill -TERM " + std::to_string(pid)).c_str()), 0);
  EXPECT_TRUE(pane.WaitUntilEnded());
  EXPECT_TRUE(std::filesystem::exists(accounts));
}

// Starts and ends on the Set Up Menu, so calls can follow one another. Escape after the third
// field leaves the rest of the form as it stands and brings up the question that saves the
// account.
void AddAccountInPane(TmuxPane& pane, const char* number, const char* name, const char* code) {
  pane.Literal("2");
  ASSERT_TRUE(pane.WaitFor("Coinwick Add Account"));
  for (const char* value : {number, name, code}) {
    pane.Literal(value);
    pane.Keys("Enter");
  }
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Please Confirm To Save Account Details (Y/N)?"));
  pane.Literal("y");
  ASSERT_TRUE(pane.WaitFor("Coinwick Set Up Menu"));
}

// A transfer typed on the manual transactions screen, sorted and deleted with F9 and F10.
TEST(EndToEnd, ManualTransactionsWithATransfer) {
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, kWorkingDate));
  CreateDataSetInPane(pane, "HOME");
  pane.Literal("2");
  ASSERT_TRUE(pane.WaitFor("Coinwick Set Up Menu"));
  AddAccountInPane(pane, "111", "Bank", "BK");
  AddAccountInPane(pane, "222", "Savings", "SV");
  // Two choices typed in one go: 0 leaves the Set Up Menu and 3 opens the Transactions Menu from
  // the main menu. The second key waits in the terminal's input until the program reads it.
  pane.Literal("03");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  pane.Literal("1");
  ASSERT_TRUE(pane.WaitFor("Coinwick Add/Amend Transaction Types"));
  // The first Enter ends the code and the second leaves the description empty, which puts the
  // cursor on the next row for the next code.
  for (const char* code : {"FOOD", "TRAN"}) {
    pane.Literal(code);
    pane.Keys("Enter");
    pane.Keys("Enter");
  }
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  pane.Literal("3");
  ASSERT_TRUE(pane.WaitFor("Press Enter To Select Account Or Esc To Cancel"));
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("[PgDn] Move Down Page"));
  pane.Literal("150126");
  pane.Keys("Enter");
  // The type is typed in lower case and still matches TRAN. A transfer takes no description: the
  // amount follows the star directly, and the program supplies "Transfer To Account SV" once the
  // destination is chosen.
  pane.Literal("tran");
  pane.Keys("Enter");
  pane.Literal("*");
  pane.Keys("Enter");
  pane.Literal("40");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Press Enter To Select Destination Account"));
  pane.Keys("Down");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Transfer To Account SV"));
  EXPECT_NE(pane.Lines()[9].find("-40.00"), std::string::npos) << pane.Lines()[9];
  for (const char* value : {"010126", "FOOD", "", "Shop", "5"}) {
    pane.Literal(value);
    pane.Keys("Enter");
  }
  ASSERT_TRUE(pane.WaitFor("Shop"));
  pane.Keys("F9");
  ASSERT_TRUE(pane.WaitFor("Sort By (1) Date"));
  pane.Literal("1");
  ASSERT_TRUE(pane.WaitFor("[PgDn] Move Down Page"));
  // Shop was typed second but is dated 01/01/26, before the transfer of 15/01/26, so sorting by
  // date has to bring it to the first row.
  EXPECT_NE(pane.Lines()[9].find("Shop"), std::string::npos) << pane.Lines()[9];
  pane.Keys("F10");
  ASSERT_TRUE(pane.WaitFor("Please Confirm To Delete Entry (Y/N)?"));
  // The answer is n, so this covers the question and the way back to the list, not a removal.
  pane.Literal("n");
  ASSERT_TRUE(pane.WaitFor("[PgDn] Move Down Page"));
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  pane.Literal("3");
  ASSERT_TRUE(pane.WaitFor("Press Enter To Select Account Or Esc To Cancel"));
  pane.Keys("Down");
  pane.Keys("Enter");
  // Nothing was typed into SV. This row is the other half of the transfer, written there when the
  // entry was made in BK.
  ASSERT_TRUE(pane.WaitFor("Transfer From Account BK"));
}

// Gives the last two digits, padded with a zero: 7 becomes "07" and 126 becomes "26". The number
// must not be negative, or the characters would fall below '0'.
std::string Two(int n) { return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10); }
// The date as the program's fields take it, DDMMYY without slashes: Dmy(1, 4, 26) is "010426". The
// year is reduced modulo 100, so a caller can go back a year by adding 99.
std::string Dmy(int day, int month, int twoDigitYear) {
  return Two(day) + Two(month) + Two(twoDigitYear % 100);
}

void TypeAndEnter(TmuxPane& pane, const std::vector<std::string>& fields) {
  for (const auto& field : fields) {
    // An empty field sends Enter alone, which leaves whatever the program already shows in that
    // field.
    if (!field.empty()) pane.Literal(field);
    pane.Keys("Enter");
  }
}

// A new user's standing order: an account, a type, the definition on the regular
// transactions screen, then a back-dating to the day before the year and Close File.
TEST(EndToEnd, AStandingOrderIsDefinedAndBackDatedIntoTheLedger) {
  // The number of entries expected at the end follows from the fixed working date, not from the
  // day the test is run.
  int month = kWorkingMonth, year = kWorkingYear;
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, kWorkingDate));
  CreateDataSetInPane(pane, "HOME");  // the year starts in January of the working year
  pane.Literal("2");
  ASSERT_TRUE(pane.WaitFor("Coinwick Set Up Menu"));
  AddAccountInPane(pane, "1", "Bank", "HO");
  pane.Literal("0");
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
  pane.Literal("3");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  pane.Literal("1");
  ASSERT_TRUE(pane.WaitFor("Coinwick Add/Amend Transaction Types"));
  TypeAndEnter(pane, {"RENT", "Rent"});
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));

  pane.Literal("2");
  ASSERT_TRUE(pane.WaitFor("Coinwick Add/Amend Regular Transactions"));
  auto frame = pane.Lines();
  EXPECT_EQ(frame[7],
            "║Start Date║Exp Date║Type║F║*║From║To║Description        ║Debit     "
            "║Credit    ║");
  // Eight values for a row with more columns: RENT is not a transfer, so To is passed over and the
  // description follows From. The last value is the debit, and the credit is left alone. The
  // lower-case codes are expected back in upper case.
  TypeAndEnter(pane, {Dmy(1, 1, year), Dmy(31, 12, year), "rent", "m", "", "ho", "Rent", "12"});
  ASSERT_TRUE(pane.WaitFor("     12.00"));
  std::string row = pane.Lines()[9];
  EXPECT_NE(row.find("01/01/" + Two(year)), std::string::npos) << row;
  EXPECT_NE(row.find("RENT║M║ ║HO"), std::string::npos) << row;
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  pane.Literal("0");
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));

  pane.Literal("2");
  ASSERT_TRUE(pane.WaitFor("Coinwick Set Up Menu"));
  pane.Literal("7");
  ASSERT_TRUE(pane.WaitFor("Enter Date To Back Date To:"));
  // Adding 99 is taking off 1 modulo 100, without going negative in a year 00: for a year of 26,
  // 125 becomes 25 and the date typed is 311225.
  TypeAndEnter(pane, {Dmy(31, 12, year + 99)});
  ASSERT_TRUE(pane.WaitFor("Please Confirm To Back Date (Y/N)?"));
  pane.Literal("y");
  ASSERT_TRUE(pane.WaitFor("Coinwick Set Up Menu"));
  pane.Literal("0");
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
  pane.Literal("0");
  ASSERT_TRUE(pane.WaitUntilEnded());

  // One entry on the 1st of every month of the year so far, in account 1's first slots.
  std::string ledger = FileBytes(pane.dir() / "HOME.TRN");
  // 230000 bytes are 5000 records of 46, the full size of the ledger however few entries are in
  // use.
  ASSERT_EQ(ledger.size(), 230000u);
  // Goes one slot past the last entry expected. With a working month of 3, slots 1 to 3 hold the
  // first of January, February and March, and slot 4 must be blank: the order runs on to December,
  // but nothing is posted before it falls due.
  for (int k = 1; k <= month + 1; ++k) {
    std::string record = ledger.substr((k - 1) * 46, 46);
    if (k > month) {
      EXPECT_EQ(record.substr(0, 38), std::string(38, ' ')) << "slot " << k;
      continue;
    }
    // The 38 characters are a date of 6, a type of 4, a star or blank, and a description of 27:
    // here "Rent" and 23 blanks.
    EXPECT_EQ(record.substr(0, 38), Dmy(1, k, year) + "RENT " + "Rent" + std::string(23, ' '))
        << "slot " << k;
    double amount = 0;
    // The last 8 bytes of a record are the amount as a raw double. memcpy is used because that
    // position in the string need not be aligned for one. The 12 typed as a debit is stored as
    // -12, a whole number that a double holds exactly, so it can be compared for equality.
    std::memcpy(&amount, record.data() + 38, sizeof amount);  // the test host is little-endian
    EXPECT_EQ(amount, -12) << "slot " << k;
  }
}

// The manual transactions report on the screen: the form, the listing, the pause after the
// first account, and Esc there ending the report before the second.
TEST(EndToEnd, AManualTransactionsReportOnTheScreenPausesAndEscEndsIt) {
  int year = kWorkingYear;
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, kWorkingDate));
  CreateDataSetInPane(pane, "HOME");
  pane.Literal("2");
  ASSERT_TRUE(pane.WaitFor("Coinwick Set Up Menu"));
  AddAccountInPane(pane, "111", "Bank", "BK");
  AddAccountInPane(pane, "222", "Savings", "SV");
  pane.Literal("03");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  pane.Literal("1");
  ASSERT_TRUE(pane.WaitFor("Coinwick Add/Amend Transaction Types"));
  TypeAndEnter(pane, {"FOOD", "Food"});
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  pane.Literal("3");
  ASSERT_TRUE(pane.WaitFor("Press Enter To Select Account Or Esc To Cancel"));
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("[PgDn] Move Down Page"));
  TypeAndEnter(pane, {Dmy(2, 1, year), "FOOD", "*", "Market", "12.5"});
  TypeAndEnter(pane, {Dmy(3, 1, year), "FOOD", "", "Baker", "3"});
  ASSERT_TRUE(pane.WaitFor("Baker"));
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  pane.Literal("0");
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));

  pane.Literal("4");
  ASSERT_TRUE(pane.WaitFor("Coinwick Reports Menu"));
  pane.Literal("5");
  ASSERT_TRUE(pane.WaitFor("Press Enter To Select For Report Or Esc To Cancel"));
  // Two Downs go past the two accounts to the choice that takes them all; Enter any earlier would
  // pick a single account.
  pane.Keys("Down");
  pane.Keys("Down");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Press [Esc] To Finish"));
  // The form already offers the first day of the data set's year, so Escape can accept it without
  // a date being typed.
  EXPECT_NE(pane.Lines()[8].find(": 01/01/" + Two(year)), std::string::npos) << pane.Lines()[8];
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Send To Printer Or Screen (P/S)?"));
  pane.Literal("s");
  ASSERT_TRUE(pane.WaitFor("Press Space Bar To Continue Or [Esc] To Abort"));
  auto lines = pane.Lines();
  EXPECT_EQ(lines[5], " Bank A/No: 111");
  EXPECT_NE(lines[9].find("Balance Brought Forward"), std::string::npos) << lines[9];
  EXPECT_NE(lines[10].find("Market"), std::string::npos) << lines[10];
  // The debit and then the running balance: nothing brought forward, less 12.50, is -12.50.
  EXPECT_NE(lines[10].find("12.50                 -12.50"), std::string::npos) << lines[10];
  EXPECT_NE(lines[11].find("Baker"), std::string::npos) << lines[11];
  // The totals of the debits and the credits: 12.50 and 3.00 make 15.50, against no credits.
  EXPECT_NE(lines[13].find("       15.50        0.00"), std::string::npos) << lines[13];
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Coinwick Reports Menu"));
  // Bank's heading stood on this line, and the heading for Savings would have taken its place had
  // the report gone on.
  EXPECT_EQ(pane.Lines()[5].find("Savings A/No"), std::string::npos);
}

// A budget line typed on the budget screen, the totals window, and the line in the
// accounts file after Close File.
TEST(EndToEnd, ABudgetLineIsTypedTotalledAndSaved) {
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, kWorkingDate));
  CreateDataSetInPane(pane, "HOME");  // the year starts in January
  pane.Literal("2");
  ASSERT_TRUE(pane.WaitFor("Coinwick Set Up Menu"));
  AddAccountInPane(pane, "111", "Bank", "BK");
  pane.Literal("03");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  pane.Literal("1");
  ASSERT_TRUE(pane.WaitFor("Coinwick Add/Amend Transaction Types"));
  TypeAndEnter(pane, {"FOOD", "Food"});
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));

  pane.Literal("4");
  ASSERT_TRUE(pane.WaitFor("Coinwick Add/Amend Budget"));
  EXPECT_NE(pane.Lines()[7].find("║Type║Acc║ Jan║ Feb║"), std::string::npos) << pane.Lines()[7];
  // The type is entered on its own, because the program answers it with the account codes to
  // choose from, and that list is checked before the account is typed.
  pane.Literal("food");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("(**), (BK)"));
  // Eleven months of 25 and a December of 40 make 275 + 40 = 315. The different last figure would
  // show up a month that had slipped out of its place.
  TypeAndEnter(pane, {"bk", "25", "25", "25", "25", "25", "25", "25", "25", "25", "25", "25",
                      "40"});
  ASSERT_TRUE(pane.WaitFor("   315"));
  EXPECT_NE(pane.Lines()[9].find("FOOD║BK ║  25║"), std::string::npos) << pane.Lines()[9];
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Budget Totals"));
  // There is one budget line, so the yearly total equals that line's own total.
  EXPECT_NE(pane.Lines()[17].find("Yearly Total: £     315"), std::string::npos)
      << pane.Lines()[17];
  EXPECT_NE(pane.Lines()[15].find("December   £     40"), std::string::npos) << pane.Lines()[15];
  pane.Keys("Escape");
  pane.Keys("Space");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  ASSERT_NO_FATAL_FAILURE(CloseFromSubMenu(pane));

  // Close File has written the accounts file by now while the program is still running, so the
  // contents do not depend on the exit below.
  std::string file = FileBytes(pane.dir() / "HOME.CW");
  // The budget is the last thing in the file, so the tail is enough to compare. Numbers are
  // written with a blank on either side and codes without, each on a line ended by CR LF.
  std::string budget = " 1 \r\nFOOD\r\nBK\r\n";
  for (int k = 1; k <= 11; ++k) budget += " 25 \r\n";
  budget += " 40 \r\n";
  // The sizes are unsigned: with a shorter file the subtraction below would wrap round and substr
  // would throw.
  ASSERT_GE(file.size(), budget.size());
  EXPECT_EQ(file.substr(file.size() - budget.size()), budget);
  pane.Literal("0");
  EXPECT_TRUE(pane.WaitUntilEnded());
}

// Started in a deep folder, the file prompt's path line keeps the folder's name and "*.CW".
TEST(EndToEnd, TheFilePromptShowsTheEndOfALongPath) {
  const std::string deep = std::string(70, 'a') + "/DEEP";
  // sh takes the word after its script as $0, which here is the program. exec puts the program in
  // the shell's place, so it runs directly in the pane with the deep folder as its current one.
  TmuxPane pane(80, 25, "", "sh -c 'mkdir -p " + deep + " && cd " + deep + " && exec \"$0\"'");
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, kWorkingDate));
  pane.Literal("1");
  ASSERT_TRUE(pane.WaitFor("Enter Filename:"));
  std::string row = pane.Lines()[5];
  EXPECT_TRUE(row.starts_with("Path=...")) << row;
  EXPECT_TRUE(row.ends_with("aaaaaa/DEEP/*.CW")) << row;
  EXPECT_EQ(row.size(), 79u) << row;  // the line ends in column 79, as the header's does
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
}

// At 23 rows the window is one short of the 24 asked for. Enlarging it must bring up the first
// question in the same run, without a restart.
TEST(EndToEnd, ASmallWindowSaysWhatItNeedsAndCarriesOnWhenEnlarged) {
  TmuxPane pane(80, 23);
  ASSERT_TRUE(pane.WaitFor("80 columns by 24 rows"));
  pane.Resize(80, 25);
  ASSERT_TRUE(pane.WaitFor("Are You Using A Colour Monitor (Y/N)?"));
  pane.Literal("n");
  ASSERT_TRUE(pane.WaitFor("Press The Space Bar To Continue..."));
}

TEST(EndToEnd, WithoutATerminalItSaysSoAndFails) {
  // Run outside a pane, which would supply a terminal: input and output both go to /dev/null. The
  // quotes keep a path with blanks in one piece. The message is thrown away too, so the exit
  // status is all that is checked.
  std::string command = std::string("'") + COINWICK_BINARY + "' </dev/null >/dev/null 2>&1";
  int status = std::system(command.c_str());
  EXPECT_NE(status, 0);
}

// From the main menu with a data set open.
void OpenTypesListInPane(TmuxPane& pane) {
  pane.Literal("3");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  pane.Literal("1");
  ASSERT_TRUE(pane.WaitFor("Coinwick Add/Amend Transaction Types"));
}

// The program has to give up before it draws anything, with the reason on standard error and a
// status of 1.
TEST(EndToEnd, ATerminalThatCannotPlaceTheCursorIsRefusedInOneLine) {
  struct Case {
    const char* environment;
    const char* says;
  } cases[] = {
      {"TERM=dumb", "coinwick: TERM=dumb cannot place the cursor; set TERM to "},
      {"TERM=", "coinwick: TERM is not set; set TERM to "},
      {"TERM=no-such-terminal",
       "coinwick: TERM=no-such-terminal is not a terminal type this system knows; set TERM to "},
  };
  for (const Case& c : cases) {
    TmuxPane pane(80, 25, c.environment);
    // Waits for the end first, as the message and the exit status are complete only then.
    ASSERT_TRUE(pane.WaitUntilEnded()) << c.environment;
    std::string said = pane.Stderr();
    // rfind from position 0 can match nowhere but at the start, so this asks whether the message
    // begins with the text. The terminal types it goes on to suggest are left open.
    EXPECT_EQ(said.rfind(c.says, 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(pane.ExitStatus(), 1) << c.environment;
  }
}

// One row short, the header's upper frame line goes and everything else moves up a row.
TEST(EndToEnd, At80By24TheScreenLeavesOutOnlyItsTopFrameLine) {
  TmuxPane pane(80, 24);
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, kWorkingDate));
  auto lines = pane.Lines();
  ASSERT_EQ(lines.size(), 24u);
  EXPECT_EQ(GlyphAt(lines[0], 1), "│");
  EXPECT_EQ(GlyphAt(lines[0], 4), "/");  // the date, DD/MM/YY at column 2
  EXPECT_NE(lines[2].find("No File Open"), std::string::npos);
  EXPECT_NE(lines[23].find("Please Select Required Option"), std::string::npos);

  CreateDataSetInPane(pane, "HOME");
  OpenTypesListInPane(pane);
  for (const char* code : {"FOOD", "RENT"}) {
    pane.Literal(code);
    pane.Keys("Enter");
    pane.Keys("Enter");
  }
  pane.Keys("Up");
  ASSERT_TRUE(pane.WaitFor("RENT"));
  lines = pane.Lines();
  EXPECT_NE(lines[8].find("FOOD"), std::string::npos) << lines[8];  // list row 10
  EXPECT_NE(lines[9].find("RENT"), std::string::npos) << lines[9];
  EXPECT_NE(lines[23].find("[PgDn] Move Down Page"), std::string::npos) << lines[23];
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
}

// "â" and "é" once arrived as F10 (delete) and F2; now they are letters, shown and saved
// (the code upper-cased: "é" has "É", "â" has no partner).
TEST(EndToEnd, AccentedLettersOnTheTypesListAreTypedShownAndSaved) {
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, kWorkingDate));
  CreateDataSetInPane(pane, "HOME");
  OpenTypesListInPane(pane);
  pane.Literal("âé");
  pane.Keys("Enter");
  pane.Literal("Café crème");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Café crème"));
  std::string row = pane.Lines()[9];
  EXPECT_NE(row.find("âÉ"), std::string::npos) << row;
  // The question before a delete appears on the status line, so its absence shows that "â" was
  // taken as a letter and not as F10.
  EXPECT_EQ(pane.Lines()[24].find("Delete"), std::string::npos);
  pane.Keys("Escape");
  ASSERT_TRUE(pane.WaitFor("Coinwick Transactions Menu"));
  ASSERT_NO_FATAL_FAILURE(CloseFromSubMenu(pane));
  std::string saved = FileBytes(pane.dir() / "HOME.CW");
  // The file holds one byte per character in the DOS code page, not UTF-8: 83 is "â", 90 is "É",
  // 82 is "é" and 8A is "è". The capital É shows that the code was upper-cased, while the
  // description keeps its small letters.
  EXPECT_NE(saved.find("\x83\x90"), std::string::npos);
  EXPECT_NE(saved.find("Caf\x82 cr\x8Ame"), std::string::npos);
  pane.Literal("0");
  EXPECT_TRUE(pane.WaitUntilEnded());
  EXPECT_EQ(pane.ExitStatus(), 0);
}

// A termination is said on standard error, with a status of its own.
TEST(EndToEnd, ATerminationIsSaidOnStandardErrorWithItsOwnStatus) {
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, kWorkingDate));
  CreateDataSetInPane(pane, "HOME");
  int pid = pane.ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(std::system(("kill -TERM " + std::to_string(pid)).c_str()), 0);
  ASSERT_TRUE(pane.WaitUntilEnded());
  std::string said = pane.Stderr();
  // The message is checked in two pieces, its beginning here and its end below, which leaves open
  // whatever stands between "data set " and the name.
  EXPECT_EQ(said.rfind("coinwick: ended by a termination signal; data set ", 0), 0u) << said;
  EXPECT_NE(said.find("HOME saved\n"), std::string::npos) << said;
  // 143 is 128 + 15, the shell's usual way of reporting SIGTERM, and differs from the 0 of an
  // ordinary exit.
  EXPECT_EQ(pane.ExitStatus(), 143);
}

// Started with standard error closed, the program keeps descriptor 2 off its data files:
// whatever is written there must never land in one of them.
TEST(EndToEnd, AClosedStandardErrorIsNeverADataFile) {
  // 2>&- closes descriptor 2 before the program starts. A newly opened file gets the lowest free
  // number, so unless 2 is filled first, a data file could be given it and receive the error
  // messages.
  TmuxPane pane(80, 25, "", "sh -c 'exec \"$0\" 2>&-'");
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, kWorkingDate));
  CreateDataSetInPane(pane, "HOME");
  int pid = pane.ProgramPid();
  ASSERT_GT(pid, 0);
  std::error_code error;
  // Linux shows in /proc what a running process has behind a descriptor, so this has to be read
  // before the signal is sent. If the link cannot be read the path comes back empty, and the
  // comparison fails with the reason.
  auto target = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/fd/2", error);
  EXPECT_EQ(target, "/dev/null") << error.message();
  ASSERT_EQ(std::system(("kill -TERM " + std::to_string(pid)).c_str()), 0);
  ASSERT_TRUE(pane.WaitUntilEnded());
  // The termination also writes a message to descriptor 2. An empty lock file shows that the data
  // set was closed and that none of that text ended up there.
  EXPECT_EQ(FileBytes(pane.dir() / "HOME.LCK"), "");
  EXPECT_EQ(pane.ExitStatus(), 143);
}

}  // namespace
}  // namespace cw::test
