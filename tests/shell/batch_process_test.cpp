// The batch commands as real processes: a file size limit, the signals that end them, two
// readers side by side, a folder they cannot write, a standard output gone away.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "files/accounts_file.h"
#include "files/backup.h"
#include "files/ledger_store.h"
#include "harness/other_copy.h"
#include "harness/processes.h"
#include "harness/session.h"
#include "harness/stop_within.h"
#include "statement_readers/statement_fixtures.h"

namespace cw::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr int kStatementLines = 400;  // a preview of about 17 KB

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// A QIF statement of `lines` payments in December 2026, each description its own.
std::string Statement(int lines) {
  std::string qif = "!Type:Bank\n";
  for (int n = 1; n <= lines; ++n)
    qif +=
        "D03/12/2026\nT-" + std::to_string(n) + ".25\nPSHOP NUMBER " + std::to_string(n) + "\n^\n";
  return qif;
}

struct Options {
  std::vector<std::string> environment;  // NAME=VALUE added for the child
  std::optional<rlim_t> fileLimit;       // RLIMIT_FSIZE in bytes; the output then to pipes
  int output = -1;                       // standard output; -1: a file read back as `out`
  bool asReader = false;                 // as nobody where the test runs as root
};

struct Ended {
  bool exited = false;  // false: killed by a signal, or still running at the deadline
  int status = -1;
  std::string out, err;
};

class BatchProcessTest : public ::testing::Test {
 protected:
  BatchProcessTest() : outputs_(session.dir().string() + "-out") {
    fs::create_directories(outputs_);
    WriteHome();
  }
  ~BatchProcessTest() override {
    fs::permissions(session.dir(), fs::perms::owner_all);
    fs::remove_all(outputs_);
  }

  // HOME: one account with a rent entry, a year from April 2026, no lock file.
  void WriteHome() {
    for (const char* file : {"HOME.CW", "HOME.TRN", "HOME.PTR", "HOME.IMP", "HOME.LCK"})
      fs::remove(session.dir() / file);
    fs::remove_all(session.dir() / std::string(kBackupFolder));
    Program& program = session.program;
    DataSet& data = program.data;
    data = DataSet{};
    data.YearStartMonth = 4;
    data.YearStartYear = 26;
    data.Year = DeriveFinancialYear(4, 26);
    data.LastUpdateDate = "150626";
    data.AccountCount = 1;
    data.Accounts[1] = {"11-22-33", "Household", "HO", 0, 0, 100, 100, 0, 0};
    data.TypeCount = 2;
    data.Types[1] = {"FOOD", "Food"};
    data.Types[2] = {"RENT", "Rent"};
    ASSERT_TRUE(CreateLedgerFiles(program, "HOME"));
    ASSERT_TRUE(AppendEntry(program, 1, {"011226", "RENT", " ", "Rent", -400}));
    ASSERT_TRUE(WriteAccountsFile(program, "HOME.CW", data.LastUpdateDate));
    CloseLedgerFiles(program);
    ResetDataSet(program);
  }

  void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(session.dir() / name, std::ios::binary) << bytes;
  }

  pid_t Start(const std::vector<std::string>& args, const Options& options = {}) {
    std::string out = (outputs_ / "out").string(), err = (outputs_ / "err").string();
    fs::remove(out);
    fs::remove(err);
    std::vector<std::string> command;
    if (options.asReader && geteuid() == 0)
      command = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    command.push_back(COINWICK_BINARY);
    command.insert(command.end(), args.begin(), args.end());
    int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
    // A file the child writes would meet the limit too: what it says goes to pipes then.
    if (options.fileLimit && (pipe(outPipe) != 0 || pipe(errPipe) != 0)) return -1;
    pid_t pid = fork();
    if (pid != 0) {
      if (options.fileLimit) {
        close(outPipe[1]);
        close(errPipe[1]);
        outPipe_ = outPipe[0];
        errPipe_ = errPipe[0];
      }
      return pid;
    }
    if (options.fileLimit) {
      out = "/dev/fd/" + std::to_string(outPipe[1]);
      err = "/dev/fd/" + std::to_string(errPipe[1]);
    }
    for (const std::string& setting : options.environment)
      putenv(const_cast<char*>(setting.c_str()));
    if (options.fileLimit) {
      rlimit limit{*options.fileLimit, *options.fileLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    int input = open("/dev/null", O_RDONLY);
    int output = options.output >= 0 ? options.output : open(out.c_str(), O_WRONLY | O_CREAT, 0644);
    int error = open(err.c_str(), O_WRONLY | O_CREAT, 0644);
    dup2(input, STDIN_FILENO);
    dup2(output, STDOUT_FILENO);
    dup2(error, STDERR_FILENO);
    std::vector<char*> argv;
    for (std::string& arg : command) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }

  // The child's end, waited for until `within` has passed.
  Ended Wait(pid_t pid, milliseconds within = milliseconds(60000)) {
    Ended ended;
    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + within;
    pid_t got = 0;
    while ((got = waitpid(pid, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(milliseconds(2));
    if (got == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return ended;
    }
    ended.exited = WIFEXITED(status);
    ended.status = ended.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
    ended.out = outPipe_ >= 0 ? ReadAll(outPipe_) : Slurp(outputs_ / "out");
    ended.err = errPipe_ >= 0 ? ReadAll(errPipe_) : Slurp(outputs_ / "err");
    outPipe_ = errPipe_ = -1;
    return ended;
  }

  Ended Run(const std::vector<std::string>& args, const Options& options = {}) {
    return Wait(Start(args, options));
  }

  // The descriptions of account 1's entries, each once however often it is there.
  std::multiset<std::string> Entries() {
    Program& program = session.program;
    EXPECT_EQ(LoadAccountsFile(session.ReadFile("HOME.CW"), program.data, LoadMode::Open),
              LoadStatus::Loaded);
    EXPECT_TRUE(OpenLedgerFiles(program, "HOME"));
    std::multiset<std::string> descriptions;
    for (int position = 1; position <= program.data.entryCount[1]; ++position)
      descriptions.insert(TrimmedDescription(ReadReportEntry(program, 1, position).description));
    CloseLedgerFiles(program);
    ResetDataSet(program);
    return descriptions;
  }

  static std::string TrimmedDescription(std::string_view description) {
    std::string text(description);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  bool LockIsFree() {
    int fd = open((session.dir() / "HOME.LCK").c_str(), O_RDONLY);
    bool free = fd < 0 || flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (fd >= 0) close(fd);
    return free;
  }

  std::vector<std::string> PartialBackups() {
    std::vector<std::string> partial;
    fs::path folder = session.dir() / std::string(kBackupFolder);
    if (fs::exists(folder))
      for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".partial") partial.push_back(entry.path().filename());
    return partial;
  }

  // What a pipe holds (the child has ended, so the pipe ends too); then closed.
  static std::string ReadAll(int fd) {
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
    close(fd);
    return bytes;
  }

  Session session;
  fs::path outputs_;
  int outPipe_ = -1, errPipe_ = -1;
};

// A pipe of one page that the test fills: a child writing more to it waits until it is read.
struct SmallPipe {
  SmallPipe() {
    EXPECT_EQ(pipe(ends), 0);
    capacity = fcntl(ends[1], F_SETPIPE_SZ, 4096);
  }
  ~SmallPipe() {
    CloseWriteEnd();
    close(ends[0]);
  }
  void CloseWriteEnd() {
    if (ends[1] >= 0) close(ends[1]);
    ends[1] = -1;
  }
  bool WaitUntilFull() {
    for (int tries = 0; tries < 30000; ++tries) {
      int held = 0;
      if (ioctl(ends[0], FIONREAD, &held) == 0 && held >= capacity) return true;
      std::this_thread::sleep_for(milliseconds(1));
    }
    return false;
  }
  void Drain() {
    CloseWriteEnd();
    char buffer[4096];
    while (read(ends[0], buffer, sizeof buffer) > 0) {
    }
  }
  int ends[2] = {-1, -1};
  int capacity = 0;
};

// A file past the size limit is a failed write, as in a session: never a death by SIGXFSZ,
// no half-made backup, the set whole as it was or mended by the next import to the
// statement's lines once each.
TEST_F(BatchProcessTest, AFileSizeLimitIsAFailedWrite) {
  constexpr int kLines = 60;
  const std::vector<std::string> import = {"import",   "HOME",           "HO",
                                           "bank.qif", "--default-type", "FOOD"};
  std::multiset<std::string> expected = {"Rent"};
  for (int n = 1; n <= kLines; ++n) expected.insert("SHOP NUMBER " + std::to_string(n));
  std::set<rlim_t> limits = {0, 1, 100, 4096, 102400};
  for (const char* file : {"HOME.CW", "HOME.TRN", "HOME.PTR"})
    for (rlim_t size : {fs::file_size(session.dir() / file)})
      for (long long step : {-1LL, 0LL, 46LL, 46LL * kLines / 2, 46LL * kLines})
        limits.insert(static_cast<rlim_t>(std::max(0LL, static_cast<long long>(size) + step)));
  for (rlim_t limit : limits) {
    WriteHome();
    WriteFile("bank.qif", Statement(kLines));
    Options limited;
    limited.fileLimit = limit;
    Ended ended = Run(import, limited);
    ASSERT_TRUE(ended.exited) << limit << ": killed by " << -ended.status;
    EXPECT_TRUE(ended.status == 0 || ended.status == 1) << limit << ": " << ended.status;
    std::istringstream lines(ended.err);
    int failures = 0;
    for (std::string line; std::getline(lines, line);) {
      EXPECT_EQ(line.rfind("coinwick: HOME: ", 0), 0u) << limit << ": " << line;
      if (line != "coinwick: HOME: Backup Could Not Be Written") ++failures;
    }
    EXPECT_EQ(failures, ended.status == 0 ? 0 : 1) << limit << ": " << ended.err;
    EXPECT_TRUE(PartialBackups().empty()) << limit;

    Ended next = Run(import);
    EXPECT_EQ(next.status, 0) << limit << ": " << next.err;
    bool seen =
        next.out.find("New 0, Match 0, Seen " + std::to_string(kLines)) != std::string::npos;
    bool fresh =
        next.out.find("New " + std::to_string(kLines) + ", Match 0, Seen 0") != std::string::npos;
    EXPECT_TRUE(seen || fresh) << limit << ": wholly there or wholly absent\n" << next.out;
    EXPECT_EQ(Entries(), expected) << limit;
    EXPECT_EQ(Run({"report", "summary", "HOME"}).status, 0) << limit;
  }
}

// A report or an export whose output file reaches the limit says so and ends with status 1.
TEST_F(BatchProcessTest, AReportPastTheSizeLimitCannotWriteItsOutput) {
  Options limited;
  limited.fileLimit = 100;
  for (std::vector<std::string> command :
       {std::vector<std::string>{"report", "types", "HOME"}, {"export", "journal", "HOME"}}) {
    limited.output = open((outputs_ / "report").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Ended ended = Run(command, limited);
    close(limited.output);
    EXPECT_EQ(fs::file_size(outputs_ / "report"), 100u);
    EXPECT_TRUE(ended.exited) << command[0];
    EXPECT_EQ(ended.status, 1) << command[0] << ended.err;
    EXPECT_NE(ended.err.find("cannot write to standard output\n"), std::string::npos) << ended.err;
    EXPECT_EQ(ended.err.find('\n'), ended.err.size() - 1) << ended.err;
    EXPECT_EQ(session.ReadFile("HOME.LCK"), "");
  }
}

// Before its first write a signal leaves the set as it was found: the import waits to write
// its preview to a full pipe, that is before anything is written.
TEST_F(BatchProcessTest, ASignalBeforeTheFirstWriteLeavesTheSetAsItWas) {
  struct Case {
    int signal;
    int status;
    const char* said;
  } cases[] = {{SIGTERM, 143, "coinwick: HOME: ended by SIGTERM\n"},
               {SIGHUP, 129, "coinwick: HOME: ended by SIGHUP\n"},
               {SIGINT, 130, "coinwick: HOME: ended by SIGINT\n"}};
  WriteFile("bank.qif", Statement(kStatementLines));
  for (const Case& c : cases) {
    auto before = session.DataFiles();
    SmallPipe output;
    Options options;
    options.output = output.ends[1];
    pid_t pid = Start({"import", "HOME", "HO", "bank.qif", "--default-type", "FOOD"}, options);
    output.CloseWriteEnd();
    ASSERT_TRUE(output.WaitUntilFull());
    kill(pid, c.signal);
    Ended ended = Wait(pid, kStopWithin);
    EXPECT_TRUE(ended.exited) << c.said << "ended within a second";
    EXPECT_EQ(ended.status, c.status);
    EXPECT_EQ(ended.err, c.said);
    EXPECT_TRUE(session.DataFiles() == before) << c.said;
    EXPECT_EQ(session.ReadFile("HOME.LCK"), "") << c.said;
    EXPECT_FALSE(fs::exists(session.dir() / std::string(kBackupFolder))) << c.said;
    EXPECT_TRUE(LockIsFree()) << c.said;
    Ended report = Run({"report", "summary", "HOME"});
    EXPECT_EQ(report.status, 0) << report.err;
  }
}

// A signal while the statement is read (its reader, a child, at work for the whole of its
// time limit) ends the import within a second: the set as it was, the child gone and no
// copy of the statement left in TMPDIR.
TEST_F(BatchProcessTest, ASignalWhileTheStatementIsReadEndsTheImport) {
  WriteFile("slow.ofx", SlowOfxFile(60000, "20261203120000[0:GMT]"));
  fs::path tmpdir = outputs_ / "tmp";
  fs::create_directory(tmpdir);
  auto before = session.DataFiles();
  Options options;
  options.environment = {"TMPDIR=" + tmpdir.string()};
  pid_t pid = Start({"import", "HOME", "HO", "slow.ofx", "--default-type", "FOOD"}, options);
  int child = ChildOf(pid);
  ASSERT_GT(child, 0);
  kill(pid, SIGTERM);
  Ended ended = Wait(pid, kStopWithin);
  EXPECT_TRUE(ended.exited) << "ended within a second";
  EXPECT_EQ(ended.status, 143);
  EXPECT_EQ(ended.err, "coinwick: HOME: ended by SIGTERM\n");
  EXPECT_TRUE(session.DataFiles() == before);
  EXPECT_TRUE(LockIsFree());
  EXPECT_FALSE(Running(child));
  EXPECT_TRUE(fs::is_empty(tmpdir));
}

// A report ended while it waits for its reader ends the same way.
TEST_F(BatchProcessTest, ASignalEndsAReportWaitingForItsReader) {
  WriteFile("bank.qif", Statement(kStatementLines));
  ASSERT_EQ(Run({"import", "HOME", "HO", "bank.qif", "--default-type", "FOOD"}).status, 0);
  SmallPipe output;
  Options options;
  options.output = output.ends[1];
  pid_t pid = Start({"report", "transactions", "HOME"}, options);
  output.CloseWriteEnd();
  ASSERT_TRUE(output.WaitUntilFull());
  kill(pid, SIGTERM);
  Ended ended = Wait(pid, kStopWithin);
  EXPECT_TRUE(ended.exited);
  EXPECT_EQ(ended.status, 143);
  EXPECT_EQ(ended.err, "coinwick: HOME: ended by SIGTERM\n");
  EXPECT_TRUE(LockIsFree());
}

// A statement on a pipe (`coinwick import HOME HO <(curl ...)`) is read as it comes: a
// writer that pauses half way is waited for, and a signal in that wait ends the import.
TEST_F(BatchProcessTest, AStatementOnAPipeIsReadAsItComes) {
  const std::string statement = Statement(kStatementLines);
  const std::string half = statement.substr(0, statement.size() / 2);
  for (bool signalled : {false, true}) {
    auto before = session.DataFiles();
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    fcntl(ends[0], F_SETFD, 0);  // the import's statement file, /dev/fd/N
    pid_t pid = Start({"import", "HOME", "HO", "/dev/fd/" + std::to_string(ends[0]),
                       "--default-type", "FOOD", "--dry-run"});
    ASSERT_EQ(write(ends[1], half.data(), half.size()), static_cast<ssize_t>(half.size()));
    int held = 1;
    for (int tries = 0; tries < 30000 && held > 0; ++tries) {
      ioctl(ends[0], FIONREAD, &held);
      std::this_thread::sleep_for(milliseconds(1));
    }
    close(ends[0]);
    EXPECT_EQ(held, 0) << "the import took the first half";
    std::this_thread::sleep_for(milliseconds(100));  // the writer's pause
    if (signalled) {
      kill(pid, SIGTERM);  // the writer still there, silent
      Ended ended = Wait(pid, kStopWithin);
      close(ends[1]);
      EXPECT_EQ(ended.status, 143) << ended.err;
      EXPECT_EQ(ended.err, "coinwick: HOME: ended by SIGTERM\n");
    } else {
      std::string rest = statement.substr(half.size());
      EXPECT_EQ(write(ends[1], rest.data(), rest.size()), static_cast<ssize_t>(rest.size()));
      close(ends[1]);
      Ended ended = Wait(pid);
      EXPECT_EQ(ended.status, 0) << ended.err;
      EXPECT_NE(ended.out.find("New 400, Match 0, Seen 0"), std::string::npos) << ended.out;
    }
    EXPECT_TRUE(session.DataFiles() == before);
    EXPECT_TRUE(LockIsFree());
  }
}

// Dry runs read under the reader's lock: side by side with each other and with reports, but
// not beside a writer, which they also keep out while they read.
TEST_F(BatchProcessTest, DryRunsReadSideBySide) {
  WriteFile("bank.qif", Statement(kStatementLines));
  const std::vector<std::string> dryRun = {"import", "HOME", "HO", "bank.qif", "--dry-run"};
  SmallPipe output;
  Options options;
  options.output = output.ends[1];
  pid_t first = Start(dryRun, options);
  output.CloseWriteEnd();
  ASSERT_TRUE(output.WaitUntilFull());
  Ended second = Run(dryRun);
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_NE(second.out.find("New 400, Match 0, Seen 0"), std::string::npos);
  EXPECT_EQ(Run({"report", "summary", "HOME"}).status, 0);
  Ended writer = Run({"import", "HOME", "HO", "bank.qif"});
  EXPECT_EQ(writer.status, 1);
  EXPECT_EQ(writer.err, "coinwick: HOME: File Is In Use\n");
  output.Drain();
  Ended ended = Wait(first);
  EXPECT_EQ(ended.status, 0) << ended.err;

  OtherCopy terminalSession(session.program, "HOME");  // holds the writer's lock
  ASSERT_TRUE(terminalSession.Locked());
  Ended refused = Run(dryRun);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "coinwick: HOME: File Is In Use\n");
}

TEST_F(BatchProcessTest, ADryRunReadsAFolderItCannotWrite) {
  WriteFile("bank.qif", Statement(2));
  for (const auto& entry : fs::directory_iterator(session.dir()))
    fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write |
                                      fs::perms::group_read | fs::perms::others_read);
  fs::permissions(session.dir(), fs::perms::owner_read | fs::perms::owner_exec |
                                     fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  auto before = session.DataFiles();
  Options reader;
  reader.asReader = true;
  Ended ended = Run({"import", "HOME", "HO", "bank.qif", "--dry-run"}, reader);
  EXPECT_EQ(ended.status, 0) << ended.err;
  EXPECT_EQ(ended.out,
            "New   03/12/26             -1.25 SHOP NUMBER 1  (left out)\n"
            "New   03/12/26             -2.25 SHOP NUMBER 2  (left out)\n"
            "New 2, Match 0, Seen 0, Year 0, Full 0\n");
  EXPECT_FALSE(fs::exists(session.dir() / "HOME.LCK"));
  EXPECT_TRUE(session.DataFiles() == before);
}

// A reader that went away ends a command quietly with status 1, as tools on a pipe end; an
// output that fails otherwise is said. An import whose preview cannot be written writes nothing.
TEST_F(BatchProcessTest, AStandardOutputGoneAwayEndsQuietly) {
  WriteFile("bank.qif", Statement(kStatementLines));
  const std::vector<std::vector<std::string>> commands = {
      {"report", "types", "HOME"},
      {"export", "csv", "HOME"},
      {"import", "HOME", "HO", "bank.qif", "--dry-run"},
      {"import", "HOME", "HO", "bank.qif", "--default-type", "FOOD"},
      {"--help"}};
  auto before = session.DataFiles();
  for (const auto& command : commands) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    Options closed;
    closed.output = ends[1];
    Ended gone = Wait(Start(command, closed));
    close(ends[1]);
    EXPECT_EQ(gone.status, 1) << command[0] << gone.err;
    EXPECT_EQ(gone.err, "") << command[0];

    Options full;
    full.output = open("/dev/full", O_WRONLY);
    Ended failed = Wait(Start(command, full));
    close(full.output);
    EXPECT_EQ(failed.status, 1) << command[0];
    EXPECT_NE(failed.err.find("cannot write to standard output\n"), std::string::npos)
        << failed.err;
    EXPECT_EQ(failed.err.find('\n'), failed.err.size() - 1) << failed.err;
    EXPECT_TRUE(session.DataFiles() == before) << command[0];
    EXPECT_FALSE(fs::exists(session.dir() / std::string(kBackupFolder))) << command[0];
  }
}

// An ISO 8859-1 locale built for the test (none need be installed): the preview and the codes
// the refusals echo are in its bytes, as report mode's.
TEST_F(BatchProcessTest, InAnIso8859Dash1LocaleTheImportSpeaksIt) {
  const std::string name = "en_GB.ISO-8859-1";
  std::string build =
      "localedef -i en_GB -f ISO-8859-1 '" + (outputs_ / name).string() + "' >/dev/null 2>&1";
  if (std::system(build.c_str()) != 0) GTEST_SKIP() << "needs localedef";
  Options latin1;
  latin1.environment = {"LOCPATH=" + outputs_.string(), "LC_ALL=" + name};
  WriteFile("bank.qif",
            "!Type:Bank\nD03/12/2026\nT-2.50\nPCAF\xC3\x89 \xC2\xA3"
            "2\n^\n");
  Ended preview = Run({"import", "HOME", "HO", "bank.qif", "--dry-run"}, latin1);
  EXPECT_EQ(preview.status, 0) << preview.err;
  EXPECT_EQ(preview.out,
            "New   03/12/26             -2.50 CAF\xC9 \xA3"
            "2  (left out)\n"
            "New 1, Match 0, Seen 0, Year 0, Full 0\n");
  Ended account = Run({"import", "HOME", "\xE9", "bank.qif"}, latin1);
  EXPECT_EQ(account.status, 2);
  EXPECT_EQ(account.err, "coinwick: HOME: no account \xC9\n");
  Ended type = Run({"import", "HOME", "HO", "bank.qif", "--default-type", "\xE9\xA3"}, latin1);
  EXPECT_EQ(type.status, 2);
  EXPECT_EQ(type.err, "coinwick: HOME: no transaction type \xC9\xA3 to give a line\n");
}

}  // namespace
}  // namespace cw::test
