// Printing from the real program when the printer lets it down: a printer that keeps the
// report waiting for ever is left on Esc, a termination or a closed terminal; a reader that
// goes away early; what a failed printer command said, and its time limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <thread>

#include "dataset/open_close.h"
#include "e2e/e2e_steps.h"
#include "e2e/tmux_pane.h"
#include "files/accounts_file.h"
#include "files/ledger_store.h"
#include "harness/printer_pipe.h"
#include "harness/session.h"

namespace cw::test {
namespace {

namespace fs = std::filesystem;

constexpr int kAccounts = 3;
constexpr int kEntriesEach = 400;
const std::string kQuestion = "Printer Not Ready... Retry Or Ignore (R/I)?";

// BIG: three accounts of 400 entries in May 1989, a transactions report of some 100 KB,
// more than a pipe holds.
void WriteBigDataSet(const fs::path& dir) {
  Session writer;
  Program& program = writer.program;
  DataSet& data = program.data;
  data.YearStartMonth = 4;
  data.YearStartYear = 89;
  data.Year = DeriveFinancialYear(4, 89);
  data.AccountCount = kAccounts;
  data.Accounts[1] = {"111", "Bank", "BK", 0, 0, 0, 0, 0, 0};
  data.Accounts[2] = {"222", "Savings", "SV", 0, 0, 0, 0, 0, 0};
  data.Accounts[3] = {"333", "Card", "CA", 0, 0, 0, 0, 0, 0};
  data.TypeCount = 1;
  data.Types[1] = {"FOOD", "Food"};
  std::string stem = (dir / "BIG").string();
  ASSERT_TRUE(CreateLedgerFiles(program, stem));
  for (int a = 1; a <= kAccounts; ++a)
    for (int e = 0; e < kEntriesEach; ++e) {
      std::string day = std::to_string(10 + e % 19);
      ASSERT_TRUE(AppendEntry(program, a, {day + "0589", "FOOD", "", "Entry " + std::to_string(e), -1}));
    }
  ASSERT_TRUE(WriteAccountsFile(program, stem + ".CW", "200689"));
  CloseLedgerFiles(program);
}

void OpenBigAtReports(TmuxPane& pane) {
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, "200689"));
  ASSERT_NO_FATAL_FAILURE(WriteBigDataSet(pane.dir()));
  ASSERT_NO_FATAL_FAILURE(ChooseOpenFile(pane, "BIG"));
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
  pane.Literal("4");
  ASSERT_TRUE(pane.WaitFor("Coinwick Reports Menu"));
}

void ToPrinter(TmuxPane& pane) {
  ASSERT_TRUE(pane.WaitFor("Send To Printer Or Screen (P/S)?"));
  pane.Literal("p");
  ASSERT_TRUE(pane.WaitFor("Ready Printer And Press Space To Print Or [Esc] To Cancel"));
  pane.Keys("Space");
}

void PrintTypes(TmuxPane& pane) {
  pane.Literal("1");
  ASSERT_NO_FATAL_FAILURE(ToPrinter(pane));
}

void PrintAllTransactions(TmuxPane& pane) {
  pane.Literal("5");
  ASSERT_TRUE(pane.WaitFor("Press Enter To Select For Report Or Esc To Cancel"));
  for (int a = 1; a <= kAccounts; ++a) pane.Keys("Down");
  pane.Keys("Enter");
  ASSERT_TRUE(pane.WaitFor("Press [Esc] To Finish"));
  pane.Keys("Escape");
  ASSERT_NO_FATAL_FAILURE(ToPrinter(pane));
  ASSERT_TRUE(pane.WaitFor("New Page Between Accounts (Y/N)?"));
  pane.Literal("n");
}

// The three printers that once kept the program waiting for ever.
struct Hang {
  const char* what;
  std::string environment;
  bool pipe;  // PRN a pipe whose reader never reads
  void (*print)(TmuxPane&);
};
const Hang kHangs[] = {
    {"PRN a pipe never read", "", true, PrintAllTransactions},
    {"a command that never ends", "COINWICK_PRINTER='sleep 3600'", false, PrintTypes},
    {"a command that stops reading", "COINWICK_PRINTER='head -c 100 >/dev/null; sleep 3600'",
     false, PrintAllTransactions},
};

// The program left waiting on the printer, the pipe's reader held by `pipe`.
void WaitingOnThePrinter(TmuxPane& pane, const Hang& hang, std::optional<PrinterPipe>& pipe) {
  ASSERT_NO_FATAL_FAILURE(OpenBigAtReports(pane));
  if (hang.pipe) pipe.emplace(pane.dir() / "PRN", PrinterPipe::Reader::NeverReads);
  ASSERT_NO_FATAL_FAILURE(hang.print(pane));
  ASSERT_TRUE(pane.WaitFor("Printing... Please Wait"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

// Closed as Close File closes it: the lock free, the in-use byte gone, every entry there.
void ExpectClosedWhole(const fs::path& dir, const std::string& what) {
  EXPECT_EQ(FileBytes(dir / "BIG.LCK"), "") << what;
  int lock = ::open((dir / "BIG.LCK").c_str(), O_RDONLY);
  EXPECT_EQ(::flock(lock, LOCK_EX | LOCK_NB), 0) << what;
  ::close(lock);
  EXPECT_FALSE(fs::exists(dir / "BIG.CW.new")) << what;
  Session reader;
  reader.program.DataPath = dir.string() + "/";
  reader.Type("BIG").Press(K::Enter);
  ASSERT_TRUE(reader.Run([](Program& program) { ASSERT_TRUE(OpenDataSetFiles(program)); }))
      << what;
  for (int a = 1; a <= kAccounts; ++a)
    EXPECT_EQ(reader.program.data.entryCount[a], kEntriesEach) << what << " account " << a;
}

// Each hanging printer, the program left waiting on it and then ended by `end`, which
// gives back whether it ended.
void EndEachPrinterWait(const std::function<bool(TmuxPane&, const Hang&)>& end) {
  for (const Hang& hang : kHangs) {
    TmuxPane pane(80, 25, hang.environment);
    std::optional<PrinterPipe> pipe;
    ASSERT_NO_FATAL_FAILURE(WaitingOnThePrinter(pane, hang, pipe)) << hang.what;
    ASSERT_TRUE(end(pane, hang)) << hang.what;
    ExpectClosedWhole(pane.dir(), hang.what);
  }
}

TEST(EndToEnd, ATerminationEndsAPrinterWaitAndClosesTheDataSet) {
  EndEachPrinterWait([](TmuxPane& pane, const Hang& hang) {
    if (::kill(pane.ProgramPid(), SIGTERM) != 0 || !pane.WaitUntilEnded()) return false;
    EXPECT_EQ(pane.ExitStatus(), 128 + SIGTERM) << hang.what << ": " << pane.Stderr();
    return true;
  });
}

TEST(EndToEnd, AClosedTerminalEndsAPrinterWaitAndClosesTheDataSet) {
  EndEachPrinterWait([](TmuxPane& pane, const Hang&) {
    int pid = pane.ProgramPid();
    pane.CloseTerminal();
    return ProcessEnds(pid);
  });
}

TEST(EndToEnd, EscEndsAPrinterWaitAndTheProgramGoesOn) {
  for (const Hang& hang : kHangs) {
    TmuxPane pane(80, 25, hang.environment);
    std::optional<PrinterPipe> pipe;
    ASSERT_NO_FATAL_FAILURE(WaitingOnThePrinter(pane, hang, pipe)) << hang.what;
    pane.Keys("Escape");
    ASSERT_TRUE(pane.WaitFor("Printing Abandoned... Press Space To Continue")) << hang.what;
    pane.Keys("Space");
    EXPECT_TRUE(pane.WaitFor("Coinwick Reports Menu")) << hang.what;
  }
}

// PRN's reader takes 100 bytes and goes away while the program writes: the printer is not
// ready, one Ignore leaves the report, and the program lives on.
TEST(EndToEnd, APrinterThatGoesAwayMidReportIsNotReady) {
  TmuxPane pane;
  ASSERT_NO_FATAL_FAILURE(OpenBigAtReports(pane));
  PrinterPipe pipe(pane.dir() / "PRN", PrinterPipe::Reader::ClosesEarly);
  ASSERT_NO_FATAL_FAILURE(PrintAllTransactions(pane));
  ASSERT_TRUE(pane.WaitFor(kQuestion));
  pane.Literal("i");
  ASSERT_TRUE(pane.WaitFor("Coinwick Reports Menu"));
  EXPECT_EQ(pipe.Read().substr(0, 6), "\x1B" "C" "\x42" "\x1B" "N" "\x05");
  pane.Literal("0");
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
}

// A printer command that fails says why before the question; one that has not finished
// within COINWICK_PRINTER_TIMEOUT seconds says it did not answer, and is not ready.
TEST(EndToEnd, AFailedPrinterCommandSaysWhyAndOneThatHangsTimesOut) {
  struct Case {
    std::string environment;
    std::string said;
  } cases[] = {
      {"COINWICK_PRINTER=\"echo 'lp: The printer or class does not exist.' >&2; exit 1\"",
       "lp: The printer or class does not exist.... Press Space To Continue"},
      {"COINWICK_PRINTER='sleep 3600' COINWICK_PRINTER_TIMEOUT=1",
       "Printer Did Not Answer In 1 Second... Press Space To Continue"},
  };
  for (const auto& c : cases) {
    TmuxPane pane(80, 25, c.environment);
    ASSERT_NO_FATAL_FAILURE(OpenBigAtReports(pane));
    ASSERT_NO_FATAL_FAILURE(PrintTypes(pane));
    ASSERT_TRUE(pane.WaitFor(c.said)) << c.environment;
    pane.Keys("Space");
    ASSERT_TRUE(pane.WaitFor(kQuestion)) << c.environment;
    pane.Literal("i");
    EXPECT_TRUE(pane.WaitFor("Coinwick Reports Menu")) << c.environment;
  }
}

// Retry sends the report again, and while the printer keeps it waiting the status line
// says so, not the question just answered.
TEST(EndToEnd, ARetriedPrintJobSaysItIsPrinting) {
  // Fails at once the first time, then takes the job and never finishes.
  TmuxPane pane(80, 25,
                "COINWICK_PRINTER=\"test -e retried && exec sleep 3600; touch retried; exit 1\"");
  ASSERT_NO_FATAL_FAILURE(OpenBigAtReports(pane));
  ASSERT_NO_FATAL_FAILURE(PrintTypes(pane));
  ASSERT_TRUE(pane.WaitFor(kQuestion));
  pane.Literal("r");
  EXPECT_TRUE(pane.WaitFor("Printing... Please Wait"));
  EXPECT_EQ(pane.Lines()[24].find("Retry Or Ignore"), std::string::npos) << pane.Lines()[24];
  pane.Keys("Escape");
  EXPECT_TRUE(pane.WaitFor("Printing Abandoned... Press Space To Continue"));
}

}  // namespace
}  // namespace cw::test
