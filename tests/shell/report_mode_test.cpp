// The report mode through the real binary: the charset of its output, closed standard
// descriptors and a folder it cannot write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "files/accounts_file.h"
#include "files/ledger_store.h"
#include "harness/other_copy.h"
#include "harness/run_day.h"
#include "harness/session.h"
#include "reports/report_fixture.h"

namespace cw::test {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the carriage returns and the code page bytes as written. A file that cannot be
// opened gives an empty string.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The status is the exit code, or -1 if the command did not exit normally.
struct Ran {
  int status;
  std::string out, err;
};

// Builds a small data set HOME on disk, then runs the real binary on it through the shell. The
// captured output goes to a folder beside the session's, so it neither shows up among the data
// files being compared nor suffers when a test takes away write permission.
class ReportModeTest : public ::testing::Test {
 protected:
  ReportModeTest() : outputs_(session.dir().string() + "-out") {
    fs::create_directories(outputs_);
    Program& program = session.program;
    DataSet& data = program.data;
    data.YearStartMonth = 1;
    data.YearStartYear = 26;
    data.Year = DeriveFinancialYear(1, 26);
    data.LastUpdateDate = "010126";
    data.AccountCount = 1;
    data.Accounts[1] = {"11-22-33", "Household", "HO", 0, 0, 0, 0, 0, 0};
    data.TypeCount = 2;
    // Text is stored in code page 437, where \x82 is e acute and \x9C the pound sign. These two
    // characters make the charsets tell apart.
    data.Types[1] = {"FOOD", "Caf\x82 lunches"};
    // The literal is split because C is a hex digit and would otherwise be read as part of the
    // \x9C escape.
    data.Types[2] = {"\x9C" "CSH", "Cash \x9C notes"};
    EXPECT_TRUE(CreateLedgerFiles(program, "HOME"));
    EXPECT_TRUE(WriteAccountsFile(program, "HOME.CW", data.LastUpdateDate));
    // The files are closed and the lock file removed so that each test starts with a data set no
    // one is using.
    CloseLedgerFiles(program);
    fs::remove(session.dir() / "HOME.LCK");
  }
  ~ReportModeTest() override {
    // A test may have made the folder read-only. Full rights are given back here, before the
    // session member is destroyed.
    fs::permissions(session.dir(), fs::perms::owner_all);
    fs::remove_all(outputs_);
  }

  // `redirections` replace the usual ones (stdin from /dev/null, stdout and stderr to files).
  Ran Run(const std::string& args, const std::string& redirections = "",
          const std::string& prefix = "") {
    std::string out = (outputs_ / "out").string(), err = (outputs_ / "err").string();
    fs::remove(out);
    fs::remove(err);
    // The shell applies redirections from left to right, so those passed in come last and override
    // the usual ones. The prefix stands directly before the binary, which lets it hold variable
    // settings as well as a command that starts the binary.
    std::string command = "cd '" + session.dir().string() + "' && " + prefix + " '" +
                          COINWICK_BINARY + "' report types HOME " + args + " </dev/null >'" + out +
                          "' 2>'" + err + "' " + redirections;
    RunDay day;
    int status = std::system(command.c_str());
    // The report prints the day it was made. Pinned turns that into the fixed day PlainTypes
    // expects, so the comparison holds on any date.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, day.Pinned(Slurp(out)), Slurp(err)};
  }

  // The types report as plain text, its pound sign and e acute given.
  static std::string PlainTypes(const std::string& pound, const std::string& eAcute) {
    const std::string margin(22, ' ');
    return std::string(16, ' ') + "List Of Transaction Types Produced On " + kRunDay + "\r\n\r\n" +
           margin + "Type  Description\r\n" + margin + std::string(36, '-') + "\r\n" + margin +
           "FOOD  Caf" + eAcute + " lunches\r\n" + margin + pound + "CSH  Cash " + pound +
           " notes\r\n";
  }

  // Root reads and writes anywhere, so there the report runs as nobody.
  static std::string AsReader() {
    // The variable comes first so that setpriv hands it on to the binary. Without root the prefix
    // only sets the locale, and the report runs as the owner of the files.
    return "LC_ALL=C " +
           std::string(geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "");
  }

  // The session must stay declared before outputs_, whose path is built from the session's folder.
  Session session;
  fs::path outputs_;
};

TEST_F(ReportModeTest, TheReportIsInTheLocalesCharsetOrTheOneAsked) {
  // The rows show which setting wins: --encoding overrules the locale, and --printer-codes gives
  // code page 437 bytes between the page codes and a form feed even in a UTF-8 locale. A character
  // the charset lacks becomes a question mark.
  const std::string utf8 = PlainTypes("\xC2\xA3", "\xC3\xA9");
  struct Case {
    const char* locale;
    const char* options;
    std::string out;
  } cases[] = {
      {"C.UTF-8", "", utf8},
      {"C", "", PlainTypes("?", "?")},
      {"POSIX", "", PlainTypes("?", "?")},
      {"C", "--encoding UTF-8", utf8},
      {"C.UTF-8", "--encoding iso-8859-1", PlainTypes("\xA3", "\xE9")},
      {"C.UTF-8", "--encoding ascii", PlainTypes("?", "?")},
      {"C.UTF-8", "--encoding cp437", PlainTypes("\x9C", "\x82")},
      {"C.UTF-8", "--printer-codes", kPageCodes + PlainTypes("\x9C", "\x82") + kFormFeed},
      {"C.UTF-8", "--printer-codes --encoding cp437",
       kPageCodes + PlainTypes("\x9C", "\x82") + kFormFeed},
  };
  for (const Case& c : cases) {
    Ran ran = Run(c.options, "", std::string("LC_ALL=") + c.locale);
    EXPECT_EQ(ran.status, 0) << c.locale << " " << c.options << ran.err;
    EXPECT_EQ(ran.out, c.out) << c.locale << " " << c.options;
  }
}

// An ISO 8859-1 locale built for the test (none need be installed): the report and the
// codes its refusals echo are in its bytes.
TEST_F(ReportModeTest, InAnIso8859Dash1LocaleTheReportAndItsMessagesAreInIt) {
  const std::string name = "en_GB.ISO-8859-1";
  std::string build = "localedef -i en_GB -f ISO-8859-1 '" + (outputs_ / name).string() +
                      "' >/dev/null 2>&1";
  if (std::system(build.c_str()) != 0) GTEST_SKIP() << "needs localedef";
  // LOCPATH makes the C library look for the locale in the output folder, where localedef has just
  // put it.
  std::string locale = "LOCPATH='" + outputs_.string() + "' LC_ALL=" + name;
  Ran report = Run("", "", locale);
  EXPECT_EQ(report.out, PlainTypes("\xA3", "\xE9")) << report.err;
  Ran refused = Run("--type '\xE9\xA3'", "", locale);
  EXPECT_EQ(refused.status, 2);
  // The code is put in capitals before it is looked up and echoed: \xE9, small e acute, comes back
  // as \xC9, and the pound sign has no other case. Status 2 marks a mistake in the command, where
  // trouble with the files gives 1.
  EXPECT_EQ(refused.err, "coinwick: HOME: no transaction type \xC9\xA3\n");
}

// The pound-sign string is a printer's: on paper it stands for the pound, in text "£" does.
TEST_F(ReportModeTest, ThePrintersPoundSignIsOnlyInThePrintersBytes) {
  // The ninth line, #, is the pound-sign string, and the last, ESC @, is sent ahead of the page
  // codes. The test needs both to differ from the defaults to see where they turn up.
  std::ofstream(session.dir() / "CWSETUP.DAT", std::ios::binary)
      << "1\r\n14\r\n2\r\n15\r\n4\r\n11\r\n66\r\n5\r\n#\r\n\x0C\r\n\x1B" "C\r\n\x1B" "N\r\n"
         "reserved\r\n\x1B@\r\n";
  Ran text = Run("", "", "LC_ALL=C.UTF-8");
  EXPECT_EQ(text.out, PlainTypes("\xC2\xA3", "\xC3\xA9")) << text.err;
  Ran paper = Run("--printer-codes", "", "LC_ALL=C.UTF-8");
  // Only the pound sign is replaced by the string; the e acute keeps its code page byte \x82.
  EXPECT_EQ(paper.out, "\x1B@" + kPageCodes + PlainTypes("#", "\x82") + kFormFeed) << paper.err;
}

TEST_F(ReportModeTest, ContradictoryEncodingsAreAMistakeOfTheCommand) {
  for (const char* options : {"--printer-codes --encoding utf-8", "--encoding koi8-r"}) {
    Ran ran = Run(options, "", "LC_ALL=C.UTF-8");
    EXPECT_EQ(ran.status, 2) << options;
    EXPECT_EQ(ran.out, "") << options;
    // The first newline must also be the last character, so a message spread over several lines
    // fails.
    EXPECT_EQ(ran.err.find('\n'), ran.err.size() - 1) << ran.err;
  }
}

// A closed descriptor must never be taken by a data file: the report would go into it.
TEST_F(ReportModeTest, ClosedStandardDescriptorsLeaveTheFilesAlone) {
  // Opening a file takes the lowest free descriptor, so with standard output closed the next file
  // opened could become number 1 and receive the report. With standard error closed as well, only
  // the exit status can tell of the failure.
  const std::string cannotWrite = "coinwick: cannot write to standard output\n";
  struct Case {
    const char* redirections;
    int status;
    bool toOut;
    std::string err;
  } cases[] = {
      {">&-", 1, false, cannotWrite},
      {"<&-", 0, true, ""},
      {"2>&-", 0, true, ""},
      {"<&- >&- 2>&-", 1, false, ""},
  };
  auto before = session.DataFiles();
  for (const Case& c : cases)
    for (bool lockFileFirst : {false, true}) {
      // The first pass makes the program create the lock file and the second starts with what the
      // earlier runs left, since either way of opening it could land on a closed descriptor's
      // number.
      if (!lockFileFirst) fs::remove(session.dir() / "HOME.LCK");
      Ran ran = Run("", c.redirections, "LC_ALL=C");
      EXPECT_EQ(ran.status, c.status) << c.redirections << lockFileFirst;
      EXPECT_EQ(ran.out, c.toOut ? PlainTypes("?", "?") : "") << c.redirections;
      EXPECT_EQ(ran.err, c.err) << c.redirections;
      EXPECT_EQ(session.ReadFile("HOME.LCK"), "") << c.redirections << lockFileFirst;
      EXPECT_TRUE(session.DataFiles() == before) << c.redirections;
      // An ordinary run afterwards shows that the data set was not left locked. Only its status
      // counts, as it takes whatever locale the tests run in.
      EXPECT_EQ(Run("").status, 0) << "after " << c.redirections;
    }
}

TEST_F(ReportModeTest, AFolderThatCannotBeWrittenIsStillReported) {
  std::string expected = PlainTypes("?", "?");
  for (const auto& entry : fs::directory_iterator(session.dir()))
    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write |
                                      fs::perms::group_read | fs::perms::others_read);
  fs::permissions(session.dir(), fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  Ran unlocked = Run("", "", AsReader());
  EXPECT_EQ(unlocked.status, 0) << unlocked.err;
  EXPECT_EQ(unlocked.out, expected);
  // The folder gives no one write permission, so the reader cannot create a lock file and must
  // report without one.
  EXPECT_FALSE(fs::exists(session.dir() / "HOME.LCK"));

  OtherCopy other(session.program, "HOME");  // makes the lock file, mode 0600
  ASSERT_TRUE(other.Locked());
  Ran inUse = Run("", "", AsReader());
  EXPECT_EQ(inUse.status, 1);
  // Run as nobody, the reader cannot even open root's lock file and so cannot tell whether it is
  // held. Run as the owner, it can open it and sees the lock.
  EXPECT_EQ(inUse.err, geteuid() == 0 ? "coinwick: HOME: cannot lock the data set\n"
                                      : "coinwick: HOME: File Is In Use\n");
  // With read permission for others, the reader can open the lock file and gives the same answer
  // whoever runs the test.
  fs::permissions(session.dir() / "HOME.LCK", fs::perms::others_read, fs::perm_options::add);
  inUse = Run("", "", AsReader());
  EXPECT_EQ(inUse.err, "coinwick: HOME: File Is In Use\n");
  // With its holder gone the lock must no longer count, and the report runs again.
  other.Kill();
  Ran shared = Run("", "", AsReader());
  EXPECT_EQ(shared.status, 0) << shared.err;
  EXPECT_EQ(shared.out, expected);
}

// The program makes its files readable by their owner only: another user's report is told
// it cannot read one, not that the data set is missing, and leaves no lock file.
TEST_F(ReportModeTest, AFileTheReaderCannotReadIsSaidSo) {
  // Everyone may write in the folder here, so a missing lock file at the end is the program's
  // doing and not a matter of permissions.
  fs::permissions(session.dir(), fs::perms::all);
  for (const char* unreadable : {"HOME.CW", "HOME.TRN", "HOME.PTR"}) {
    // The unreadable file gets write permission for its owner and nothing else, which keeps out
    // the owner as well as nobody. The other two stay readable, so the message can only be about
    // this one.
    for (const char* file : {"HOME.CW", "HOME.TRN", "HOME.PTR"})
      fs::permissions(session.dir() / file,
                      file == std::string(unreadable)
                          ? fs::perms::owner_write
                          : fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    Ran ran = Run("", "", AsReader());
    EXPECT_EQ(ran.status, 1) << unreadable;
    EXPECT_EQ(ran.err, "coinwick: HOME: cannot read " + std::string(unreadable) + "\n");
    EXPECT_FALSE(fs::exists(session.dir() / "HOME.LCK")) << unreadable;
  }
}

}  // namespace
}  // namespace cw::test
