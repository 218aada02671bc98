/*
 * Runs the import preview against hand-made plans and checks both what it draws and what it does
 * to the plan. A test first fills the shared plan, then queues keys and checks on the scripted
 * screen, and last calls the helper that starts the preview. The queued checks run while the
 * preview is working, each after the keys queued before it, so they see the screen and the plan as
 * they are at that moment. The preview edits the plan in place, so whatever one run changes is
 * still there for asserts after it and for a second run in the same test.
 */
#include "importing/import_preview.h"

#include "ledger/ledger_screen_fixture.h"

namespace cw::test {
namespace {

// The account's first two entries stand for what the matcher paired lines with.
class ImportPreviewTest : public ::testing::Test, public LedgerBooks {
 protected:
  // Dates are six digits in day, month, year order, so this is 22/12/26 and "031226" shows as
  // 03/12/26.
  ImportPreviewTest() { s.program.WorkingDate = "221226"; }

  // The status is given, not worked out by the matcher, so a test can set up any mix of lines. A
  // negative amount shows as a debit and a positive one as a credit.
  static PlanLine Line(std::string date, double amount, std::string description, LineStatus status,
                       std::string type = "", bool taken = false) {
    PlanLine line;
    line.line.date = date;
    line.line.amount = amount;
    line.line.description = description;
    line.status = status;
    line.type = type;
    line.taken = taken;
    return line;
  }
  void Plan(std::vector<PlanLine> lines) {
    plan.account = 1;
    plan.lines = std::move(lines);
  }
  // A statement of `count` distinct New lines, every one typed and taken.
  void NewLines(int count) {
    std::vector<PlanLine> lines;
    // The day digit is 1 + n % 9, which stays within 1 to 9 and keeps the date at six characters:
    // n = 8 gives "090226" and n = 9 gives "010226". Dates repeat after nine lines, but the amount
    // and the description differ for each n.
    for (int n = 1; n <= count; ++n)
      lines.push_back(Line("0" + std::to_string(1 + n % 9) + "0226", -n,
                           "Shop " + std::to_string(n), LineStatus::New, "FOOD", true));
    Plan(lines);
  }
  // Keys and checks must be queued before this call. The answer is set inside the callback, and
  // starts as Leave so that it has a value even if the callback never gets that far.
  PreviewAnswer Run() {
    PreviewAnswer answer = PreviewAnswer::Leave;
    EXPECT_TRUE(s.Run([&](Program& program) {
      answer = RunPreview(program, PreviewScreen{"dec.csv", relayout, {}}, plan);
    }));
    return answer;
  }
  std::string Status() { return s.console().ReadStatusLine(); }
  // Reads the full width of the cell, trailing blanks included, so expected texts must be padded
  // to match, as in "No     ".
  std::string Cell(ListCell cell, int row) { return s.Text(cell.column, row, cell.width); }
  std::string DateAt(int row) { return Cell(kPreviewDateCell, row); }

  ImportPlan plan;
  // What F2 calls to read the statement again. It stays empty unless a test sets it, and it must
  // be set before Run().
  std::function<std::optional<ImportPlan>()> relayout;
};

TEST_F(ImportPreviewTest, GoldenScreen) {
  // One line of each status, with New shown both untyped and left, and typed and taken.
  Plan({Line("011226", -3.5, "Coffee House", LineStatus::Seen, "FOOD"),
        Line("031226", -450, "Rent December", LineStatus::Match, "RENT", true),
        Line("051226", 1234.56, "Salary", LineStatus::New, "", false),
        Line("061226", -12, "Corner Shop", LineStatus::New, "FOOD", true),
        Line("311225", -7, "Last Year", LineStatus::Year),
        Line("071226", -8, "Too Many", LineStatus::Full, "FOOD")});
  s.Check([&] { ExpectScreen(s, "import_preview"); });
  s.Press(K::Esc).Press(K::Esc);
  EXPECT_EQ(Run(), PreviewAnswer::Leave);
}

TEST_F(ImportPreviewTest, TheHelpKeyShowsThePreviewKeys) {
  NewLines(3);
  PressHelpAndBack(s, "Take Or Leave The Line");
  s.Press(K::Esc).Press(K::Esc);
  EXPECT_EQ(Run(), PreviewAnswer::Leave);
}

TEST_F(ImportPreviewTest, RowsShowWhatEachLineWillDo) {
  Plan({Line("031226", -450, "Rent December", LineStatus::Match, "RENT", true),
        Line("051226", 1234.56, "Salary", LineStatus::New),
        Line("061226", -12, "Corner Shop", LineStatus::New, "FOOD", true),
        Line("071226", -8, "Too Many", LineStatus::Full, "FOOD")});
  s.Check([&] {
    EXPECT_EQ(s.Row(6), " Current Account A/No: 12-34-56 0001  dec.csv");
    struct Case {
      int row;
      const char *date, *type, *description, *debit, *credit, *status, *take;
    } cases[] = {
        {10, "03/12/26", "RENT", "Rent December", "    450.00", "", "Match", "Yes"},
        {11, "05/12/26", "", "Salary", "", "   1234.56", "New", "No"},
        {12, "06/12/26", "FOOD", "Corner Shop", "     12.00", "", "New", "Yes"},
        {13, "07/12/26", "FOOD", "Too Many", "      8.00", "", "Full", ""},
    };
    for (const Case& c : cases) {
      // Pads the expected text to the cell's width, so an empty string checks that the whole cell
      // is blank.
      auto fit = [](std::string text, ListCell cell) {
        text.resize(cell.width, ' ');
        return text;
      };
      EXPECT_EQ(DateAt(c.row), c.date) << c.row;
      EXPECT_EQ(Cell(kPreviewDescriptionCell, c.row), fit(c.description, kPreviewDescriptionCell));
      EXPECT_EQ(Cell(kPreviewDebitCell, c.row), fit(c.debit, kPreviewDebitCell)) << c.row;
      EXPECT_EQ(Cell(kPreviewCreditCell, c.row), fit(c.credit, kPreviewCreditCell)) << c.row;
      EXPECT_EQ(Cell(kPreviewStatusCell, c.row), fit(c.status, kPreviewStatusCell)) << c.row;
      EXPECT_EQ(Cell(kPreviewTakeCell, c.row), fit(c.take, kPreviewTakeCell)) << c.row;
      // The list starts on row 10, where the cursor stands on the type cell; that row is checked
      // by its colour below instead.
      if (c.row > 10) {
        EXPECT_EQ(Cell(kPreviewTypeCell, c.row), fit(c.type, kPreviewTypeCell));
      }
    }
    // The cursor marks the first line's type.
    EXPECT_EQ(s.RoleAt(kPreviewTypeCell.column, 10), ColourRole::Reverse);
    EXPECT_EQ(s.RoleAt(kPreviewDateCell.column, 10), ColourRole::Normal);
  });
  s.Press(K::Esc).Press(K::Esc);
  Run();
}

TEST_F(ImportPreviewTest, EscAsksThenYImportsNGoesBackAndASecondEscLeaves) {
  Plan({Line("031226", -450, "Rent December", LineStatus::Match, "RENT", true),
        Line("061226", -12, "Corner Shop", LineStatus::New, "FOOD", true),
        Line("071226", -8, "Other Shop", LineStatus::New, "FOOD", true)});
  s.Press(K::Esc).Check([&] { EXPECT_EQ(Status(), "Import 2 New, Reconcile 1 Matched (Y/N)?"); });
  s.Press(K::Enter).Press(K::Down);  // other keys are ignored
  s.Type("n").Check([&] {
    EXPECT_EQ(Status(), "Taking 2 New, 1 Match; Left 0, No Type 0, Seen 0, Year 0, Full 0");
    EXPECT_EQ(s.RoleAt(kPreviewTypeCell.column, 10), ColourRole::Reverse);
    EXPECT_EQ(DateAt(10), "03/12/26");  // the page is whole again
  });
  // Saying n left the plan as it was, so Esc asks again and y now ends the preview with Import.
  s.Press(K::Esc).Type("y");
  EXPECT_EQ(Run(), PreviewAnswer::Import);
  EXPECT_EQ(s.KeysLeft(), 0u);

  // The second run uses the same plan, still with three taken lines, so the question comes up
  // again before the second Esc leaves.
  s.Press(K::Esc).Press(K::Esc);
  EXPECT_EQ(Run(), PreviewAnswer::Leave);
  EXPECT_EQ(s.KeysLeft(), 0u);
}

TEST_F(ImportPreviewTest, SpaceTakesAndLeavesAndTheStatusLineCountsIt) {
  Plan({Line("031226", -450, "Rent December", LineStatus::Match, "RENT", true),
        Line("061226", -12, "Corner Shop", LineStatus::New, "FOOD", true),
        Line("011226", -3.5, "Coffee House", LineStatus::Seen, "FOOD")});
  s.Press(K::Space).Check([&] {
    EXPECT_FALSE(plan.lines[0].taken);
    EXPECT_EQ(Cell(kPreviewTakeCell, 10), "No     ");
    EXPECT_EQ(Status(), "Taking 1 New, 0 Match; Left 1, No Type 0, Seen 1, Year 0, Full 0");
  });
  s.Press(K::Down).Press(K::Space).Check([&] {
    EXPECT_FALSE(plan.lines[1].taken);
    EXPECT_EQ(Status(), "Taking 0 New, 0 Match; Left 2, No Type 0, Seen 1, Year 0, Full 0");
  });
  // Space takes Corner Shop back, then Down and Space try the Seen line, which gives the one beep.
  s.Press(K::Space).Press(K::Down).Press(K::Space).Check([&] {
    EXPECT_TRUE(plan.lines[1].taken);
    EXPECT_FALSE(plan.lines[2].taken);  // Seen: never taken
    EXPECT_EQ(s.Beeps(), 1);
  });
  s.Press(K::Esc).Check([&] { EXPECT_EQ(Status(), "Import 1 New, Reconcile 0 Matched (Y/N)?"); });
  s.Press(K::Esc);
  Run();
}

TEST_F(ImportPreviewTest, LeavingALineMakesRoomForAFullOneAndTakingItBackFillsIt) {
  Plan({Line("011226", -1, "First", LineStatus::New, "FOOD", true),
        Line("021226", -2, "Second", LineStatus::Full, "FOOD")});
  // With 499 entries, the first line taken makes 500 and leaves no room for the second, hence
  // Full.
  plan.entriesBefore = 499;
  s.Press(K::Down).Press(K::Space).Check([&] { EXPECT_EQ(s.Beeps(), 1); });  // Full: never taken
  // Leaving the first line brings the count back to 499, so the second becomes New and, having a
  // type, is taken without a key of its own.
  s.Press(K::Up).Press(K::Space).Check([&] {
    EXPECT_EQ(Cell(kPreviewStatusCell, 11), "New   ");
    EXPECT_EQ(Cell(kPreviewTakeCell, 11), "Yes    ");
    EXPECT_EQ(Cell(kPreviewTakeCell, 10), "No     ");
    EXPECT_EQ(Status(), "Taking 1 New, 0 Match; Left 1, No Type 0, Seen 0, Year 0, Full 0");
  });
  // The first line gets the place again as 499 + 1 = 500, and the second goes back to Full with a
  // blank take cell, counted under Full and not under Left.
  s.Press(K::Space).Check([&] {
    EXPECT_EQ(Cell(kPreviewStatusCell, 11), "Full  ");
    EXPECT_EQ(Cell(kPreviewTakeCell, 11), "       ");
    EXPECT_EQ(Status(), "Taking 1 New, 0 Match; Left 0, No Type 0, Seen 0, Year 0, Full 1");
  });
  s.Press(K::Esc).Press(K::Esc);
  Run();
}

TEST_F(ImportPreviewTest, ATypeSetOnOneLineIsSetOnEveryLineOfItsDescription) {
  Plan({Line("011226", -2.5, "Bakery", LineStatus::New),
        Line("021226", 9, "Refund", LineStatus::New), Line("031226", -3, "BAKERY", LineStatus::New),
        Line("041226", -450, "Rent December", LineStatus::Match, "RENT", true)});
  s.Check([&] {
    EXPECT_EQ(Status(), "Taking 0 New, 1 Match; Left 0, No Type 3, Seen 0, Year 0, Full 0");
  });
  s.Press(K::Space);  // no type yet: refused
  // The typed code is stored in capitals, and "Bakery" and "BAKERY" count as one description. Both
  // lines become taken once typed, so No Type falls from 3 to 1. The single beep is from the
  // refused Space.
  s.Press(K::F1).Type("food").Press(K::Enter).Check([&] {
    EXPECT_EQ(s.Beeps(), 1);
    EXPECT_EQ(plan.lines[0].type, "FOOD");
    EXPECT_EQ(plan.lines[2].type, "FOOD");
    EXPECT_EQ(plan.lines[1].type, "");
    EXPECT_EQ(Cell(kPreviewTypeCell, 12), "FOOD");
    EXPECT_EQ(Cell(kPreviewTakeCell, 12), "Yes    ");
    EXPECT_EQ(Status(), "Taking 2 New, 1 Match; Left 0, No Type 1, Seen 0, Year 0, Full 0");
  });
  // A typed letter starts a new value too; TRAN and codes that are no type are refused.
  s.Press(K::Down).Type("TRAN").Press(K::Enter);
  // Beeps add up over the run: one for Space, one for TRAN and one for XXXX make 3.
  s.Type("XXXX").Press(K::Enter).Check([&] {
    EXPECT_EQ(plan.lines[1].type, "");
    EXPECT_EQ(s.Beeps(), 3);
  });
  s.Type("rent").Press(K::Enter).Check([&] { EXPECT_EQ(plan.lines[1].type, "RENT"); });
  // A matched line's entry keeps its type.
  s.Press(K::Down, 2).Press(K::F1).Check([&] {
    EXPECT_EQ(plan.lines[3].type, "RENT");
    EXPECT_EQ(s.Beeps(), 4);
  });
  s.Press(K::Esc).Press(K::Esc);
  Run();
}

TEST_F(ImportPreviewTest, PagesOfThirteenAsTheOtherLists) {
  NewLines(30);
  // Thirteen rows, 10 to 22, hold Shop 1 to Shop 13, so the next page begins with Shop 14.
  s.Press(K::PgDn).Check([&] {
    EXPECT_EQ(Cell(kPreviewDescriptionCell, 10).substr(0, 7), "Shop 14");
    EXPECT_EQ(s.RoleAt(kPreviewTypeCell.column, 10), ColourRole::Reverse);
  });
  // End fills the last page: Shop 30 is on row 22, not on the fourth row of a page starting at
  // Shop 27.
  s.Press(K::End).Check([&] {
    EXPECT_EQ(Cell(kPreviewDescriptionCell, 22).substr(0, 7), "Shop 30");
    EXPECT_EQ(s.RoleAt(kPreviewTypeCell.column, 22), ColourRole::Reverse);
  });
  // Down on the last line, like Up on the first below, leaves the cursor where it is.
  s.Press(K::Down).Check(
      [&] { EXPECT_EQ(s.RoleAt(kPreviewTypeCell.column, 22), ColourRole::Reverse); });
  s.Press(K::Home).Press(K::Up).Check([&] {
    // The trailing blank matters: without it Shop 10 to Shop 19 would match too.
    EXPECT_EQ(Cell(kPreviewDescriptionCell, 10).substr(0, 7), "Shop 1 ");
    EXPECT_EQ(s.RoleAt(kPreviewTypeCell.column, 10), ColourRole::Reverse);
  });
  s.Press(K::F10).Press(K::Esc).Press(K::Esc);  // nothing is deleted here
  Run();
  EXPECT_EQ(plan.lines.size(), 30u);
}

TEST_F(ImportPreviewTest, F2ShowsTheLayoutAgainAndTheLinesReadWithIt) {
  Plan({Line("011226", -2.5, "Bakery", LineStatus::New, "FOOD", true)});
  int asked = 0;
  // Gives a different result on each call, in the order the three F2 presses below need: no plan,
  // a plan without lines, then a plan with two lines that replaces the old one.
  relayout = [&]() -> std::optional<ImportPlan> {
    ++asked;
    if (asked == 1) return std::nullopt;  // left unchanged
    if (asked == 2) return ImportPlan{};  // no lines: the preview keeps its own
    ImportPlan read;
    read.account = 1;
    read.lines = {Line("011226", 2.5, "Bakery Refund", LineStatus::New, "FOOD", true),
                  Line("021226", -1, "Kiosk", LineStatus::New)};
    return read;
  };
  s.Press(K::F2).Check([&] {
    EXPECT_EQ(asked, 1);
    EXPECT_NE(s.Row(3).find("Import Statement"), std::string::npos);
    EXPECT_EQ(Cell(kPreviewDescriptionCell, 10).substr(0, 6), "Bakery");
    EXPECT_EQ(s.Text(1, 7, 1), "\xC9");  // the frame is drawn again
  });
  s.Press(K::F2).Check(
      [&] { EXPECT_EQ(Cell(kPreviewDescriptionCell, 10).substr(0, 6), "Bakery"); });
  s.Press(K::F2).Check([&] {
    EXPECT_EQ(Cell(kPreviewDescriptionCell, 11).substr(0, 5), "Kiosk");
    // Bakery Refund came typed and taken, while Kiosk has no type, so the counts are those of the
    // new plan.
    EXPECT_EQ(Status(), "Taking 1 New, 0 Match; Left 0, No Type 1, Seen 0, Year 0, Full 0");
  });
  s.Press(K::Esc).Press(K::Esc);
  Run();
  EXPECT_EQ(plan.lines.size(), 2u);

  // The count of calls stays at 3 after this run, which shows that F2 did not reach the earlier
  // callback.
  relayout = {};  // a statement with no layout: F2 does nothing
  s.Press(K::F2).Press(K::Esc).Press(K::Esc);
  Run();
  EXPECT_EQ(asked, 3);
}

}  // namespace
}  // namespace cw::test
