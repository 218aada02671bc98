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
#include "charts/chart_picture.h"
#include "charts/chart_svg.h"
#include "files/accounts_file.h"
#include "files/ledger_store.h"
#include "model/type_table.h"
#include "shell/batch_report.h"

namespace cw::test {
namespace {

namespace fs = std::filesystem;

struct Bar {
  std::string kind;
  double x, y, width, height;
  std::string fill;
};

// Every rect with a class, in document order, the legend's swatches ("key") only when asked
// for; fails the test when the bytes are not XML.
std::vector<Bar> BarsOf(const std::string& svg, bool keys = false) {
  std::vector<Bar> bars;
  xmlDocPtr doc = xmlReadMemory(svg.data(), static_cast<int>(svg.size()), "chart.svg", "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  EXPECT_NE(doc, nullptr) << "not XML:\n" << svg;
  if (doc == nullptr) return bars;
  xmlNodePtr root = xmlDocGetRootElement(doc);
  EXPECT_STREQ(reinterpret_cast<const char*>(root->name), "svg");
  EXPECT_EQ(xmlNodeGetSpacePreserve(root), 1) << "the footers' runs of blanks would collapse";
  auto attr = [](xmlNodePtr node, const char* name) {
    xmlChar* value = xmlGetProp(node, reinterpret_cast<const xmlChar*>(name));
    std::string text = value ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
  };
  for (xmlNodePtr node = root->children; node != nullptr; node = node->next) {
    if (node->type != XML_ELEMENT_NODE || xmlStrcmp(node->name, BAD_CAST "rect") != 0) continue;
    std::string kind = attr(node, "class");
    if (kind.empty() || (kind == "key") != keys) continue;
    bars.push_back({kind, std::stod(attr(node, "x")), std::stod(attr(node, "y")),
                    std::stod(attr(node, "width")), std::stod(attr(node, "height")),
                    attr(node, "fill")});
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

// The y of every grid line, in document order.
std::vector<double> GridLines(const std::string& svg) {
  std::vector<double> lines;
  for (std::size_t at = svg.find("<line "); at != std::string::npos;
       at = svg.find("<line ", at + 1))
    lines.push_back(std::stod(svg.substr(svg.find("y1=\"", at) + 4)));
  return lines;
}

TEST_F(BatchChartTest, TheMoneyImageHasABarPerTypeInProportionToItsDebits) {
  ASSERT_EQ(Run("money", "svg"), 0) << said;
  std::vector<Bar> bars = BarsOf(printed);
  // Rent, car, food, to the scale of rent, the largest; no transfer for all accounts. The
  // income, 910, is cut short of the width with the mark that it runs on.
  const double amounts[] = {800, 612.99, 235.60};
  ASSERT_EQ(bars.size(), 4u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(bars[i].kind, "debit");
    EXPECT_NEAR(bars[i].width / bars[0].width, amounts[i] / 800, 0.0001) << i;
    EXPECT_EQ(bars[i].x, bars[0].x);
  }
  EXPECT_EQ(bars[3].kind, "income");
  EXPECT_LT(bars[3].width, bars[0].width);
  EXPECT_GT(bars[3].width, bars[0].width * 0.9);
  EXPECT_NE(printed.find(">\xC2\xBB</text>"), std::string::npos);
  EXPECT_NE(printed.find(">910.00</text>"), std::string::npos);
  EXPECT_NE(printed.find(">Car &amp; &lt;Van&gt;</text>"), std::string::npos);
  EXPECT_NE(printed.find("\xC2\xA3"
                         "1648.59   Credits \xC2\xA3"
                         "910.00   Transfers Left Out"),
            std::string::npos);  // UTF-8 pound sign
  EXPECT_EQ(printed.find(">TRAN<"), std::string::npos);
  // One account keeps the money that left it.
  ReportRequest current;
  current.account = "CU";
  ASSERT_EQ(Run("money", "svg", current), 0) << said;
  EXPECT_NE(printed.find(">TRAN<"), std::string::npos);
  EXPECT_EQ(printed.find("Transfers Left Out"), std::string::npos);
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
    EXPECT_NEAR(bars[i].y + bars[i].height, bars[0].y + bars[0].height, 0.01) << i;
  }
  // The scale runs to 600 in steps of 100: its top line above the tallest bar, within 80%.
  std::vector<double> grid = GridLines(printed);
  ASSERT_EQ(grid.size(), 7u);
  double base = bars[0].y + bars[0].height, top = *std::min_element(grid.begin(), grid.end());
  EXPECT_LE(top, bars[1].y);
  EXPECT_GE(bars[1].height / (base - top), 0.8);
  EXPECT_NE(printed.find(">600</text>"), std::string::npos);
  // The legend: a swatch of each kind, the over budget one in the over budget bar's colour.
  std::vector<Bar> keys = BarsOf(printed, true);
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].fill, bars[0].fill);
  EXPECT_EQ(keys[1].fill, bars[3].fill);
  EXPECT_EQ(keys[2].fill, bars[1].fill);
  EXPECT_NE(keys[2].fill, keys[1].fill);
  EXPECT_NE(printed.find(">Over Budget</text>"), std::string::npos);
  ReportRequest type;
  type.type = "RENT";
  ASSERT_EQ(Run("budget", "svg", type), 0) << said;
  EXPECT_NE(printed.find("Type RENT"), std::string::npos);
  EXPECT_NE(printed.find("\xC2\xA3"
                         "1200 "),
            std::string::npos);

  // The current account: -70.40 on 07/01, -470.40 on 14/01 ... the salary lifts it on 28/01
  // after six days at -505.55: that week's low hangs below its bar, both in red.
  ReportRequest current;
  current.account = "CU";
  current.to = "280126";
  ASSERT_EQ(Run("balance", "svg", current), 0) << said;
  bars = BarsOf(printed);
  const double balances[] = {-70.40, -470.40, -505.55, -505.55, 394.45};
  const char* kinds[] = {"below", "below", "below", "dip", "above overdrawn"};
  ASSERT_EQ(bars.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(bars[i].kind, kinds[i]) << i;
    EXPECT_NEAR(bars[i].height / bars[4].height, std::fabs(balances[i]) / 394.45, 0.0001) << i;
  }
  EXPECT_NEAR(bars[0].y, bars[4].y + bars[4].height, 0.01);  // both meet the zero line
  EXPECT_NEAR(bars[3].y, bars[0].y, 0.01);
  EXPECT_EQ(bars[4].fill, bars[0].fill);
  grid = GridLines(printed);
  EXPECT_LE(*std::min_element(grid.begin(), grid.end()), bars[4].y);  // to 400
  EXPECT_NE(printed.find(">Jan</text>"), std::string::npos);
  EXPECT_NE(printed.find("Lowest \xC2\xA3-505.55 On 20/01/26"), std::string::npos);
}

class BalanceImageTest : public ::testing::Test, public ChartBooks {
 protected:
  // The current account's balance image over the range.
  std::string Image(const std::string& from, const std::string& to) {
    SetCriteria(p, from, to);
    return ChartSvg(ReadCharts(p, 1), ChartKind::Balance);
  }
};

// The pay in and the rent out in one week: its highest day is no bar, so the grid runs to
// the tallest bar, which fills 80% of it.
TEST_F(BalanceImageTest, TheGridRunsToTheTallestBarNotToADayInsideAWeek) {
  Prefill(1, {{"050126", "PAY", "", "Pay", 2000}, {"060126", "RENT", "", "Rent", -1500}});
  std::string svg = Image("010126", "140126");
  std::vector<Bar> bars = BarsOf(svg);
  ASSERT_EQ(bars.size(), 2u);
  std::vector<double> grid = GridLines(svg);
  ASSERT_FALSE(grid.empty());
  double top = *std::min_element(grid.begin(), grid.end());
  double base = *std::max_element(grid.begin(), grid.end());
  EXPECT_GE(bars[0].height / (base - top), 0.8) << svg;
  EXPECT_NE(svg.find("Highest \xC2\xA3"
                     "2050.00 On 05/01/26"),
            std::string::npos);
}

// A few pence overdrawn, for whole weeks and for two days inside one, is a bar that can be
// seen below the zero line.
TEST_F(BalanceImageTest, AFewPenceBelowZeroAreStillSeen) {
  Prefill(1, {{"050126", "FOOD", "", "Shop", -53.50},
              {"200126", "PAY", "", "Pay", 5000},
              {"210126", "RENT", "", "Rent", -1500},
              {"230126", "FOOD", "", "Shop", -3500},
              {"250126", "PAY", "", "Pay", 3500}});
  std::vector<Bar> bars = BarsOf(Image("010126", "310126"));
  // -3.50 to 07/01 and 14/01, and before the pay in the weeks to 21/01 and 28/01; 3496.50
  // on 31/01.
  const char* kinds[] = {"below", "below",           "dip",  "above overdrawn",
                         "dip",   "above overdrawn", "above"};
  ASSERT_EQ(bars.size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(bars[i].kind, kinds[i]) << i;
  for (int i : {0, 1, 2, 4}) {
    EXPECT_GE(bars[i].height, 2) << i;
    EXPECT_NEAR(bars[i].y, bars[3].y + bars[3].height, 0.01) << i;  // from the zero line
  }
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
    std::string full, half, shade, over, runsOn, pound;
  } cases[] = {{Charset::Utf8, "\xE2\x96\x88", "\xE2\x96\x8C", "\xE2\x96\x92", "\xE2\x96\x93",
                "\xC2\xBB", "\xC2\xA3"},
               {Charset::Latin1, "#", "=", ":", "X", "\xBB", "\xA3"},
               {Charset::Ascii, "#", "=", ":", "X", ">", "#"},
               {Charset::Cp437, "\xDB", "\xDD", "\xB1", "\xB2", "\xAF", "\x9C"},
               {std::nullopt, "#", "=", ":", "X", ">", "#"}};  // the C locale's own
  std::setlocale(LC_CTYPE, "C");
  auto bar = [](const std::string& cell, int count) {
    std::string cells;
    for (int i = 0; i < count; ++i) cells += cell;
    return cells;
  };
  for (const Case& c : cases) {
    ReportRequest request;
    request.charset = c.charset;
    request.account = "CU";
    ASSERT_EQ(Run("money", "text", request), 0) << said;
    std::istringstream in(printed);
    std::vector<std::string> rows;
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[0], std::string(29, ' ') + "Where The Money Goes");
    // Rent, the largest, fills the 34 cells; the transfer 250 of 800 takes 21 halves; the
    // income 910 runs on past them.
    std::string rent = " RENT RENT" + std::string(17, ' ') + bar(c.full, 34);
    EXPECT_EQ(rows[3].substr(0, rent.size() + 1), rent + " ");
    std::string transfer = " TRAN TRAN" + std::string(17, ' ') + bar(c.full, 10) + c.half;
    EXPECT_EQ(rows[4].substr(0, transfer.size()), transfer);
    std::string income = "      Income" + std::string(15, ' ') + bar(c.full, 33) + c.runsOn;
    EXPECT_EQ(rows[17].substr(0, income.size()), income);
    EXPECT_EQ(rows[18], "") << "no hint of the keys";
    EXPECT_NE(rows[19].find("Debits " + c.pound + "1285.60"), std::string::npos) << rows[19];
    // January over budget in a glyph of its own, and the legend saying which.
    request.account.clear();
    ASSERT_EQ(Run("budget", "text", request), 0) << said;
    EXPECT_NE(printed.find(c.shade + c.shade + " Budget"), std::string::npos);
    EXPECT_NE(printed.find(c.full + c.full + " Actual"), std::string::npos);
    EXPECT_NE(printed.find(c.over + c.over + " Over Budget"), std::string::npos);
    EXPECT_NE(printed.find(" " + c.shade + c.shade + c.over + c.over + "  " + c.shade + c.shade +
                           c.full + c.full),
              std::string::npos)
        << printed;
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
  std::string command = "cd '" + s.dir().string() + "' && LC_ALL=C '" + COINWICK_BINARY +
                        "' chart balance books --account cu --from 01/01/26 --to 28/01/26"
                        " --format text </dev/null >out 2>err";
  int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << s.ReadFile("err");
  std::string out = s.ReadFile("out");
  EXPECT_NE(out.find("Balance Through The Year"), std::string::npos) << out;
  EXPECT_NE(out.find("Lowest #-505.55 On 20/01/26     Highest #394.45 On 28/01/26"),
            std::string::npos)
      << out;
  EXPECT_TRUE(std::none_of(out.begin(), out.end(), [](char ch) { return ch & 0x80; }));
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
