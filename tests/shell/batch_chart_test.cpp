// Report mode's charts: the SVG image read back as XML, its bars against the amounts, drawn
// once by a real renderer; the text picture in each charset; the real program; the command
// line.
#include "shell/batch_chart.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <sys/wait.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "charts/chart_fixture.h"
#include "files/accounts_file.h"
#include "files/ledger_store.h"
#include "model/type_table.h"
#include "shell/batch_report.h"

namespace cw::test {
namespace {

namespace fs = std::filesystem;

// One rect of the chart. The kind is its class attribute, which may hold two words, as in "actual
// over".
struct Bar {
  std::string kind;
  double x, y, width, height;
};

// Every rect with a class, in document order; fails the test when the bytes are not XML.
std::vector<Bar> BarsOf(const std::string& svg) {
  std::vector<Bar> bars;
  // The parser may not use the network, and its own messages are silenced because the check below
  // prints the whole text instead. The document belongs to this function, which frees it at the
  // end.
  xmlDocPtr doc = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "chart.svg", "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  EXPECT_NE(doc, nullptr) << "not XML:\n" << svg;
  // EXPECT_NE records the failure but carries on, so this return keeps the root from being read
  // through a null document.
  if (doc == nullptr) return bars;
  xmlNodePtr root = xmlDocGetRootElement(doc);
  EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "svg");
  auto attr = [](xmlNodePtr node, const char* name) {
    // xmlGetProp returns an allocated copy, or null when the attribute is missing. The text is
    // copied before the value is freed, and a missing attribute becomes an empty string.
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
  };
  // Only direct children of the root are visited; a bar drawn inside a group would not be found.
  for (xmlNodePtr node = root->children; node != nullptr; node = node->next) {
    if (node->type != XML_ELEMENT_NODE || xmlStrcmp(node->name, BAD_CAST "rect") != 0) continue;
    std::string kind = attr(node, "class");
    if (kind.empty()) continue;
    // std::stod throws on an empty string, so a bar lacking one of these attributes fails the test
    // rather than counting as 0.
    bars.push_back({kind, std::stod(attr(node, "x")), std::stod(attr(node, "y")),
                    std::stod(attr(node, "width")), std::stod(attr(node, "height"))});
  }
  xmlFreeDoc(doc);
  return bars;
}

class BatchChartTest : public ::testing::Test, public ChartBooks {
 protected:
  BatchChartTest() {
    Entries();
    Budget();
    p.data.LastUpdateDate = "221226";
    p.data.Types[FindType(p.data, "CAR")].description = "Car & <Van>";  // text to escape
    // EXPECT and not ASSERT, since ASSERT returns from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(WriteAccountsFile(p, "BOOKS.CW", p.data.LastUpdateDate));
    // The books are closed and the data set is emptied, so that a run has to work from the files
    // written above.
    CloseLedgerFiles(p);
    ResetDataSet(p);
  }

  // Runs one chart on BOOKS and returns its exit status, leaving the output in printed and the
  // messages in said. A request without dates gets the first quarter of 2026; a test that sets its
  // own keeps them.
  int Run(const std::string& chart, const std::string& format, ReportRequest request = {}) {
    request.name = chart;
    request.format = format;
    request.dataSet = "BOOKS";
    if (request.from.empty()) request.from = "010126";
    if (request.to.empty()) request.to = "310326";
    Services services;
    // A fixed day keeps the output independent of the clock.
    services.today = [] { return CalendarDate{22, 12, 2026}; };
    // The printer below appends, so a second run in the same test would otherwise follow the first
    // one's output.
    printed.clear();
    services.printer = [this](std::string_view bytes) { printed += bytes; };
    std::ostringstream err;
    int status = RunBatchReport(request, services, err);
    said = err.str();
    return status;
  }

  std::string printed, said;
};

TEST_F(BatchChartTest, TheMoneyImageHasABarPerTypeInProportionToItsDebits) {
  ASSERT_EQ(Run("money", "svg"), 0) << said;
  std::vector<Bar> bars = BarsOf(printed);
  // Rent, car, the transfer, food; then the income, which is the longest.
  const double amounts[] = {800, 612.99, 250, 235.60, 1160};
  ASSERT_EQ(bars.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(bars[i].kind, i < 4 ? "debit" : "income");
    // Widths are compared with the longest bar, whatever the scale of the image: rent should be
    // 800 / 1160 = 0.6897 of the income bar.
    EXPECT_NEAR(bars[i].width / bars[4].width, amounts[i] / 1160, 0.0001) << i;
    EXPECT_EQ(bars[i].x, bars[0].x);
  }
  EXPECT_NE(printed.find(">Car &amp; &lt;Van&gt;</text>"), std::string::npos);
  // The total of the four debit bars: 800 + 612.99 + 250 + 235.60. The literal is split because
  // the 1 would be read as part of the hex escape.
  EXPECT_NE(printed.find("\xC2\xA3"
                         "1898.59"),
            std::string::npos);  // UTF-8 pound sign
}

TEST_F(BatchChartTest, TheBudgetAndBalanceImagesStandInProportionOnOneBaseLine) {
  ASSERT_EQ(Run("budget", "svg"), 0) << said;
  std::vector<Bar> bars = BarsOf(printed);
  // Each month a budget and an actual bar: 550 against 555.55 (over), 480.05, nothing.
  const double values[] = {550, 555.55, 550, 480.05, 550, 0};
  ASSERT_EQ(bars.size(), 6u);
  EXPECT_EQ(bars[1].kind, "actual over");
  EXPECT_EQ(bars[3].kind, "actual");
  for (int i = 0; i < 6; ++i) {
    EXPECT_NEAR(bars[i].height / bars[0].height, values[i] / 550, 0.0001) << i;
    // In SVG y grows downwards, so y + height is the foot of a bar, and all the feet must lie on
    // one line.
    EXPECT_NEAR(bars[i].y + bars[i].height, bars[0].y + bars[0].height, 0.01) << i;
  }
  ReportRequest type;
  type.type = "RENT";
  ASSERT_EQ(Run("budget", "svg", type), 0) << said;
  EXPECT_NE(printed.find("Type RENT"), std::string::npos);
  EXPECT_NE(printed.find("\xC2\xA3"
                         "1200 "),
            std::string::npos);

  // The current account: -70.40 on 07/01, -470.40 on 14/01 ... the salary lifts it on 28/01.
  ReportRequest current;
  current.account = "CU";
  // Ending on 28/01 leaves four balances, the last of them the only one above zero.
  current.to = "280126";
  ASSERT_EQ(Run("balance", "svg", current), 0) << said;
  bars = BarsOf(printed);
  const double balances[] = {-70.40, -470.40, -505.55, 394.45};
  ASSERT_EQ(bars.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(bars[i].kind, balances[i] < 0 ? "below" : "above") << i;
    EXPECT_NEAR(bars[i].height / bars[3].height, std::fabs(balances[i]) / 394.45, 0.0001) << i;
  }
  // A bar below zero hangs from the line, so its top must equal the foot of the bar above zero.
  EXPECT_NEAR(bars[0].y, bars[3].y + bars[3].height, 0.01);  // both meet the zero line
}

TEST_F(BatchChartTest, EveryImageRendersWithARealRenderer) {
  for (const char* chart : {"money", "budget", "balance"}) {
    ASSERT_EQ(Run(chart, "svg"), 0) << said;
    fs::path svg = s.dir() / (std::string(chart) + ".svg"), png = s.dir() / "out.png";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the renderer opens it.
    std::ofstream(svg, std::ios::binary) << printed;
    std::string command = "rsvg-convert -o '" + png.string() + "' '" + svg.string() + "' 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << chart;
    std::ifstream in(png, std::ios::binary);
    // The eight bytes of the PNG signature, enough to tell that a picture was written and not a
    // message.
    std::string magic(8, '\0');
    in.read(magic.data(), 8);
    EXPECT_EQ(magic, "\x89PNG\r\n\x1A\n") << chart;
    // Each chart writes to the same name, so the old picture is removed lest it stand in for the
    // next one.
    fs::remove(png);
  }
}

// The picture is the chart screen's rows 6 to 25 without the keys' hint, in the charset
// asked for; where it has no blocks they are the stand-ins the terminal shows.
TEST_F(BatchChartTest, TheTextPictureIsWrittenInTheChosenCharset) {
  struct Case {
    std::optional<Charset> charset;
    std::string full, half, shade, pound;
  } cases[] = {{Charset::Utf8, "\xE2\x96\x88", "\xE2\x96\x8C", "\xE2\x96\x92", "\xC2\xA3"},
               {Charset::Latin1, "#", "=", ":", "\xA3"},
               {Charset::Ascii, "#", "=", ":", "#"},
               {Charset::Cp437, "\xDB", "\xDD", "\xB1", "\x9C"},
               {std::nullopt, "#", "=", ":", "#"}};  // the C locale's own
  // The last case names no charset and takes the locale's; under C that must give the same picture
  // as ASCII.
  std::setlocale(LC_CTYPE, "C");
  for (const Case& c : cases) {
    ReportRequest request;
    request.charset = c.charset;
    ASSERT_EQ(Run("money", "text", request), 0) << said;
    std::istringstream in(printed);
    std::vector<std::string> rows;
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[0], std::string(29, ' ') + "Where The Money Goes");
    // Rent: 800 of 1160 fills 46.9 of the 68 halves: 23 cells and a half.
    std::string rent = " RENT RENT" + std::string(17, ' ');
    // 46.9 rounds to 47 halves, which is 23 full cells and one half.
    for (int i = 0; i < 23; ++i) rent += c.full;
    // The lengths are in bytes: in UTF-8 a block takes three, so a fixed column count would cut
    // the row short.
    EXPECT_EQ(rows[3].substr(0, rent.size() + c.half.size()), rent + c.half);
    EXPECT_EQ(rows[18], "") << "no hint of the keys";
    EXPECT_NE(rows[19].find("Debits " + c.pound + "1898.59"), std::string::npos) << rows[19];
    ASSERT_EQ(Run("budget", "text", request), 0) << said;
    EXPECT_NE(printed.find(c.shade + c.shade + " Budget"), std::string::npos);
  }
}

TEST_F(BatchChartTest, AChartsNeedsAndCriteriaAreCheckedAsAReportsAre) {
  ReportRequest unknown;
  unknown.type = "XYZ";
  EXPECT_EQ(Run("budget", "svg", unknown), kExitUsage);
  EXPECT_EQ(said, "coinwick: BOOKS: no transaction type XYZ\n");
  ReportRequest account;
  account.account = "ZZ";
  EXPECT_EQ(Run("balance", "text", account), kExitUsage);
  // A refused chart must leave nothing on the output, not even a heading.
  EXPECT_EQ(printed, "");
}

// The real program, in the C locale: the picture in ASCII on standard output, no file changed.
TEST_F(BatchChartTest, TheProgramWritesTheChartToStandardOutput) {
  auto before = s.DataFiles();
  // The data set and the account are given in lower case and the dates with slashes, as a user may
  // type them.
  std::string command = "cd '" + s.dir().string() + "' && LC_ALL=C '" + COINWICK_BINARY +
                        "' chart balance books --account cu --from 01/01/26 --to 28/01/26"
                        " --format text </dev/null >out 2>err";
  int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code, so the program must be seen to have
  // exited before its code is read.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << s.ReadFile("err");
  std::string out = s.ReadFile("out");
  EXPECT_NE(out.find("Balance Through The Year"), std::string::npos) << out;
  EXPECT_NE(out.find("Lowest #-505.55 On 21/01/26     Highest #394.45 On 28/01/26"),
            std::string::npos)
      << out;
  EXPECT_TRUE(std::none_of(out.begin(), out.end(), [](char ch) { return ch & 0x80; }));
  // The two redirected files lie in the data directory and must go before it is compared with its
  // earlier state.
  std::filesystem::remove(s.dir() / "out");
  std::filesystem::remove(s.dir() / "err");
  EXPECT_TRUE(s.DataFiles() == before);
}

TEST(ChartCommandLine, TakesAChartNameADataSetTheCriteriaAndAFormat) {
  std::ostringstream out, err;
  const char* good[] = {"coinwick", "chart",    "budget",   "books", "--type",     "food",
                        "--from",   "01/01/26", "--format", "text",  "--encoding", "ascii"};
  CommandLine line = ParseCommandLine(12, good, out, err);
  EXPECT_EQ(line.action, CommandLine::Action::Chart);
  EXPECT_EQ(line.report.name, "budget");
  EXPECT_EQ(line.report.dataSet, "BOOKS");
  EXPECT_EQ(line.report.type, "FOOD");
  EXPECT_EQ(line.report.from, "010126");
  EXPECT_EQ(line.report.format, "text");
  EXPECT_EQ(line.report.charset, Charset::Ascii);
  // Refused in turn: no format, a chart name that does not exist, a format other than svg or text,
  // and printer codes, which a chart does not take.
  struct Case {
    std::vector<const char*> args;
  } bad[] = {{{"coinwick", "chart", "money", "books"}},
             {{"coinwick", "chart", "pie", "books", "--format", "svg"}},
             {{"coinwick", "chart", "money", "books", "--format", "png"}},
             {{"coinwick", "chart", "money", "books", "--format", "text", "--printer-codes"}}};
  for (const Case& c : bad) {
    std::ostringstream o, e;
    CommandLine refused = ParseCommandLine(static_cast<int>(c.args.size()), c.args.data(), o, e);
    EXPECT_EQ(refused.action, CommandLine::Action::Exit) << c.args[2];
    EXPECT_EQ(refused.exitStatus, kExitUsage) << c.args[2];
    EXPECT_TRUE(e.str().starts_with("coinwick: ")) << e.str();
  }
}

}  // namespace
}  // namespace cw::test
