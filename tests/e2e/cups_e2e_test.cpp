// Reports printed through real CUPS queues: a private cupsd on its own free port and
// configuration folder, each queue's device a small backend that writes each job to a file
// (CUPS's own file: device sends nothing for a raw queue). A raw queue takes the printer's
// own bytes (`lp -o raw` with COINWICK_PRINTER_CODES=1); a queue for a PDF printer takes the
// plain text of a bare COINWICK_PRINTER and turns it into pages with the system's filters.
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
#include <cstdint>
#include <map>
#include <fstream>
#include <thread>

#include "device/print_command.h"
#include "e2e/e2e_steps.h"
#include "e2e/tmux_pane.h"
#include "ledger/ledger_screen_fixture.h"
#include "reports/manual_transactions_report.h"
#include "reports/report_fixture.h"
#include "reports/report_writer.h"
#include "text/charsets.h"

// POSIX leaves this declaration to the program. Start passes it to posix_spawn so that cupsd
// inherits the test's environment.
extern char** environ;

namespace cw::test {
namespace {

namespace fs = std::filesystem;

// Binding to port 0 makes the kernel choose a free port, which getsockname then reads back. The
// socket is closed before returning because cupsd has to bind the port itself. A failure gives 0.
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
  // The temporary stream is closed at the end of this statement, so the text is written out before
  // the mode changes. Setting the mode explicitly keeps the umask from deciding it.
  std::ofstream(path, std::ios::binary) << text;
  fs::permissions(path, perms);
}

// True when the command exits with 0. It goes through the shell, so builtins such as `command -v`
// work too.
bool Quietly(const std::string& command) {
  return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// One cupsd with two queues, living as long as the object. The constructor builds the folder,
// writes the configuration, starts the daemon and adds the queues; the destructor undoes it. A
// daemon or queue that fails does not throw but leaves Ready() false, so a test must check that
// before printing.
class PrivateCups {
 public:
  PrivateCups() : port_(FreePort()) {
    std::string pattern = (fs::temp_directory_path() / "coinwick-cups-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable string, and the name is right to
    // copy into dir_ only afterwards.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    // mkdtemp gives the folder to its owner alone. A cupsd running as root runs its filters as
    // another user, who must be able to pass through here and, for the same reason, to write in
    // tmp and out below.
    fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
    for (const char* sub : {"spool", "cache", "state", "logs", "bin/backend"})
      fs::create_directories(dir_ / sub);
    for (const char* open : {"tmp", "out"}) {
      fs::create_directories(dir_ / open);
      fs::permissions(dir_ / open, fs::perms::all);
    }
    // ServerBin points to this bin folder, so the system's daemons and filters are linked in while
    // the backend folder holds just the capture script.
    fs::create_directory_symlink("/usr/lib/cups/daemon", dir_ / "bin/daemon");
    fs::create_directory_symlink("/usr/lib/cups/filter", dir_ / "bin/filter");
    // CUPS runs a backend without arguments to list its devices, which ends here at once. For a
    // job the sixth argument is the file to print; when it is absent, `-` makes cat read standard
    // input. Stripping the scheme from DEVICE_URI leaves the target: capture:/x/out/job.prn writes
    // /x/out/job.prn.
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
    // With an error_code remove_all reports a failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  bool Ready() const { return ready_; }
  std::string Server() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string PrinterCommand() const { return "lp -h " + Server() + " -d coinwick -o raw"; }
  std::string PdfPrinterCommand() const { return "lp -h " + Server() + " -d pdf"; }
  fs::path Output() const { return dir_ / "out/job.prn"; }
  fs::path PdfOutput() const { return dir_ / "out/job.pdf"; }

  // The PDF once it is whole, or what there is after twenty seconds.
  std::string WaitForPdf() const {
    std::string pdf;
    // 400 polls of 50 ms make the twenty seconds. The file is read from its start each time, since
    // it may have been caught half written; %%EOF is the marker that closes a PDF. A file not
    // there yet reads as empty and just costs another poll.
    for (int poll = 0; poll < 400 && pdf.find("%%EOF") == std::string::npos; ++poll) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      std::ifstream in(PdfOutput(), std::ios::binary);
      pdf.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return pdf;
  }

  // The printed file once it has `size` bytes, or what there is after ten seconds.
  std::string WaitForOutput(std::size_t size) const {
    for (int poll = 0; poll < 200; ++poll) {
      std::error_code error;
      // For a missing file file_size returns the largest possible value, which would pass the size
      // test, so the error must be checked too.
      if (fs::file_size(Output(), error) >= size && !error) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The whole file is returned, not just `size` bytes, so surplus output makes the caller's
    // comparison fail.
    std::ifstream in(Output(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

 private:
  void WriteConfiguration() {
    // Without authentication and with an open policy, lpadmin can add queues with no password
    // prompt. The address is the loopback one that the clients get from Server().
    WriteFile(dir_ / "cupsd.conf",
              "Listen " + Server() +
                  "\nLogLevel warn\nBrowsing Off\nWebInterface No\nDefaultAuthType None\n"
                  "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                  "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n",
              fs::perms::owner_read | fs::perms::owner_write);
    std::string d = dir_.string();
    // Spool, cache, state, temporary files and logs are all placed under dir_, so this daemon
    // keeps apart from a system CUPS and its leavings go with the folder.
    WriteFile(dir_ / "cups-files.conf",
              "ServerRoot " + d + "\nServerBin " + d + "/bin\nRequestRoot " + d +
                  "/spool\nCacheDir " + d + "/cache\nStateDir " + d + "/state\nTempDir " + d +
                  "/tmp\nErrorLog " + d + "/logs/error_log\nAccessLog " + d +
                  "/logs/access_log\nPageLog " + d + "/logs/page_log\n",
              fs::perms::owner_read | fs::perms::owner_write);
    // The cupsFilter2 line of this description names PDF as both input and output and `-` as the
    // program, so a finished PDF reaches the backend without another conversion. The page is A4 in
    // points, 595 by 842, with margins of 18 at the sides and 36 at top and bottom.
    WriteFile(dir_ / "pdf.ppd", kPdfPrinterPpd, fs::perms::owner_read | fs::perms::owner_write);
  }

  // A printer that takes PDF: CUPS turns a text job into PDF for it (texttopdf).
  static constexpr const char* kPdfPrinterPpd =
      "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
      "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"CWPDF.PPD\"\n"
      "*Manufacturer: \"Coinwick Tests\"\n*Product: \"(PDF capture)\"\n"
      "*ModelName: \"PDF capture\"\n*ShortNickName: \"PDF capture\"\n"
      "*NickName: \"PDF capture\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n"
      "*ColorDevice: False\n*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n"
      "*cupsFilter2: \"application/pdf application/pdf 0 -\"\n"
      "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
      "*DefaultPageSize: A4\n*PageSize A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
      "*CloseUI: *PageSize\n*DefaultPageRegion: A4\n"
      "*PageRegion A4/A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
      "*DefaultImageableArea: A4\n*ImageableArea A4/A4: \"18 36 577 806\"\n"
      "*DefaultPaperDimension: A4\n*PaperDimension A4/A4: \"595 842\"\n";

  void Start() {
    std::string conf = (dir_ / "cupsd.conf").string(), files = (dir_ / "cups-files.conf").string();
    // argv wants pointers to writable characters, hence arrays instead of literals. The -f keeps
    // cupsd in the foreground, so pid_ remains the daemon itself and the destructor can signal and
    // reap it.
    char program[] = "/usr/sbin/cupsd", foreground[] = "-f", c[] = "-c", s[] = "-s";
    char* argv[] = {program, foreground, c, conf.data(), s, files.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // After a failed spawn the value of pid_ is unspecified; -1 keeps the destructor from
    // signalling some other process.
    if (posix_spawn(&pid_, program, &actions, nullptr, argv, environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (pid_ <= 0) return;
    // The daemon needs a moment before it listens, so it is asked up to 100 times, 50 ms apart.
    // lpadmin would fail if it ran earlier.
    for (int poll = 0; poll < 100 && !ready_; ++poll) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      ready_ = Quietly("lpstat -h " + Server() + " -r");
    }
    std::string admin = "lpadmin -h " + Server();
    // After -p, -E enables the queue and lets it accept jobs. The first queue gets no printer
    // description and stays raw; the second gets the PPD. Either command failing leaves ready_
    // false.
    ready_ = ready_ && Quietly(admin + " -p coinwick -E -v capture:" + Output().string()) &&
             Quietly(admin + " -p pdf -E -v capture:" + PdfOutput().string() + " -P " +
                     (dir_ / "pdf.ppd").string());
  }

  int port_;
  fs::path dir_;
  pid_t pid_ = -1;
  bool ready_ = false;
};

// The same report is produced twice: written directly to the file PRN as the expected bytes, then
// printed from the report screen through the queue.
TEST(EndToEnd, AReportPrintedThroughARealCupsQueueArrivesByteForByte) {
  if (!fs::exists("/usr/sbin/cupsd") || !Quietly("command -v lp lpadmin lpstat"))
    GTEST_SKIP() << "CUPS (cups-daemon, cups-client) is not installed";
  PrivateCups cups;
  ASSERT_TRUE(cups.Ready()) << "the private cupsd did not start";

  LedgerBooks books;
  // The pound byte shows whether bytes outside ASCII survive the trip. Its literal is split
  // because a hex escape would otherwise swallow the 5 that follows.
  books.Prefill(1, {{"010226", "FOOD", "*",
                     "Gas \x9C"
                     "5 bill",
                     -20},
                    {"100226", "FOOD", "", "gasket", 5}});
  SetCriteria(books.p, "010126", "311226");
  {
    // The block destroys the writer and its paper before PRN is read back.
    ReportWriter writer(books.p, std::make_unique<PrinterPaper>(books.p));
    WriteManualTransactionsReport(writer, 3, false);
  }
  std::string report = books.s.ReadFile("PRN");
  // Guards the comparison below: two empty reports would also be equal.
  ASSERT_GT(report.size(), 500u);

  std::string command = cups.PrinterCommand();
  // The lambda refers to `command`, which therefore has to outlive the Run below.
  books.p.services.printJob = [&](std::string_view job) { RunPrinterCommand({command}, job); };
  books.p.services.printJobCodes = true;  // COINWICK_PRINTER_CODES=1
  books.s.Press(K::Down, 2).Press(K::Enter).Press(K::Esc).Type("p").Press(K::Space).Type("n");
  ASSERT_TRUE(books.s.Run(ManualTransactionsReport));
  // lp returns once the job is queued, not when it is printed, so the output has to be waited for.
  EXPECT_EQ(cups.WaitForOutput(report.size()), report);
}

// The text filter draws glyphs of an embedded TrueType font by their numbers and writes no
// map back to the characters, so pdftotext gives glyph numbers as characters. The font's
// own character map turns them back.
std::uint16_t Be16(const std::string& b, std::size_t at) {
  // TrueType numbers are stored high byte first: 01 04 is 260. The casts to unsigned char matter
  // where char is signed, since a byte from 0x80 up would otherwise turn negative and spoil the
  // other bits.
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b.at(at)) << 8 |
                                    static_cast<unsigned char>(b.at(at + 1)));
}
std::uint32_t Be32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(Be16(b, at)) << 16 | Be16(b, at + 2);
}

// The bytes of the PDF's first embedded TrueType font (an uncompressed stream).
std::string EmbeddedFont(const std::string& pdf) {
  std::size_t ref = pdf.find("/FontFile2 ");
  if (ref == std::string::npos) return "";
  // For "/FontFile2 12 0 R" this gives "12 0 obj"; the 11 skips the key and its space. The search
  // below puts a line end in front, so that object 112 is not taken for object 12.
  std::string object = pdf.substr(ref + 11, pdf.find(' ', ref + 11) - ref - 11) + " 0 obj";
  std::size_t at = pdf.find("stream\n", pdf.find("\n" + object));
  if (at == std::string::npos) return "";
  at += 7;
  // A line end before "endstream" may be included; it does no harm, as the font's tables are found
  // by their offsets.
  return pdf.substr(at, pdf.find("endstream", at) - at);
}

// Glyph number -> character, from the font's Unicode map (format 4).
std::map<std::uint32_t, char32_t> GlyphCharacters(const std::string& font) {
  std::map<std::uint32_t, char32_t> characters;
  std::size_t cmap = 0;
  // The table directory follows a 12-byte header in records of 16 bytes: the tag comes first and
  // the table's offset 8 bytes in. Offset 0 is the header itself, so 0 can stand for "no such
  // table".
  for (int t = 0, tables = Be16(font, 4); t < tables; ++t)
    if (font.compare(12 + 16 * t, 4, "cmap") == 0) cmap = Be32(font, 12 + 16 * t + 8);
  if (cmap == 0) return characters;
  for (int e = 0, count = Be16(font, cmap + 2); e < count; ++e) {
    // Encoding records are 8 bytes each after a 4-byte header, and their offsets count from the
    // start of the cmap table, not of the font.
    std::size_t entry = cmap + 4 + 8 * e, sub = cmap + Be32(font, entry + 4);
    // Platform 3 with encoding 1 is the Windows Unicode map; other maps and formats are passed
    // over.
    if (Be16(font, entry) != 3 || Be16(font, entry + 2) != 1 || Be16(font, sub) != 4) continue;
    // The font stores twice the number of segments. Four parallel arrays of 2-byte entries follow,
    // with 2 bytes of padding after the first: for 3 segments they start at sub + 14, 22, 28 and
    // 34.
    int segments = Be16(font, sub + 6) / 2;
    std::size_t ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                offsets = deltas + 2 * segments;
    for (int g = 0; g < segments; ++g) {
      std::uint16_t first = Be16(font, starts + 2 * g), last = Be16(font, ends + 2 * g);
      std::uint16_t delta = Be16(font, deltas + 2 * g), offset = Be16(font, offsets + 2 * g);
      // 0xFFFF belongs to the closing segment and is no character. The counter is wider than 16
      // bits, so it cannot wrap round to 0 there.
      for (std::uint32_t c = first; c <= last && c != 0xFFFF; ++c) {
        // Without a range offset the glyph is the character plus delta, modulo 65536: 'A' (65)
        // with delta 65507 gives glyph 36. Otherwise the offset counts in bytes from its own place
        // in the array.
        std::uint32_t glyph = offset == 0 ? (c + delta) & 0xFFFF
                                          : Be16(font, offsets + 2 * g + offset + 2 * (c - first));
        // Characters may share a glyph, and the first one found is kept, so where a font draws the
        // space and the no-break space alike, the plain space wins.
        characters.try_emplace(glyph, static_cast<char32_t>(c));
      }
    }
  }
  return characters;
}

// pdftotext's UTF-8 of glyph numbers as the characters they draw, in UTF-8; line ends kept.
std::string DrawnText(const std::string& extracted, const std::map<std::uint32_t, char32_t>& map) {
  std::string text;
  for (std::size_t i = 0; i < extracted.size();) {
    Utf8Char decoded = DecodeUtf8At(extracted, i);
    // The step is the length of the decoded character, which is why the loop header has no
    // increment.
    i += static_cast<std::size_t>(decoded.length);
    char32_t code = decoded.ch;
    auto found = map.find(code);
    // Line feeds and form feeds are pdftotext's own separators, so they are kept even if glyphs 10
    // or 12 exist. A number that the map does not hold goes through unchanged.
    AppendUtf8(text, code == '\n' || code == '\f' || found == map.end() ? code : found->second);
  }
  return text;
}

// The real program with only COINWICK_PRINTER set: the types list on a PDF printer shows
// the pound sign and the accented letter as typed.
TEST(EndToEnd, AReportOnAPdfPrinterShowsThePoundSignAndAccentsAsTyped) {
  if (!fs::exists("/usr/sbin/cupsd") || !Quietly("command -v lp lpadmin lpstat pdftotext") ||
      !fs::exists("/usr/lib/cups/filter/texttopdf"))
    GTEST_SKIP() << "CUPS, cups-filters or poppler-utils is not installed";
  PrivateCups cups;
  ASSERT_TRUE(cups.Ready()) << "the private cupsd did not start";
  TmuxPane pane(80, 25, "COINWICK_PRINTER='" + cups.PdfPrinterCommand() + "'");
  ASSERT_NO_FATAL_FAILURE(StartOnDate(pane, "200689"));
  // Written after the program has started, because the files go into the pane's folder, and before
  // the open screen looks for them.
  WriteDataSetFiles(pane.dir(), "HOME", "150689", [](DataSet& data) {
    data.YearStartMonth = 4;
    data.YearStartYear = 89;
    data.Year = DeriveFinancialYear(4, 89);
    data.AccountCount = 1;
    data.Accounts[1] = {"11-22-33", "Household", "HO", 0, 0, 0, 0, 0, 0};
    data.TypeCount = 2;
    // Code page 437 bytes for the accented e and the pound sign. The page must show them as the
    // UTF-8 pairs C3 A9 and C2 A3 checked at the end.
    data.Types[1] = {"CAFE", "Caf\x82 at \x9C" "2 a cup"};
    data.Types[2] = {"RENT", "Rent"};
  });
  ASSERT_NO_FATAL_FAILURE(ChooseOpenFile(pane, "HOME"));
  ASSERT_TRUE(pane.WaitFor("Coinwick Main Menu"));
  pane.Literal("4");
  ASSERT_TRUE(pane.WaitFor("List Transaction Types"));
  ASSERT_NO_FATAL_FAILURE(PrintTypesList(pane));

  std::string pdf = cups.WaitForPdf();
  // Fails early, showing the start of what arrived, if the job came through unconverted or not at
  // all.
  ASSERT_TRUE(pdf.starts_with("%PDF")) << pdf.substr(0, 200);
  FILE* text = ::popen(("pdftotext -enc UTF-8 '" + cups.PdfOutput().string() + "' -").c_str(), "r");
  ASSERT_NE(text, nullptr);
  std::string page;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, text)) > 0;) page.append(buffer, n);
  EXPECT_EQ(::pclose(text), 0);
  // The PDF is used twice: pdftotext supplies the glyph numbers in reading order, and the font
  // embedded in the same file supplies their meaning.
  page = DrawnText(page, GlyphCharacters(EmbeddedFont(pdf)));
  EXPECT_NE(page.find("List Of Transaction Types Produced On 20/06/89"), std::string::npos) << page;
  EXPECT_NE(page.find("CAFE  Caf\xC3\xA9 at \xC2\xA3" "2 a cup"), std::string::npos) << page;
  EXPECT_NE(page.find("RENT  Rent"), std::string::npos) << page;
  // With a printer command set, the report must not also land in the PRN file.
  EXPECT_FALSE(fs::exists(pane.dir() / "PRN"));
}

}  // namespace
}  // namespace cw::test
