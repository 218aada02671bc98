/*
 * Tests the layer the reports are built on: lines laid out by column, amounts put through masks,
 * the centred heading, and ReportWriter with its outputs. On paper a writer sends its lines to
 * PRN, or collects them into one job for a printer command; on the screen it counts lines, pauses
 * when a page is full and tells the report through a false result that Esc was pressed. A report
 * must stop at that false result, and on paper it must call Finish, because a collected job is
 * handed over only then.
 */
#include "reports/report_writer.h"

#include <gtest/gtest.h>

#include "harness/session.h"
#include "reports/report_fixture.h"
#include "reports/report_run.h"

namespace cw::test {
namespace {


// Begins a line with one item; At and Amount return the line, so further items can be chained on.
ReportLine Text(int column, std::string_view text) { return ReportLine().At(column, text); }

// A paper report straight to PRN, as after "P" and Space.
ReportWriter PaperWriter(Session& s) {
  // The writer takes ownership of its paper, so options of the paper have to be set before it is
  // handed over.
  return ReportWriter(s.program, std::make_unique<PrinterPaper>(s.program));
}

TEST(ReportLine, ItemsStartAtTheirColumnsWithBlanksBetween) {
  EXPECT_EQ(Text(2, "ab").At(6, "c").Text(), " ab  c");
  EXPECT_EQ(Text(1, "abc").At(2, "d").Text(), "abcd");  // never overwrites what stands
}

TEST(Masked, AmountsThroughTheReportMasks) {
  // The text is as wide as the mask, and a minus sign takes one of its places. Decimals are
  // rounded, and a half goes away from zero: 12.5 gives 13. A value too long for the mask is
  // printed in full after a "%", as 12345678.9 is, with eight digits before the point where the
  // mask has seven.
  struct Case {
    double value;
    const char* mask;
    const char* text;
  } cases[] = {
      {0.5, "#######.##", "      0.50"},          {-0.5, "#######.##", "     -0.50"},
      {1234.567, "#######.##", "   1234.57"},     {-250.5, "########.##", "    -250.50"},
      {12345678.9, "#######.##", "%12345678.90"}, {12.5, "######", "    13"},
      {0, "#########.##", "        0.00"},        {-7, "####", "  -7"},
  };
  for (const auto& c : cases) EXPECT_EQ(Masked(c.value, c.mask), c.text) << c.value << c.mask;
}

TEST(TranslatePoundSign, OnlyCharacter156BecomesThePoundSignString) {
  // Both 0x9C characters are replaced by the whole string, which may be longer than one character,
  // and the text between them stays as it is.
  EXPECT_EQ(TranslatePoundSign("\x9C"
                               "5 & \x9C",
                               "\x1BR\x03#\x1BR"),
            "\x1BR\x03#\x1BR"
            "5 & \x1BR\x03#\x1BR");
  EXPECT_EQ(TranslatePoundSign("\x9C"
                               "5",
                               "L"),
            "L5");
  // A replacement that is itself 0x9C is not translated again.
  EXPECT_EQ(TranslatePoundSign("\x9C"
                               "5",
                               "\x9C"),
            "\x9C"
            "5");
}

TEST(PrintReportHeading, ControlStringsThenTheHeadingCentredOnColumn40) {
  struct Case {
    const char* title;
    int column;
  } cases[] = {
      {"Account Summary", 22},   // 36 characters: 40 - 18
      {"Account Summary!", 22},  // 37 characters: 40 - 18.5 goes to the even 22
      {"List Of Regular Transaction", 16},
  };
  for (const auto& c : cases) {
    Session s;
    s.program.WorkingDate = "050489";
    ReportWriter writer = PaperWriter(s);
    PrintReportHeading(writer, c.title);
    std::string heading = std::string(c.title) + " Produced On 05/04/89";
    // Read while the writer is still open and before any Finish: plain printer paper passes its
    // text on at once.
    EXPECT_EQ(s.ReadFile("PRN"), kPageCodes + std::string(c.column - 1, ' ') + heading + "\r\n\r\n")
        << c.title;
  }
}

TEST(PrintReportHeading, PrinterInitGoesFirstAndControlStringsCanBeLeftOut) {
  Session s;
  s.program.WorkingDate = "311299";
  // The length is given because the string ends in a zero character, which would otherwise be
  // lost.
  s.program.printer.PrinterInit = std::string("\x1B@\x00", 3);
  {
    ReportWriter writer = PaperWriter(s);
    PrintReportHeading(writer, "T");
  }
  // The heading has 22 characters and starts at column 40 - 11 = 29, after 28 blanks.
  std::string line = std::string(28, ' ') + "T Produced On 31/12/99\r\n\r\n";
  EXPECT_EQ(s.ReadFile("PRN"), std::string("\x1B@\x00", 3) + kPageCodes + line);

  std::filesystem::remove(s.dir() / "PRN");
  auto plain = std::make_unique<PrinterPaper>(s.program);
  // Besides the initial string and the page codes this also leaves out the form feed, so EndPage
  // below adds nothing to the file.
  plain->options.controlStrings = false;
  ReportWriter writer(s.program, std::move(plain));
  PrintReportHeading(writer, "T");
  EXPECT_TRUE(writer.EndPage());
  EXPECT_EQ(s.ReadFile("PRN"), line);
}

TEST(ReportWriterPaper, PlacedLinesKeepTheScreenGapsAndEveryLineEndsWithCrLf) {
  Session s;
  ReportWriter writer = PaperWriter(s);
  // The first placed row prints no empty lines above it, whatever its number. After that a skipped
  // row, here 7, becomes one empty line.
  writer.Place(6, Text(2, "Account"));
  writer.Place(8, Text(2, "Date"));
  writer.Place(9, Text(2, "----"));
  EXPECT_TRUE(writer.Body(Text(19, "entry").Amount(47, -3, "#######.##")));
  writer.Trailer(Text(2, "Totals"));
  writer.Blank();
  EXPECT_TRUE(writer.EndPage());
  // After this call row 6 counts as the first placed row again, so "Next" follows the form feed
  // without a gap.
  writer.NewSection();
  writer.Place(6, Text(2, "Next"));
  writer.Finish();
  EXPECT_EQ(s.ReadFile("PRN"), " Account\r\n\r\n Date\r\n ----\r\n" + std::string(18, ' ') +
                                   "entry" + std::string(23, ' ') +
                                   "     -3.00\r\n Totals\r\n"
                                   "\r\n\x0C Next\r\n");
  // Without a pound sign string in the printer settings the character stays as it is.
  EXPECT_EQ(writer.PoundText("\x9C"), "\x9C");
}

TEST(ReportWriterPaper, PoundSignTranslatedOnPaperOnly) {
  Session s;
  // The string is meant for the printer, so a writer for the screen returns the text unchanged
  // under the same setting.
  s.program.printer.PoundSign = "#";
  EXPECT_EQ(PaperWriter(s).PoundText("\x9C"
                                     "5"),
            "#5");
  EXPECT_EQ(ReportWriter(s.program, ScreenPaging{})
                .PoundText("\x9C"
                           "5"),
            "\x9C"
            "5");
}

// Lines "Line 1".. on the screen through a pager; returns how many were shown before the
// report ended.
int ShowLines(ReportWriter& writer, int count) {
  // Body returns false when Esc ends a pause, and the line before that pause was already shown, so
  // n counts it. An Esc after the very last line gives the same result as a full run.
  for (int n = 1; n <= count; ++n)
    if (!writer.Body(Text(3, "Line " + std::to_string(n)))) return n;
  return count;
}

TEST(ReportWriterScreen, AListingOfExactlyPLinesPausesAfterTheLast) {
  Session s;
  // The first line goes on row 8 and 16 lines fill a page, so it ends on row 23. The pause comes
  // as soon as the page is full, without waiting to see whether another line follows.
  ReportWriter writer(s.program, ScreenPaging{8, 16, 8, 0});
  s.Check([&] {
    EXPECT_EQ(s.console().ReadStatusLine(), "Press Space Bar To Continue Or [Esc] To Abort");
    EXPECT_EQ(s.Row(8), "  Line 1");
    EXPECT_EQ(s.Row(23), "  Line 16");
    EXPECT_EQ(s.Row(24), "");
  });
  s.Press(K::Down).Press(K::Space);  // other keys are ignored at a pause
  EXPECT_TRUE(s.Run([&](Program&) { EXPECT_EQ(ShowLines(writer, 16), 16); }));
  EXPECT_EQ(s.KeysLeft(), 0u);
  EXPECT_EQ(s.console().ReadStatusLine(), "");
}

TEST(ReportWriterScreen, LinesAfterAFullScreenAppearOnRow24AndScrollUp) {
  Session s;
  ReportWriter writer(s.program, ScreenPaging{8, 16, 8, 0});
  writer.Place(7, Text(3, "ruler"));
  s.Press(K::Space);
  EXPECT_TRUE(s.Run([&](Program&) { ShowLines(writer, 20); }));
  EXPECT_EQ(s.Row(7), "  ruler");
  EXPECT_EQ(s.Row(8), "  Line 5");
  EXPECT_EQ(s.Row(23), "  Line 20");
  EXPECT_EQ(s.Row(24), "");
}

TEST(ReportWriterScreen, EscAtAPauseEndsTheReportWithNothingMoreShown) {
  Session s;
  ReportWriter writer(s.program, ScreenPaging{8, 16, 8, 0});
  s.Press(K::Esc);
  EXPECT_TRUE(s.Run([&](Program&) { EXPECT_EQ(ShowLines(writer, 40), 16); }));
  EXPECT_EQ(s.Row(23), "  Line 16");
  EXPECT_EQ(s.Row(24), "");
}

TEST(ReportWriterScreen, ScrollTopAboveTheFirstRowAndAHeadStartOnTheCount) {
  Session s;
  ReportWriter writer(s.program, ScreenPaging{11, 14, 10, 1});
  writer.Place(9, Text(2, "ruler"));
  writer.Place(10, Text(19, "Balance Brought Forward"));
  s.Check([&] {
    EXPECT_EQ(s.Row(23), "  Line 13");  // the first pause: the brought-forward line counted
    EXPECT_EQ(s.Row(10), std::string(18, ' ') + "Balance Brought Forward");
  });
  s.Press(K::Space);
  s.Check([&] {
    EXPECT_EQ(s.Row(9), " ruler");
    EXPECT_EQ(s.Row(10), "  Line 14");  // 14 lines later, rows 10-24 scrolled
    EXPECT_EQ(s.Row(23), "  Line 27");
  });
  s.Press(K::Space);
  EXPECT_TRUE(s.Run([&](Program&) { ShowLines(writer, 27); }));
}

TEST(ReportWriterScreen, TrailerAndEndPage) {
  Session s;
  ReportWriter writer(s.program, ScreenPaging{8, 16, 8, 0});
  s.Press(K::Space, 2).Press(K::Esc);
  bool ended = true;
  EXPECT_TRUE(s.Run([&](Program&) {
    ShowLines(writer, 17);
    writer.Trailer(Text(3, "Total"));
    EXPECT_TRUE(writer.EndPage());
    ended = writer.EndPage();
  }));
  EXPECT_FALSE(ended);
  EXPECT_EQ(s.Row(23), "  Total");
  EXPECT_EQ(s.Row(22), "  Line 17");
}

TEST(OpenReport, ScreenNeverAsksForThePrinterAndEscAtReadyPrinterPrintsNothing) {
  Session s;
  std::optional<ReportWriter> writer;
  // Esc and "x" are passed over at the question for screen or printer, and the lower case "s" is
  // accepted.
  s.Press(K::Esc).Type("xs");
  EXPECT_TRUE(s.Run([&](Program& p) { writer = OpenReport(p, ScreenPaging{}); }));
  ASSERT_TRUE(writer);
  EXPECT_FALSE(writer->OnPaper());
  EXPECT_EQ(s.KeysLeft(), 0u);

  s.Type("p").Check([&] {
    EXPECT_EQ(s.console().ReadStatusLine(),
              "Ready Printer And Press Space To Print Or [Esc] To Cancel");
  });
  // Any key but Space and Esc is passed over here. Esc gives an empty optional, which a caller
  // must test before it uses the writer.
  s.Type("A").Press(K::Esc);
  EXPECT_TRUE(s.Run([&](Program& p) { writer = OpenReport(p, ScreenPaging{}); }));
  EXPECT_FALSE(writer);
  EXPECT_EQ(s.console().ReadStatusLine(), "Printing... Please Wait");
  EXPECT_FALSE(std::filesystem::exists(s.dir() / "PRN"));

  s.Type("P").Press(K::Space);
  EXPECT_TRUE(s.Run([&](Program& p) { writer = OpenReport(p, ScreenPaging{}); }));
  ASSERT_TRUE(writer);
  EXPECT_TRUE(writer->OnPaper());
}

TEST(StartReport, PreconditionsInTheirOrderWithTheirMessages) {
  Session s;
  // The accounts are there and the types are not, so the check passes the first need and stops at
  // the second with one message and one beep.
  s.program.data.AccountCount = 1;
  s.Press(K::Space);
  bool ok = true;
  EXPECT_TRUE(s.Run([&](Program& p) {
    ok = StartReport(p, "List Budget", {ReportNeeds::Accounts, ReportNeeds::Types});
  }));
  EXPECT_FALSE(ok);
  EXPECT_EQ(s.Row(3).find("Coinwick List Budget") != std::string::npos, true);
  EXPECT_EQ(s.console().ReadStatusLine(),
            "No Transaction Types Have Been Set Up... Press Space To Continue");
  EXPECT_EQ(s.Beeps(), 1);

  struct Case {
    ReportNeeds need;
    const char* message;
  } cases[] = {{ReportNeeds::Regulars, "No Regular Transactions Have Been Set Up"},
               {ReportNeeds::Budget, "Budget Has Not Been Set Up"},
               {ReportNeeds::Accounts, "No Accounts Set Up"}};
  s.program.data.AccountCount = 0;
  // Each case names a single need, and only that one is checked: the message about regular
  // transactions appears although there are no accounts either.
  for (const auto& c : cases) {
    s.Press(K::Space);
    EXPECT_TRUE(s.Run([&](Program& p) { ok = StartReport(p, "R", {c.need}); }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(s.console().ReadStatusLine(), std::string(c.message) + "... Press Space To Continue");
  }
  s.program.data.AccountCount = s.program.data.TypeCount = 1;
  // When all needs are met no key is read, so the call works without Run and without queued keys.
  EXPECT_TRUE(StartReport(s.program, "R", {ReportNeeds::Accounts, ReportNeeds::Types}));
}

}  // namespace
}  // namespace cw::test

namespace cw::test {
namespace {

TEST(SpooledPaper, TheWholeReportIsOneJobAndRetryHandsItOverAgain) {
  Session s;
  s.program.ActiveHandler = ErrorHandler::Reports;
  s.program.WorkingDate = "050489";
  s.program.services.printJobCodes = true;
  std::vector<std::string> jobs;
  // The job is recorded before the refusal is raised, so refused attempts are in the list too. The
  // count is 1 at the first call and 0 at the second, which is accepted.
  int refusals = 1;
  s.program.services.printJob = [&](std::string_view job) {
    jobs.emplace_back(job);
    if (refusals-- > 0) throw DeviceError(ErrorCode::PrinterFault);
  };
  ReportWriter writer(s.program, MakePrinterSink(s.program));
  PrintReportHeading(writer, "Account Summary");
  writer.Body(Text(12, "Line"));
  writer.EndPage();
  EXPECT_TRUE(jobs.empty());  // nothing leaves before the report ends
  s.Check([&] {
    EXPECT_EQ(s.console().ReadStatusLine(), "Printer Not Ready... Retry Or Ignore (R/I)?");
  });
  s.Type("r");
  // Finish hands the job over, meets the refusal, asks the question and on "r" sends the same text
  // again before it returns.
  writer.Finish();
  std::string report = kPageCodes + std::string(21, ' ') +
                       "Account Summary Produced On 05/04/89\r\n\r\n           Line\r\n\x0C";
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0], report);
  EXPECT_EQ(jobs[1], report);
  EXPECT_FALSE(std::filesystem::exists(s.dir() / "PRN"));

  // Set again because the calls above have taken the count below zero. With "i" the job is dropped
  // after its one attempt, which makes three in all.
  refusals = 1;
  ReportWriter ignored(s.program, MakePrinterSink(s.program));
  ignored.Body(Text(1, "x"));
  s.Type("i");
  ignored.Finish();
  EXPECT_EQ(jobs.size(), 3u);
}

// A printer command without COINWICK_PRINTER_CODES: text any printer's filters read, the
// letters in UTF-8, each page ended by a form feed, none of the set-up file's strings.
TEST(SpooledPaper, WithoutThePrinterCodesTheJobIsUtf8TextWithFormFeeds) {
  Session s;
  s.program.ActiveHandler = ErrorHandler::Reports;
  s.program.WorkingDate = "050489";
  // These three strings differ from what the job should hold, so any of them that got through
  // would show in the comparison.
  s.program.printer.PoundSign = "#";
  s.program.printer.FormFeed = "<FF>";
  s.program.printer.PrinterInit = "<INIT>";
  std::vector<std::string> jobs;
  s.program.services.printJob = [&](std::string_view job) { jobs.emplace_back(job); };
  ReportWriter writer(s.program, MakePrinterSink(s.program));
  PrintReportHeading(writer, "List Of Transaction Types");
  // PoundText leaves the 0x9C alone here in spite of the "#" setting, and the job carries it as
  // the two UTF-8 bytes of the pound sign, just as 0x82 becomes those of é.
  writer.Body(Text(23, writer.PoundText("PUB")).At(29, writer.PoundText("Caf\x82 \x9C" "5")));
  writer.EndPage();
  writer.Body(Text(23, "RENT"));
  writer.EndPage();
  // Both pages go out in this one job, and Finish adds nothing after the form feed of the last
  // page.
  writer.Finish();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0], std::string(16, ' ') +
                         "List Of Transaction Types Produced On 05/04/89\r\n\r\n" +
                         std::string(22, ' ') + "PUB   Caf\xC3\xA9 \xC2\xA3" "5\r\n\f" +
                         std::string(22, ' ') + "RENT\r\n\f");
  EXPECT_FALSE(std::filesystem::exists(s.dir() / "PRN"));
}

}  // namespace
}  // namespace cw::test
