// Open File, Close File and Create New File driven by keys, against real files.
#include "dataset/open_close.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>

#include "dataset/create_data_set.h"
#include "dataset/screen_header.h"
#include "files/accounts_file.h"
#include "files/backup.h"
#include "files/ledger_store.h"
#include "harness/failing_device.h"
#include "harness/other_copy.h"
#include "harness/session.h"
#include "shell/menus.h"
#include "shell/open_data_set.h"
#include "shell/startup.h"

namespace cw::test {
namespace {

namespace fs = std::filesystem;

// Two accounts (HO with 100, SV empty), a daily payment from HO and a monthly reconciled
// transfer from HO to SV, in a year from April 1989, posted up to 15/06/89.
std::unique_ptr<DataSet> HomeDataSet(const std::string& password = "") {
  // LastUpdateDate 150689 against the fixture's WorkingDate 200689 leaves five days due, 16 to 20
  // June. Expected figures throughout the tests rest on this gap: five daily payments of 1.5 and
  // one transfer of 50 take HO from 100 to 42.5.
  auto data = std::make_unique<DataSet>();
  data->FilePassword = password;
  data->YearStartMonth = 4;
  data->YearStartYear = 89;
  data->Year = DeriveFinancialYear(4, 89);
  data->LastUpdateDate = "150689";
  data->AccountCount = 2;
  // The sixth and seventh values are the opening balance and the balance. They must agree at the
  // start, as HO has no ledger entries to explain a difference.
  data->Accounts[1] = {"11-22-33", "Household", "HO", 0, 0, 100, 100, 0, 0};
  data->Accounts[2] = {"44-55-66", "Savings", "SV", 0, 0, 0, 0, 0, 0};
  data->RegularCount = 2;
  data->Regulars[1] = {"010689", "311289", "FOOD", "D", "*", "Bread", "HO", "", -1.5};
  // The transfer starts on 160689, one day after the last update, so exactly one monthly
  // occurrence falls due by 20 June.
  data->Regulars[2] = {"160689", "311289", "TRAN", "M", "*", "", "HO", "SV", -50};
  data->TypeCount = 1;
  data->Types[1] = {"FOOD", "Food"};
  return data;
}

// gtest builds a new fixture for each test, so every test starts with its own session, folder and
// program. Loops inside one test share them, which is why those rewrite the files in each round
// and close whatever they opened.
class OpenCloseTest : public ::testing::Test {
 protected:
  OpenCloseTest() {
    // Dates are ddmmyy strings. Opening posts regulars up to this day, so changing it changes the
    // entry counts expected in most of the tests that open a set.
    session.program.WorkingDate = "200689";
    session.program.CurrentYear = 89;
  }

  std::string Stem(const std::string& name) const { return (session.dir() / name).string(); }

  // Writes the three files of a data set and leaves the program with nothing open.
  void WriteDataSet(const std::string& name, const DataSet& data) {
    // The writers take their content from the program's own data, so the set is first copied into
    // it and afterwards cleared again. The ledger files must be closed before the reset, or the
    // later open would start with them still open. An ASSERT failing here leaves only this helper,
    // not the calling test.
    Program& program = session.program;
    program.data = data;
    ASSERT_TRUE(WriteAccountsFile(program, Stem(name) + ".CW", data.LastUpdateDate));
    ASSERT_TRUE(CreateLedgerFiles(program, Stem(name)));
    CloseLedgerFiles(program);
    ResetDataSet(program);
  }

  // HOME in the folder DATA, which is left as the DataPath.
  void WriteHomeInData() {
    fs::create_directory(session.dir() / "DATA");
    Program& program = session.program;
    // The trailing slash is part of the value, because file names are simply appended to DataPath.
    program.DataPath = (session.dir() / "DATA").string() + "/";
    program.data = *HomeDataSet();
    ASSERT_TRUE(WriteAccountsFile(program, program.DataPath + "HOME.CW", "150689"));
    ASSERT_TRUE(CreateLedgerFiles(program, program.DataPath + "HOME"));
    CloseLedgerFiles(program);
    ResetDataSet(program);
  }

  // Tests compare two of these maps, name to content, to prove that nothing was changed, added or
  // removed. The backup folder appears in it as an entry, so a backup made by mistake shows up
  // too.
  std::map<std::string, std::string> Files() const { return session.DataFiles(); }

  std::vector<std::string> Lines(const std::string& name) const {
    std::vector<std::string> lines;
    std::string bytes = session.ReadFile(name);
    // Text after the last CRLF is dropped, so a line that was cut off before its end is not
    // returned.
    for (std::size_t start = 0, end; (end = bytes.find("\r\n", start)) != std::string::npos;
         start = end + 2)
      lines.push_back(bytes.substr(start, end - start));
    return lines;
  }

  // Records are counted from 1 and the one asked for must lie inside the file. In a newly created
  // ledger the first account has records 1 to kEntriesPerAccount and the second starts right after
  // them, so SV's first entry is record kEntriesPerAccount + 1.
  LedgerEntry LedgerRecord(const std::string& name, int record) const {
    std::string bytes = session.ReadFile(name + ".TRN");
    LedgerEntry entry;
    DecodeEntry(reinterpret_cast<const std::uint8_t*>(bytes.data()) + (record - 1) * kEntryBytes,
                entry);
    return entry;
  }

  bool OpenHome(const std::string& keys = "") {
    // Keys are queued before the run starts, so they must cover every question the opening will
    // ask. In the argument a newline stands for Enter and any other character is typed as it is:
    // "X\nAB\n" gives a wrong password and then AB.
    session.Type("HOME").Press(K::Enter);
    for (char c : keys) c == '\n' ? session.Press(K::Enter) : session.Type(std::string(1, c));
    return session.Run(OpenDataSet);
  }

  // The status line without the blanks that centre it.
  std::string Status() const {
    std::string row = session.Row(25);
    // For a blank row find_first_not_of gives npos, which substr would answer with an exception.
    // The minimum turns that into the row's length and so into an empty result.
    return row.substr(std::min(row.size(), row.find_first_not_of(' ')));
  }

  Session session;
};

// Opening is traced through its three results: the program's state, the balances and counts in
// memory, and the records on disk. Since regulars are posted one definition after the other, the
// five bread entries take records 1 to 5 and the transfer record 6, although it is dated 16 June.
TEST_F(OpenCloseTest, OpeningLoadsTheSetAndPostsWhatFellDue) {
  WriteDataSet("HOME", *HomeDataSet());
  ASSERT_TRUE(OpenHome());
  Program& program = session.program;
  EXPECT_EQ(program.FileOpen, 1);
  EXPECT_EQ(program.CurrentFileName, "HOME");
  EXPECT_TRUE(program.lock.Held());
  // Bread on 16 to 20 June, then the transfer of 16 June: definition by definition.
  EXPECT_EQ(program.data.entryCount[1], 6);
  EXPECT_EQ(program.data.entryCount[2], 1);
  EXPECT_DOUBLE_EQ(program.data.Accounts[1].balance, 100 - 5 * 1.5 - 50);
  EXPECT_DOUBLE_EQ(program.data.Accounts[2].balance, 50);
  EXPECT_EQ(Status(), "Updating Regular Transactions... Please Wait");
  DrawScreenHeader(program, "Main Menu");
  EXPECT_NE(session.Row(4).find("Current File=" + program.DataPath + "HOME"), std::string::npos);

  LedgerEntry first = LedgerRecord("HOME", 1), transfer = LedgerRecord("HOME", 6);
  EXPECT_EQ(first.date, "160689");
  EXPECT_EQ(first.description, "Bread");
  EXPECT_EQ(transfer.description, "Transfer To Account SV");
  EXPECT_EQ(transfer.amount, -50);
  // A transfer is posted as two entries, one in each account with opposite signs, and each names
  // the other account in its description.
  LedgerEntry other = LedgerRecord("HOME", kEntriesPerAccount + 1);
  EXPECT_EQ(other.description, "Transfer From Account HO");
  EXPECT_EQ(other.amount, 50);
}

TEST_F(OpenCloseTest, ClosingSavesTheDateLineAndTheCountsAndClearsEverything) {
  WriteDataSet("HOME", *HomeDataSet());
  ASSERT_TRUE(OpenHome());
  // The close itself posts nothing: HO's count stays at 6 in the file although the working date
  // has moved on by a year. Only the date line follows the working date, up to 31 March 1990, the
  // last day of the year that began in April 1989.
  session.program.WorkingDate = "010790";  // after the year: the line stops at its end
  ASSERT_TRUE(session.Run(SaveAndCloseDataSet));
  Program& program = session.program;
  EXPECT_EQ(program.FileOpen, 0);
  EXPECT_FALSE(program.lock.Held());
  EXPECT_FALSE(program.ledger.entries.IsOpen());
  // Neither count can be negative, so a sum of zero shows that both are zero.
  EXPECT_EQ(program.data.AccountCount + program.data.RegularCount, 0);
  EXPECT_EQ(program.CurrentFileName, "");
  EXPECT_FALSE(fs::exists(session.dir() / "HOME.CW.new"));

  auto lines = Lines("HOME.CW");
  EXPECT_EQ(lines[4], "310390");
  EXPECT_EQ(lines[5 + 9], " 6 ");       // HO's entry count
  EXPECT_EQ(lines[5 + 18 + 9], " 1 ");  // SV's
  // 100 less five times 1.5 less 50.
  EXPECT_EQ(lines[5 + 6], " 42.5 ");

  // Opened again at once: nothing more is due.
  session.program.WorkingDate = "200689";
  ASSERT_TRUE(OpenHome());
  EXPECT_EQ(program.data.entryCount[1], 6);
}

// What the opening posted stays posted when the working date is then set back.
TEST_F(OpenCloseTest, ADateSetBackAfterTheOpeningDoesNotPostTheSameDaysAgain) {
  WriteDataSet("HOME", *HomeDataSet());
  ASSERT_TRUE(OpenHome());
  session.program.WorkingDate = "010689";
  ASSERT_TRUE(session.Run(SaveAndCloseDataSet));
  // The date line keeps the later day, the one up to which entries were posted. With 010689 in it,
  // the next opening would find 16 to 20 June due once more and post them twice.
  EXPECT_EQ(Lines("HOME.CW")[4], "200689");

  session.program.WorkingDate = "200689";
  ASSERT_TRUE(OpenHome());
  EXPECT_EQ(session.program.data.entryCount[1], 6);
  EXPECT_EQ(session.program.data.entryCount[2], 1);
}

// The right password must be accepted at the first attempt and still at the third. ABC checks that
// a longer text beginning with the right password is refused.
TEST_F(OpenCloseTest, PasswordsGetThreeAttempts) {
  struct Case {
    const char* what;
    const char* keys;
  } cases[] = {
      {"right at once", "AB\n"},
      {"two wrong, then right", "X\nABC\nAB\n"},
  };
  for (const auto& c : cases) {
    Session& s = session;
    WriteDataSet("HOME", *HomeDataSet("AB"));
    EXPECT_TRUE(OpenHome(c.keys)) << c.what;
    EXPECT_EQ(s.program.FileOpen, 1) << c.what;
    // The prompt is read at column 30 of row 13 for its 15 characters.
    EXPECT_EQ(s.Text(30, 13, 15), "Enter Password:");
    EXPECT_EQ(s.program.data.FilePassword, "AB");
    // Closing gives up the lock and the open files, so that the next round can rewrite HOME and
    // open it again.
    SaveAndCloseDataSet(s.program);
  }
}

TEST_F(OpenCloseTest, ThreeWrongPasswordsEndTheProgramWithNothingLoaded) {
  WriteDataSet("HOME", *HomeDataSet("AB"));
  auto before = Files();
  session.Type("HOME").Press(K::Enter);
  // The three attempts are the first letter, the last letter and the letters in reverse order, so
  // a comparison of only part of the password, or one that ignores order, would let one of them
  // in.
  session.Type("A").Press(K::Enter).Type("B").Press(K::Enter).Type("BA").Press(K::Enter);
  // ProgramEnding passes through Run here because OpenDataSet is called without RunProgram around
  // it, which would turn it into a ProgramEnd.
  EXPECT_THROW(session.Run(OpenDataSet), ProgramEnding);
  EXPECT_EQ(session.program.FileOpen, 0);
  EXPECT_EQ(session.program.data.AccountCount, 0);
  EXPECT_FALSE(session.program.lock.Held());
  EXPECT_FALSE(session.program.ledger.entries.IsOpen());
  EXPECT_EQ(Files(), before);
}

TEST_F(OpenCloseTest, ThreeWrongPasswordsThroughTheProgramEndItCleanly) {
  WriteDataSet("HOME", *HomeDataSet("AB"));
  auto before = Files();
  session.Type("n").Press(K::Space).Press(K::Enter);
  session.Type("1HOME").Press(K::Enter);
  for (int attempt = 0; attempt < 3; ++attempt) session.Type("X").Press(K::Enter);
  session.Type("0");  // never read: the program has ended
  ProgramEnd end;
  ASSERT_TRUE(session.Run([&](Program& p) { end = RunProgram(p); }));
  EXPECT_TRUE(end.forced);
  EXPECT_EQ(end.cause, EndingCause::WrongPasswords);
  // The refused set was never open, so there is no name to report and nothing to save.
  EXPECT_EQ(end.dataSet, "");
  // Just the final 0 is left, which proves that the third wrong password ended the program without
  // going back to the menu.
  EXPECT_EQ(session.KeysLeft(), 1u);
  EXPECT_EQ(session.program.FileOpen, 0);
  EXPECT_EQ(Files(), before);
  EXPECT_EQ(session.Row(4), "");
}

TEST_F(OpenCloseTest, AFailedReadOfTheAccountsFileCanBeRetriedOrIgnored) {
  WriteDataSet("HOME", *HomeDataSet());
  // One read fails and the following ones succeed, so R is enough to finish the opening. The
  // failure is set up again below, because the first one has been used up by then.
  FailDevice(session, {{DeviceOp::Read, EIO, 1, 1, "HOME.CW"}});
  ASSERT_TRUE(OpenHome("R"));
  EXPECT_EQ(session.program.FileOpen, 1);
  SaveAndCloseDataSet(session.program);

  auto before = Files();
  FailDevice(session, {{DeviceOp::Read, EIO, 1, 1, "HOME.CW"}});
  ASSERT_TRUE(OpenHome("I"));
  // Ignoring the error still returns normally to the caller, but with no set open and the lock
  // given back.
  EXPECT_EQ(session.program.FileOpen, 0);
  EXPECT_FALSE(session.program.lock.Held());
  EXPECT_EQ(Files(), before);
}

// Either ledger file may fail to open, and an ignored failure must also undo whatever was opened
// or locked before it. A half-open set would block the next opening.
TEST_F(OpenCloseTest, AFailedOpenOfALedgerFileCanBeRetriedOrIgnored) {
  struct Case {
    const char* file;
    const char* key;
    int opened;
  } cases[] = {{"HOME.TRN", "R", 1}, {"HOME.TRN", "I", 0}, {"HOME.PTR", "I", 0}};
  for (const auto& c : cases) {
    WriteDataSet("HOME", *HomeDataSet());
    // Taken anew in each round: the first round opens the set and so leaves a backup behind, which
    // belongs to the starting state of the next.
    auto before = Files();
    // The first open of each is the check that it exists.
    FailDevice(session, {{DeviceOp::Open, EIO, 2, 1, c.file}});
    session.Type("HOME").Press(K::Enter);
    std::string prompt;
    // The check runs between the keys, while the question waits for its answer. After the run the
    // status line could show something else.
    session.Check([&] { prompt = Status(); }).Type(c.key);
    ASSERT_TRUE(session.Run(OpenDataSet)) << c.file << c.key;
    EXPECT_EQ(prompt, "Device I/O Error Retry Or Ignore (R/I)?") << c.file << c.key;
    EXPECT_EQ(session.program.FileOpen, c.opened) << c.file << c.key;
    EXPECT_EQ(session.program.lock.Held(), c.opened == 1) << c.file << c.key;
    EXPECT_EQ(session.program.ledger.index.IsOpen(), c.opened == 1) << c.file << c.key;
    // Written as one condition so that it demands a closed entries file just for the ignored
    // cases; with the set opened it holds in any event.
    EXPECT_FALSE(!c.opened && session.program.ledger.entries.IsOpen()) << c.file << c.key;
    if (c.opened) {
      SaveAndCloseDataSet(session.program);
    } else {
      EXPECT_EQ(Files(), before) << c.file << c.key;
    }
  }
}

TEST_F(OpenCloseTest, DamagedFilesAreRefusedWithNothingLoadedAndNoFileChanged) {
  using Damage = std::function<void(const fs::path&)>;
  // Opening for both reading and writing keeps the file's other bytes and its length. Each
  // overwrite therefore puts in as many bytes as it takes out.
  auto overwrite = [](const fs::path& path, std::size_t at, std::string bytes) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(at));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  };
  // Byte 13 of HOME.CW is the account count, where " 2 " becomes " 11". The index holds two bytes
  // for each slot, low byte first, so 01 00 at byte 2 makes the second slot point to record 1,
  // which the first slot already uses; the explicit length keeps the zero byte in the string. The
  // offsets depend on the set that HomeDataSet builds.
  struct Case {
    const char* what;
    Damage damage;
    const char* message;
  } cases[] = {
      {"eleven accounts", [&](const fs::path& d) { overwrite(d / "HOME.CW", 13, " 11"); },
       "File Is Damaged"},
      {"ends early", [](const fs::path& d) { fs::resize_file(d / "HOME.CW", 60); },
       "File Is Damaged"},
      {"short ledger file", [](const fs::path& d) { fs::resize_file(d / "HOME.TRN", 46 * 4999); },
       "Transaction File Is Damaged"},
      {"index slot used twice",
       [&](const fs::path& d) { overwrite(d / "HOME.PTR", 2, std::string("\x01\x00", 2)); },
       "Transaction Index Is Damaged"},
      {"no ledger file", [](const fs::path& d) { fs::remove(d / "HOME.TRN"); },
       "Transaction File Does Not Exist"},
      {"no index file", [](const fs::path& d) { fs::remove(d / "HOME.PTR"); },
       "Transaction Index Does Not Exist"},
  };
  for (const auto& c : cases) {
    WriteDataSet("HOME", *HomeDataSet());
    c.damage(session.dir());
    auto before = Files();
    // The space answers the damage message. OpenDataSet then returns normally, so refusal shows in
    // the state and not in the result.
    EXPECT_TRUE(OpenHome(" ")) << c.what;
    EXPECT_EQ(Status(), std::string(c.message) + "... Press Space To Continue") << c.what;
    EXPECT_EQ(session.program.FileOpen, 0) << c.what;
    EXPECT_EQ(session.program.CurrentFileName, "") << c.what;
    EXPECT_EQ(session.program.data.AccountCount, 0) << c.what;
    EXPECT_FALSE(session.program.lock.Held()) << c.what;
    EXPECT_FALSE(session.program.ledger.entries.IsOpen()) << c.what;
    EXPECT_EQ(Files(), before) << c.what;
    // The next round starts with newly made ledger files instead of damaged ones. Removing a file
    // that a case has already removed is no error.
    fs::remove(session.dir() / "HOME.TRN");
    fs::remove(session.dir() / "HOME.PTR");
  }
}

// The set has a password, so a sound file would ask for it. Damage must be reported first, whether
// it is in the scrambled password line itself or further down, since nobody should have to type a
// password for a file that cannot be loaded.
TEST_F(OpenCloseTest, ADamagedFileIsRefusedBeforeThePasswordIsAsked) {
  auto replaceFirstLine = [](std::string bytes, const std::string& line) {
    return line + bytes.substr(bytes.find("\r\n"));
  };
  // Each function gets the whole file and returns the damaged one. The last case turns the final "
  // 1 " in the file into " x ", which is no number, and keeps the length.
  struct Case {
    const char* what;
    std::function<std::string(std::string)> damage;
  } cases[] = {
      {"a first line no password scrambles to",
       [&](std::string b) { return replaceFirstLine(b, "KLMNOPQRSTUV"); }},
      {"a first line with a control character",
       [&](std::string b) { return replaceFirstLine(b, std::string("K\x01", 2)); }},
      {"the first line lost", [](std::string b) { return b.substr(b.find("\r\n") + 2); }},
      {"a damaged later line", [](std::string b) { return b.replace(b.rfind(" 1 "), 3, " x "); }},
  };
  for (const auto& c : cases) {
    WriteDataSet("HOME", *HomeDataSet("AB"));
    std::string damaged = c.damage(session.ReadFile("HOME.CW"));
    // The temporary stream is closed at the end of this statement, so the bytes are on disk before
    // the program reads them.
    std::ofstream(session.dir() / "HOME.CW", std::ios::binary) << damaged;
    session.Type("HOME").Press(K::Enter);
    std::string status, passwordRow;
    // Both rows are copied while the message waits for Space. Row 13 is where the password prompt
    // would stand.
    session.Check([&] {
      status = Status();
      passwordRow = session.Row(13);
    });
    session.Press(K::Space);
    ASSERT_TRUE(session.Run(OpenDataSet)) << c.what;
    EXPECT_EQ(status, "File Is Damaged... Press Space To Continue") << c.what;
    EXPECT_EQ(passwordRow.find("Enter Password:"), std::string::npos) << c.what;
    EXPECT_EQ(session.program.FileOpen, 0) << c.what;
    EXPECT_FALSE(session.program.lock.Held()) << c.what;
  }
}

TEST_F(OpenCloseTest, AMissingFileIsReported) {
  EXPECT_TRUE(OpenHome(" "));
  EXPECT_EQ(Status(), "File Does Not Exist... Press Space To Continue");
  EXPECT_EQ(session.program.FileOpen, 0);
}

TEST_F(OpenCloseTest, ASetOpenInAnotherCopyIsNotOpened) {
  WriteDataSet("HOME", *HomeDataSet());
  auto before = Files();
  {
    // The other copy holds the lock just for this block. Its end releases it, and the same opening
    // then succeeds.
    OtherCopy other(session.program, Stem("HOME"));
    ASSERT_TRUE(other.Locked());
    EXPECT_TRUE(OpenHome(" "));
    EXPECT_EQ(Status(), "File Is In Use... Press Space To Continue");
    EXPECT_EQ(session.program.FileOpen, 0);
    EXPECT_EQ(Files(), before);
  }
  ASSERT_TRUE(OpenHome());
  EXPECT_EQ(session.program.FileOpen, 1);
  // The reverse direction: while this program has the set open, another copy cannot get the lock.
  OtherCopy second(session.program, Stem("HOME"));
  EXPECT_FALSE(second.Locked());
}

TEST_F(OpenCloseTest, AFullDiskAtTheCloseLeavesThePreviousFileWhole) {
  WriteDataSet("HOME", *HomeDataSet());
  ASSERT_TRUE(OpenHome());
  std::string before = session.ReadFile("HOME.CW");
  // Set up after the opening, because the opening saves the accounts file too and would otherwise
  // use up the single failure. The save writes to HOME.CW.new first, so a full disk hits that file
  // and HOME.CW stays as it was.
  FailDevice(session, {{DeviceOp::Write, ENOSPC, 1, 1, ".CW.new"}});
  session.Type("I");
  ASSERT_TRUE(session.Run(SaveAndCloseDataSet));
  EXPECT_EQ(session.Beeps(), 1);
  EXPECT_EQ(session.ReadFile("HOME.CW"), before);
  // The unfinished new file is removed after the error is ignored, and the set is closed all the
  // same.
  EXPECT_FALSE(fs::exists(session.dir() / "HOME.CW.new"));
  EXPECT_EQ(session.program.FileOpen, 0);
  EXPECT_FALSE(session.program.lock.Held());
}

// One write fails, R repeats the save, and the second attempt goes through.
TEST_F(OpenCloseTest, AFullDiskCanBeRetried) {
  WriteDataSet("HOME", *HomeDataSet());
  ASSERT_TRUE(OpenHome());
  FailDevice(session, {{DeviceOp::Write, ENOSPC, 1, 1, ".CW.new"}});
  session.Type("R");
  ASSERT_TRUE(session.Run(SaveAndCloseDataSet));
  EXPECT_EQ(Lines("HOME.CW")[5 + 9], " 6 ");
}

TEST_F(OpenCloseTest, AVanishedDirectoryIsPathNotFoundAndClearsTheDataPath) {
  WriteHomeInData();
  Program& program = session.program;
  ASSERT_TRUE(OpenHome());
  // The folder disappears while the set is open, so the save finds no directory to write in.
  // Ignoring the error closes the set and empties DataPath, so that the next file prompt does not
  // lead back to a folder that is gone.
  fs::rename(session.dir() / "DATA", session.dir() / "MOVED");
  session.Type("I");
  ASSERT_TRUE(session.Run(SaveAndCloseDataSet));
  EXPECT_EQ(session.Beeps(), 1);
  EXPECT_EQ(program.DataPath, "");
  EXPECT_EQ(program.FileOpen, 0);
}

// A path error empties DataPath for the next file prompt; the open set's files stay where
// they are, and a set of the same name in the current directory is never touched.
TEST_F(OpenCloseTest, AfterAPathErrorTheOpenSetIsStillSavedInItsOwnDirectory) {
  // Two sets share the name HOME. This one has a password and other content, so any write to the
  // wrong directory would change its bytes.
  WriteDataSet("HOME", *HomeDataSet("CWD"));
  std::string other = session.ReadFile("HOME.CW");
  WriteHomeInData();
  Program& program = session.program;
  FailDevice(session, {{DeviceOp::Open, EACCES, 1, 1, "HOME.CW.new"}});
  ASSERT_TRUE(OpenHome("I"));  // the save after posting is refused and ignored
  ASSERT_EQ(program.DataPath, "");
  DrawScreenHeader(program, "Main Menu");
  // The row is 80 columns wide: two border characters, the 17 of "Current File=HOME" and 61
  // blanks. No folder is shown, as DataPath is now empty.
  EXPECT_EQ(session.Row(4), "│Current File=HOME" + std::string(61, ' ') + "│");

  ASSERT_TRUE(session.Run(SaveAndCloseDataSet));
  EXPECT_EQ(session.ReadFile("HOME.CW"), other);
  EXPECT_FALSE(fs::exists(session.dir() / "HOME.CW.new"));
  auto lines = Lines("DATA/HOME.CW");
  ASSERT_GT(lines.size(), 5u + 9);
  EXPECT_EQ(lines[4], "200689");
  EXPECT_EQ(lines[5 + 9], " 6 ");
}

// A set opened from the working directory is saved there even after that directory has
// been renamed (from the command shell, say) while the set is open.
TEST_F(OpenCloseTest, ASetInTheWorkingDirectoryIsSavedThereAfterTheDirectoryIsRenamed) {
  WriteDataSet("HOME", *HomeDataSet());
  ASSERT_TRUE(OpenHome());
  // Although the name was typed without a folder, opening has set DataPath to the full path of the
  // working directory.
  ASSERT_EQ(session.program.DataPath, fs::canonical(session.dir()).string() + "/");
  fs::path moved = session.dir().string() + "-moved";
  fs::rename(session.dir(), moved);
  // The result is kept and checked after the folder has its old name back. A failing ASSERT before
  // that would leave the test with the session's folder still moved, and Lines reads by the old
  // path.
  bool closed = session.Run(SaveAndCloseDataSet);
  fs::rename(moved, session.dir());
  ASSERT_TRUE(closed);
  EXPECT_EQ(session.Beeps(), 0);
  EXPECT_EQ(Lines("HOME.CW")[5 + 9], " 6 ");
}

TEST_F(OpenCloseTest, AFullAccountIsNamedOncePerRun) {
  // Both accounts are full before anything is due. Bread now falls on SV for five days, while the
  // transfer and the daily milk fall on HO, so each account is met several times but may be named
  // once.
  auto data = HomeDataSet();
  data->entryCount[1] = kEntriesPerAccount;
  data->entryCount[2] = kEntriesPerAccount;
  data->Regulars[1].fromAccount = "SV";
  data->Regulars[3] = {"010689", "311289", "FOOD", "D", "*", "Milk", "HO", "", -1};
  data->RegularCount = 3;
  WriteDataSet("HOME", *data);
  ASSERT_TRUE(OpenHome("  "));  // one warning for SV, one for HO, no more
  // No keys left means both warnings were shown; a third would have kept waiting and the run would
  // not have finished.
  EXPECT_EQ(session.KeysLeft(), 0u);
  EXPECT_EQ(session.program.FileOpen, 1);
  // The transfer is not posted by halves: HO keeps its 100.
  EXPECT_EQ(session.program.data.Accounts[1].balance, 100);
}

// ---- Create New File ----

std::string BlankLedger() {
  // A blank record is an encoded empty entry and not merely zero bytes, so the expected file is
  // built with the same encoder.
  std::string record(kEntryBytes, '\0');
  EncodeEntry(LedgerEntry{}, reinterpret_cast<std::uint8_t*>(record.data()));
  std::string bytes;
  for (int k = 0; k < kLedgerRecords; ++k) bytes += record;
  return bytes;
}

// In a new index each slot points to the record of its own number, counted from 1 again for each
// account. A slot is two bytes, low byte first: slot 1 is 01 00.
std::string IdentityIndex() {
  std::string bytes;
  for (int account = 1; account <= kMaxAccounts; ++account)
    for (int j = 1; j <= kEntriesPerAccount; ++j) {
      bytes += static_cast<char>(j & 0xFF);
      bytes += static_cast<char>(j >> 8);
    }
  return bytes;
}

TEST_F(OpenCloseTest, CreatingShowsTheYearAndWritesThreeFiles) {
  session.program.WorkingDate = "150689";
  // N declines a template, and three steps down from January choose April. The script stops at the
  // confirmation on purpose, so Run returns false and the screen can be examined with the question
  // still open.
  session.Type("N").Press(K::Down, 3).Press(K::Enter).Type("NEW").Press(K::Enter);
  EXPECT_FALSE(session.Run(CreateDataSet));
  EXPECT_EQ(session.Row(13).find("About To Create File NEW.CW") != std::string::npos, true);
  EXPECT_NE(session.Row(15).find("With A Financial Year From April 1989 To March 1990"),
            std::string::npos)
      << session.Row(15);
  EXPECT_EQ(Status(), "Please Confirm (Y/N)? [PgUp]/[PgDn] Change The Year");
  EXPECT_TRUE(Files().empty());

  // Starts from the beginning again, this time with January, the first month of the list.
  session.Type("N").Press(K::Enter).Type("NEW").Press(K::Enter).Type("Y").Press(K::Space);
  ASSERT_TRUE(session.Run(CreateDataSet));
  Program& program = session.program;
  EXPECT_EQ(program.FileOpen, 1);
  EXPECT_EQ(program.CurrentFileName, "NEW");
  EXPECT_TRUE(program.lock.Held());
  EXPECT_EQ(Status(), "File Created... Press The Space Bar To Continue");
  EXPECT_EQ(program.data.YearStartMonth, 1);
  EXPECT_EQ(program.data.Year.FinancialYearEndMonth, 12);
  // With no accounts the numbers that follow them come straight after the date line, which holds
  // the working date.
  std::vector<std::string> expected = {"", " 1 ", " 89 ", " 0 ", "150689", " 0 ", " 0 ", " 0 "};
  EXPECT_EQ(Lines("NEW.CW"), expected);
  // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
  EXPECT_TRUE(session.ReadFile("NEW.TRN") == BlankLedger());
  EXPECT_TRUE(session.ReadFile("NEW.PTR") == IdentityIndex());
  EXPECT_EQ(program.ledger.entries.IsOpen(), true);
  for (const char* name : {"NEW.CW", "NEW.TRN", "NEW.PTR", "NEW.LCK"}) {
    struct stat info {};
    ASSERT_EQ(stat((session.dir() / name).c_str(), &info), 0) << name;
    // The mask leaves out the file type bits. Each file, the lock file included, may be read and
    // written by its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
  }
}

TEST_F(OpenCloseTest, CreationCanBeAbandonedAtEveryQuestion) {
  struct Case {
    const char* what;
    std::function<void(Session&)> keys;
  } cases[] = {
      {"Esc in the month list", [](Session& s) { s.Type("N").Press(K::Esc); }},
      {"Esc at the name", [](Session& s) { s.Type("N").Press(K::Enter).Press(K::Esc); }},
      {"N to the confirmation",
       [](Session& s) { s.Type("N").Press(K::Enter).Type("NEW").Press(K::Enter).Type("N"); }},
      {"Esc at the template name", [](Session& s) { s.Type("Y").Press(K::Esc); }},
      {"a missing template",
       [](Session& s) { s.Type("Y").Type("NONE").Press(K::Enter).Press(K::Space); }},
  };
  for (const auto& c : cases) {
    c.keys(session);
    EXPECT_TRUE(session.Run(CreateDataSet)) << c.what;
    // An empty queue shows that every key was asked for and the creation stopped at the intended
    // question. The cases share one session, so each also shows that the one before left nothing
    // open.
    EXPECT_EQ(session.KeysLeft(), 0u) << c.what;
    EXPECT_TRUE(Files().empty()) << c.what;
    EXPECT_EQ(session.program.FileOpen, 0) << c.what;
  }
}

// The files of one backup copy, by name.
std::map<std::string, std::string> CopyIn(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

TEST_F(OpenCloseTest, OverwritingAsksFirstAndThenReplacesAllThreeFiles) {
  WriteDataSet("HOME", *HomeDataSet());
  // Posting makes the old files differ from blank ones, without which the later comparison would
  // not show that the ledger had been replaced.
  ASSERT_TRUE(OpenHome());  // posting fills the ledger file
  SaveAndCloseDataSet(session.program);
  auto before = Files();
  auto create = [&](const char* answer) {
    // The first Y confirms the year and the name; the answer belongs to the extra question about
    // overwriting. Only a creation that goes ahead waits for Space at the end.
    session.Type("N").Press(K::Enter).Type("HOME").Press(K::Enter).Type("Y").Type(answer);
    if (std::string(answer) == "Y") session.Press(K::Space);
    return session.Run(CreateDataSet);
  };
  int beeps = session.Beeps();
  ASSERT_TRUE(create("N"));
  EXPECT_EQ(session.Beeps(), beeps + 1);
  EXPECT_EQ(Files(), before);
  ASSERT_TRUE(create("Y"));
  EXPECT_EQ(Lines("HOME.CW")[3], " 0 ");
  EXPECT_TRUE(session.ReadFile("HOME.TRN") == BlankLedger());
  EXPECT_TRUE(session.ReadFile("HOME.PTR") == IdentityIndex());
  // The replaced set is the newest backup, byte for byte.
  std::vector<std::string> copies = BackupsOf(session.program, "", "HOME");
  ASSERT_FALSE(copies.empty());
  auto copy = CopyIn(session.dir() / ".coinwick-backup" / copies.back());
  for (const char* name : {"HOME.CW", "HOME.TRN", "HOME.PTR"})
    EXPECT_TRUE(copy[name] == before[name]) << name;
}

// What an earlier session left in the lock file is mended or put aside, never kept: a close
// that saves leaves the lock file empty whatever it held.
TEST_F(OpenCloseTest, ACloseEmptiesWhateverTheLockFileHeld) {
  struct Case {
    const char* what;
    std::string lock;
    bool create;
  } cases[] = {
      {"the in-use byte", "1", false},
      {"bytes of no meaning", "\x01\xff garbage", false},
      {"a deletion note that does not fit", "D 1 5 2", false},
      {"a deletion note before a creation", "D 1 2 2", true},
  };
  for (const auto& c : cases) {
    WriteDataSet("HOME", *HomeDataSet());
    std::ofstream(session.dir() / "HOME.LCK", std::ios::binary | std::ios::trunc) << c.lock;
    if (c.create) {
      // The first Y confirms the creation and the second allows HOME to be overwritten.
      session.Type("N").Press(K::Enter).Type("HOME").Press(K::Enter).Type("YY").Press(K::Space);
      ASSERT_TRUE(session.Run(CreateDataSet)) << c.what;
    } else {
      ASSERT_TRUE(OpenHome()) << c.what;
    }
    // While a set is open its lock file holds just this byte, whatever stood there before.
    EXPECT_EQ(session.ReadFile("HOME.LCK"), "1") << c.what;
    SaveAndCloseDataSet(session.program);
    EXPECT_EQ(session.ReadFile("HOME.LCK"), "") << c.what;
  }
}

// The new files are whole before "File Created" waits for Space: a hang-up there must not
// leave an earlier set's deletion note to be finished on the new one.
TEST_F(OpenCloseTest, AHangUpAtFileCreatedLeavesNoEarlierNoteInTheLockFile) {
  WriteDataSet("HOME", *HomeDataSet());
  std::ofstream(session.dir() / "HOME.LCK", std::ios::binary | std::ios::trunc) << "D 1 2 2";
  session.Type("N").Press(K::Enter).Type("HOME").Press(K::Enter).Type("YY").HangUp();
  // Called directly and not through Run, so the exception of the hang-up is seen as it leaves
  // CreateDataSet. The note must already have given way to the in-use byte by then.
  EXPECT_THROW(CreateDataSet(session.program), ProgramEnding);
  EXPECT_EQ(session.ReadFile("HOME.LCK"), "1");
}

TEST_F(OpenCloseTest, ATemplateCarriesBalancesForwardAndItsPassword) {
  auto data = HomeDataSet("AB");
  // The opening balance, the balance and the entry count are made different from each other, so
  // the test can tell which of them is carried over: 250 becomes the new opening balance and the
  // count returns to 0.
  data->Accounts[1].openingBalance = 100;
  data->Accounts[1].balance = 250;
  data->entryCount[1] = 3;
  WriteDataSet("OLD", *data);
  // The template has a password, so AB is asked for before it is loaded. The N after it answers
  // one more question that comes only with a template.
  session.Type("Y").Type("OLD").Press(K::Enter).Type("AB").Press(K::Enter).Type("N");
  session.Press(K::Enter).Type("NEW").Press(K::Enter).Type("Y").Press(K::Space);
  ASSERT_TRUE(session.Run(CreateDataSet));
  EXPECT_EQ(session.KeysLeft(), 0u);
  const DataSet& loaded = session.program.data;
  EXPECT_EQ(loaded.Accounts[1].openingBalance, 250);
  EXPECT_EQ(loaded.Accounts[1].balance, 250);
  EXPECT_EQ(loaded.entryCount[1], 0);
  EXPECT_EQ(loaded.RegularCount, 2);
  EXPECT_EQ(loaded.FilePassword, "AB");
  auto lines = Lines("NEW.CW");
  EXPECT_EQ(lines[0], ScrambleText("AB"));
  // The template runs from April 1989 to March 1990. January 1990 lies inside it, so the first
  // January year after it begins in 1991.
  EXPECT_EQ(lines[1], " 1 ");  // the year after the template's: January 1991
  EXPECT_EQ(lines[2], " 91 ");
  EXPECT_EQ(lines[4], "311290");  // the day before the year: its regulars are posted from its start
  EXPECT_EQ(lines[5 + 5], " 250 ");
  EXPECT_EQ(lines[5 + 9], " 0 ");
}

// The year offered: the one holding the working date, or the first after the template's;
// PgUp and PgDn move it a year, never outside 1980 to 2078.
TEST_F(OpenCloseTest, CreationOffersTheYearMeantAndPgUpPgDnMoveIt) {
  // Stored years have two digits: 80 is 1980 and 26 is 2026. With 030127 and an April start, 1
  // April 2027 is still to come, so the year offered is 2026. The template of April 2025 ends in
  // March 2026, so its first January year is 2027. For 150180 the April year would have begun in
  // 1979, so 1980 is offered and PgDn leaves it there.
  struct Case {
    const char* what;
    const char* workingDate;
    int templateMonth, templateYear;  // 0: no template
    int month;
    std::vector<Key> moves;
    const char* shown;
    int storedYear;
  } cases[] = {
      {"before the start month", "030127", 0, 0, 4, {}, "From April 2026 To March 2027", 26},
      {"on the start month", "010426", 0, 0, 4, {}, "From April 2026 To March 2027", 26},
      {"after the start month", "030127", 0, 0, 1, {}, "From January 2027 To December 2027", 27},
      {"October before", "030127", 0, 0, 10, {}, "From October 2026 To September 2027", 26},
      {"moved on", "030127", 0, 0, 4, {K::PgUp, K::PgUp}, "From April 2028 To March 2029", 28},
      {"moved back", "030127", 0, 0, 4, {K::PgDn}, "From April 2025 To March 2026", 25},
      {"clamped at 1980", "150180", 0, 0, 4, {K::PgDn}, "From April 1980 To March 1981", 80},
      {"clamped at 2078", "150678", 0, 0, 4, {K::PgUp, K::PgUp}, "From April 2078 To March 2079",
       78},
      {"a template, same month", "030127", 4, 25, 4, {}, "From April 2026 To March 2027", 26},
      {"a template, January", "030127", 4, 25, 1, {}, "From January 2027 To December 2027", 27},
      {"a template, moved back", "030127", 4, 25, 1, {K::PgDn}, "From January 2026 To December 2026",
       26},
      {"a template of 2078", "030127", 1, 78, 1, {}, "From January 2078 To December 2078", 78},
  };
  for (const Case& c : cases) {
    // Each case needs its own session, because tables loaded from a template stay in the program
    // and would pass into the next case.
    Session s;
    s.program.WorkingDate = c.workingDate;
    s.program.CurrentYear = 89;  // the year last typed takes no part
    if (c.templateMonth) {
      auto data = HomeDataSet();
      data->YearStartMonth = c.templateMonth;
      data->YearStartYear = c.templateYear;
      data->Year = DeriveFinancialYear(c.templateMonth, c.templateYear);
      s.program.data = *data;
      // Just the accounts file is written: a template is read without its ledger files.
      ASSERT_TRUE(WriteAccountsFile(s.program, (s.dir() / "OLD.CW").string(), "150689"));
      ResetDataSet(s.program);
      s.Type("Y").Type("OLD").Press(K::Enter).Type("N");
    } else {
      s.Type("N");
    }
    // The list starts at January, so month 1 needs no step and month 10 needs nine.
    s.Press(K::Down, c.month - 1).Press(K::Enter).Type("NEW").Press(K::Enter);
    for (Key key : c.moves) s.Press(key);
    // Runs after the PgUp and PgDn keys and before Y, while the confirmation still shows the year.
    s.Check([&] { EXPECT_NE(s.Row(15).find(c.shown), std::string::npos) << c.what << s.Row(15); });
    s.Type("Y").Press(K::Space);
    ASSERT_TRUE(s.Run(CreateDataSet)) << c.what;
    EXPECT_EQ(s.program.data.YearStartMonth, c.month) << c.what;
    EXPECT_EQ(s.program.data.YearStartYear, c.storedYear) << c.what;
  }
}

TEST_F(OpenCloseTest, AnAbandonedCreationKeepsTheTemplatesTablesForTheNextOne) {
  WriteDataSet("OLD", *HomeDataSet());
  session.Type("Y").Type("OLD").Press(K::Enter).Type("N").Press(K::Esc);  // Esc in the month list
  ASSERT_TRUE(session.Run(CreateDataSet));
  EXPECT_EQ(session.program.data.AccountCount, 2);
  // This second creation declines a template and still gets the two accounts that the abandoned
  // one had loaded.
  session.Type("N").Press(K::Enter).Type("NEW").Press(K::Enter).Type("Y").Press(K::Space);
  ASSERT_TRUE(session.Run(CreateDataSet));
  EXPECT_EQ(Lines("NEW.CW")[3], " 2 ");
}

TEST_F(OpenCloseTest, ASecondCopyCannotCreateOverAnOpenSet) {
  WriteDataSet("HOME", *HomeDataSet());
  auto before = Files();
  OtherCopy other(session.program, Stem("HOME"));
  // The lock is found to be taken only after both questions have been answered, so the keys
  // include the overwriting. The space then answers the message.
  session.Type("N").Press(K::Enter).Type("HOME").Press(K::Enter).Type("Y").Type("Y");
  session.Press(K::Space);
  ASSERT_TRUE(session.Run(CreateDataSet));
  EXPECT_EQ(Status(), "File Is In Use... Press Space To Continue");
  EXPECT_EQ(session.program.FileOpen, 0);
  EXPECT_EQ(Files(), before);
}

// ---- backups ----

TEST_F(OpenCloseTest, EveryOpenBacksUpTheSetAndTheTenNewestCopiesStay) {
  WriteDataSet("HOME", *HomeDataSet());
  WriteDataSet("WORK", *HomeDataSet());
  // Gives WORK a single copy, which the clearing out of HOME's old copies must leave alone.
  ASSERT_TRUE(session.Run([](Program& p) { BackUpDataSet(p, "", "WORK"); }));
  std::vector<std::map<std::string, std::string>> before;
  for (int open = 1; open <= 11; ++open) {
    // Element k is the state before opening k + 1. What belongs to WORK and the backup folder is
    // taken out, so that just HOME's files remain to be compared with a copy.
    before.push_back(Files());
    before.back().erase("WORK.CW");
    before.back().erase("WORK.TRN");
    before.back().erase("WORK.PTR");
    before.back().erase(".coinwick-backup");
    ASSERT_TRUE(OpenHome()) << open;
    ASSERT_EQ(session.program.FileOpen, 1) << open;
    SaveAndCloseDataSet(session.program);
  }
  std::vector<std::string> copies = BackupsOf(session.program, "", "HOME");
  ASSERT_EQ(copies.size(), 10u);
  const fs::path folder = session.dir() / ".coinwick-backup";
  // Eleven openings make eleven copies and ten stay, so the oldest belongs to the second opening,
  // before[1], and the newest to the eleventh, before[10]. Equality also shows that a copy is
  // taken before the opening posts anything.
  EXPECT_EQ(CopyIn(folder / copies.back()), before[10]);
  EXPECT_EQ(CopyIn(folder / copies.front()), before[1]);  // the first open's copy is gone
  EXPECT_NE(before[0], before[1]);                         // that open posted entries
  // The sequence number at the end is optional and appears when several copies fall in the same
  // second, as is likely in this loop.
  for (const std::string& copy : copies)
    EXPECT_TRUE(std::regex_match(copy, std::regex("HOME-[0-9]{8}-[0-9]{6}(-[0-9]+)?"))) << copy;
  EXPECT_EQ(BackupsOf(session.program, "", "WORK").size(), 1u);  // other sets keep theirs
  // The folder is open to its owner alone, like the files of a set.
  EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
}

// Backups are named by the services' clock: the second of the open, then a sequence number
// for more in the same second.
TEST_F(OpenCloseTest, BackupsAreNamedByTheClockOfTheServices) {
  WriteDataSet("HOME", *HomeDataSet());
  // The working date stays at 200689, so a name taken from it instead of the clock would be
  // noticed.
  session.SetToday(31, 12, 2026);
  session.SetTimeOfDay(23, 59, 59);
  for (int open = 1; open <= 2; ++open) {
    ASSERT_TRUE(OpenHome()) << open;
    SaveAndCloseDataSet(session.program);
  }
  session.SetToday(1, 1, 2027);
  session.SetTimeOfDay(0, 0, 0);
  // One second later is a new day and a new year, and the name has no sequence number again.
  ASSERT_TRUE(OpenHome());
  SaveAndCloseDataSet(session.program);
  EXPECT_EQ(BackupsOf(session.program, "", "HOME"),
            (std::vector<std::string>{"HOME-20261231-235959", "HOME-20261231-235959-2",
                                      "HOME-20270101-000000"}));
}

TEST_F(OpenCloseTest, ABackupThatCannotBeWrittenIsReportedAndTheOpenGoesOn) {
  WriteDataSet("HOME", *HomeDataSet());
  const fs::path folder = session.dir() / ".coinwick-backup";
  fs::create_directory(folder);
  // The folder can be listed but nothing can be created in it.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  // Permission bits do not stop root: then the kernel's refusal is played by the device.
  if (geteuid() == 0) FailDevice(session, {{DeviceOp::Open, EACCES, 1, -1, ".coinwick-backup/"}});
  session.Type("HOME").Press(K::Enter);
  std::string status;
  session.Check([&] { status = Status(); }).Press(K::Space);
  ASSERT_TRUE(session.Run(OpenDataSet));
  EXPECT_EQ(status, "Backup Could Not Be Written... Press Space To Continue");
  EXPECT_EQ(session.program.FileOpen, 1);
  // Posting went ahead after the message: a missing backup does not hold up the opening.
  EXPECT_EQ(session.program.data.entryCount[1], 6);
  EXPECT_TRUE(fs::is_empty(folder));
  fs::permissions(folder, fs::perms::owner_all);
}

// ---- the main menu and the end of the program ----

TEST_F(OpenCloseTest, ExitProgramSavesTheOpenSet) {
  WriteDataSet("HOME", *HomeDataSet());
  // In the main menu 1 opens a file and 0 ends the program. No separate close is asked for, so the
  // saving has to come from the exit itself.
  session.Type("1HOME").Press(K::Enter).Type("0");
  ASSERT_TRUE(session.Run(MainMenu));
  EXPECT_EQ(session.program.FileOpen, 0);
  EXPECT_EQ(Lines("HOME.CW")[4], "200689");
  EXPECT_EQ(Lines("HOME.CW")[5 + 9], " 6 ");
}

TEST_F(OpenCloseTest, AHangUpSavesAndClosesTheOpenSetAndEnds) {
  WriteDataSet("HOME", *HomeDataSet());
  // With no working date set, the program takes it from the sign-on, where Enter accepts the day
  // of the clock. Setting that to 20 June 1989 keeps the usual five days due.
  session.program.WorkingDate.clear();
  session.SetToday(20, 6, 1989);
  session.Type("n").Press(K::Space).Press(K::Enter);  // colour question, sign-on, date
  session.Type("1HOME").Press(K::Enter).HangUp();
  ProgramEnd end;
  ASSERT_TRUE(session.Run([&](Program& p) { end = RunProgram(p); }));
  EXPECT_TRUE(end.forced);
  // The reported name may have its folder in front, so its last four characters are compared.
  EXPECT_EQ(end.dataSet.substr(end.dataSet.size() - 4), "HOME");
  EXPECT_TRUE(end.saved);
  // The saving message is no longer on the screen when the program has ended, so it is looked for
  // among all the statuses shown.
  const auto& shown = session.ShownStatuses();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Saving Information... Please Wait"),
            shown.end());
  EXPECT_EQ(session.program.FileOpen, 0);
  EXPECT_FALSE(session.program.lock.Held());
  EXPECT_EQ(Lines("HOME.CW")[4], "200689");
  EXPECT_EQ(Lines("HOME.CW")[5 + 9], " 6 ");
  EXPECT_EQ(session.Row(4), "");
}

TEST_F(OpenCloseTest, AHangUpWithNothingOpenWritesNothing) {
  WriteDataSet("HOME", *HomeDataSet());
  auto before = Files();
  // The hang-up comes at the main menu, after the sign-on and before a set is chosen. The end is
  // still a forced one, but it names no set.
  session.Type("n").Press(K::Space).Press(K::Enter).HangUp();
  ProgramEnd end;
  ASSERT_TRUE(session.Run([&](Program& p) { end = RunProgram(p); }));
  EXPECT_TRUE(end.forced);
  EXPECT_EQ(end.dataSet, "");
  EXPECT_EQ(Files(), before);
}

}  // namespace
}  // namespace cw::test
