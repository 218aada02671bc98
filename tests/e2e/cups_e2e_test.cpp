// A report printed through a real CUPS queue: a private cupsd on its own free port and
// configuration folder, a raw queue whose device is a small backend that writes each job to
// a file (CUPS's own file: device sends nothing for a raw queue), and the printer command
// `lp -o raw` as COINWICK_PRINTER would give it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "ledger/ledger_screen_fixture.h"
#include "reports/manual_transactions_report.h"
#include "reports/report_fixture.h"
#include "reports/report_writer.h"
#include "device/print_command.h"

extern char** environ;

namespace cw::test {
namespace {

namespace fs = std::filesystem;

int FreePort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
    port = ntohs(address.sin_port);
  ::close(fd);
  return port;
}

void WriteFile(const fs::path& path, const std::string& text, fs::perms perms) {
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, perms);
}

bool Quietly(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

class PrivateCups {
 public:
  PrivateCups() : port_(FreePort()) {
    std::string pattern = (fs::temp_directory_path() / "coinwick-cups-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    for (const char* sub : {"spool", "cache", "state", "logs", "bin/backend"})
      fs::create_directories(dir_ / sub);
    for (const char* open : {"tmp", "out"}) {
      fs::create_directories(dir_ / open);
      fs::permissions(dir_ / open, fs::perms::all);
    }
    fs::create_directory_symlink("/usr/lib/cups/daemon", dir_ / "bin/daemon");
    WriteFile(dir_ / "bin/backend/capture",
              "#!/bin/sh\n[ $# -eq 0 ] && exit 0\ncat \"${6:--}\" > \"${DEVICE_URI#capture:}\"\n",
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                  fs::perms::others_read | fs::perms::others_exec);
    WriteConfiguration();
    Start();
  }
  ~PrivateCups() {
    if (pid_ > 0) {
      ::kill(pid_, SIGTERM);
      ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  bool Ready() const { return ready_; }
  std::string Server() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string PrinterCommand() const { return "lp -h " + Server() + " -d coinwick -o raw"; }
  fs::path Output() const { return dir_ / "out/job.prn"; }

  // The printed file once it has `size` bytes, or what there is after ten seconds.
  std::string WaitForOutput(std::size_t size) const {
    for (int poll = 0; poll < 200; ++poll) {
      std::error_code error;
      if (fs::file_size(Output(), error) >= size && !error) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    std::ifstream in(Output(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

 private:
  void WriteConfiguration() {
    WriteFile(dir_ / "cupsd.conf",
              "Listen " + Server() +
                  "\nLogLevel warn\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n",
              fs::perms::owner_read | fs::perms::owner_write);
    std::string d = dir_.string();
    WriteFile(dir_ / "cups-files.conf",
              "ServerRoot " + d + "\nServerBin " + d + "/bin\nRequestRoot " + d +
                  "/spool\nCacheDir " + d + "/cache\nStateDir " + d + "/state\nTempDir " + d +
                  "/tmp\nErrorLog " + d + "/logs/error_log\nAccessLog " + d +
                  "/logs/access_log\nPageLog " + d + "/logs/page_log\n",
              fs::perms::owner_read | fs::perms::owner_write);
  }

  void Start() {
    std::string conf = (dir_ / "cupsd.conf").string(), files = (dir_ / "cups-files.conf").string();
    char program[] = "/usr/sbin/cupsd", foreground[] = "-f", c[] = "-c", s[] = "-s";
    char* argv[] = {program, foreground, c, conf.data(), s, files.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, program, &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (pid_ <= 0) return;
    for (int poll = 0; poll < 100 && !ready_; ++poll) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ready_ = Quietly("lpstat -h " + Server() + " -r");
    }
    ready_ = ready_ &&
             Quietly("lpadmin -h " + Server() + " -p coinwick -E -v capture:" + Output().string());
  }

  int port_;
  fs::path dir_;
  pid_t pid_ = -1;
  bool ready_ = false;
};

TEST(EndToEnd, AReportPrintedThroughARealCupsQueueArrivesByteForByte) {
  if (!fs::exists("/usr/sbin/cupsd") || !Quietly("command -v lp lpadmin lpstat"))
    GTEST_SKIP() << "CUPS (cups-daemon, cups-client) is not installed";
  PrivateCups cups;
  ASSERT_TRUE(cups.Ready()) << "the private cupsd did not start";

  LedgerBooks books;
  books.Prefill(1, {{"010226", "FOOD", "*",
                     "Gas \x9C"
                     "5 bill",
                     -20},
                    {"100226", "FOOD", "", "gasket", 5}});
  SetCriteria(books.p, "010126", "311226");
  {
    ReportWriter writer(books.p, std::make_unique<PrinterPaper>(books.p));
    WriteManualTransactionsReport(writer, 3, false);
  }
  std::string report = books.s.ReadFile("PRN");
  ASSERT_GT(report.size(), 500u);

  std::string command = cups.PrinterCommand();
  books.p.services.printJob = [&](std::string_view job) { RunPrinterCommand({command}, job); };
  books.s.Press(K::Down, 2).Press(K::Enter).Press(K::Esc).Type("p").Press(K::Space).Type("n");
  ASSERT_TRUE(books.s.Run(ManualTransactionsReport));
  EXPECT_EQ(cups.WaitForOutput(report.size()), report);
}

}  // namespace
}  // namespace cw::test
