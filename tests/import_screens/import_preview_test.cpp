#include "import_screens/import_preview.h"

#include "console/field_editor.h"
#include "console/text_fit.h"
#include "dataset/choose_type.h"
#include "files/accounts_file.h"
#include "import_engine/import_fixture.h"
#include "ledger/ledger_screen_fixture.h"
#include "model/type_table.h"

namespace cw::test {
namespace {

// The account's first two entries stand for what the matcher paired lines with.
class ImportPreviewTest : public ::testing::Test, public LedgerBooks {
 protected:
  ImportPreviewTest() { s.program.WorkingDate = "221226"; }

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
    for (int n = 1; n <= count; ++n)
      lines.push_back(Line("0" + std::to_string(1 + n % 9) + "0226", -n,
                           "Shop " + std::to_string(n), LineStatus::New, "FOOD", true));
    Plan(lines);
  }
  PreviewAnswer Run() {
    PreviewAnswer answer = PreviewAnswer::Leave;
    EXPECT_TRUE(s.Run([&](Program& program) {
      answer = RunPreview(program, PreviewScreen{"dec.csv", relayout, {}}, plan);
    }));
    return answer;
  }
  std::string Status() { return s.console().ReadStatusLine(); }
  std::string Cell(ListCell cell, int row) { return s.Text(cell.column, row, cell.width); }
  std::string DateAt(int row) { return Cell(kPreviewDateCell, row); }

  ImportPlan plan;
  std::function<std::optional<ImportPlan>()> relayout;
};

TEST_F(ImportPreviewTest, GoldenScreen) {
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

// The key line names the keys the screen has, within the 78 columns of row 24.
TEST_F(ImportPreviewTest, TheKeyLineNamesTheKeysTheScreenHas) {
  NewLines(1);
  std::vector<ImportRule> rules;
  auto keep = [&](const ImportRule&) { return &rules; };
  auto layout = []() -> std::optional<ImportPlan> { return std::nullopt; };
  struct Case {
    bool layout, rule;
    const char* keys;
  } cases[] = {
      {true, true,
       " [Space] Take  [Enter] Type  [Tab] Match  [Ins] Rule  [F2] Layout  [Esc] Finish"},
      {false, true, " [Space] Take  [Enter] Type  [Tab] Match  [Ins] Rule  [Esc] Finish"},
      {true, false, " [Space] Take  [Enter] Type  [Tab] Match  [F2] Layout  [Esc] Finish"},
      {false, false, " [Space] Take  [Enter] Type  [Tab] Match  [Esc] Finish"},
  };
  for (const Case& c : cases) {
    PreviewScreen screen{"dec.csv", {}, {}};
    if (c.layout) screen.relayout = layout;
    if (c.rule) screen.keepRule = keep;
    s.Check([&] { EXPECT_EQ(s.Row(24), c.keys); }).Press(K::Esc).Press(K::Esc);
    EXPECT_TRUE(s.Run([&](Program& program) { RunPreview(program, screen, plan); }));
  }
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
  s.Press(K::Esc).Type("y");
  EXPECT_EQ(Run(), PreviewAnswer::Import);
  EXPECT_EQ(s.KeysLeft(), 0u);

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
  plan.entriesBefore = 499;
  s.Press(K::Down).Press(K::Space).Check([&] { EXPECT_EQ(s.Beeps(), 1); });  // Full: never taken
  s.Press(K::Up).Press(K::Space).Check([&] {
    EXPECT_EQ(Cell(kPreviewStatusCell, 11), "New   ");
    EXPECT_EQ(Cell(kPreviewTakeCell, 11), "Yes    ");
    EXPECT_EQ(Cell(kPreviewTakeCell, 10), "No     ");
    EXPECT_EQ(Status(), "Taking 1 New, 0 Match; Left 1, No Type 0, Seen 0, Year 0, Full 0");
  });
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
  s.Press(K::PgDn).Check([&] {
    EXPECT_EQ(Cell(kPreviewDescriptionCell, 10).substr(0, 7), "Shop 14");
    EXPECT_EQ(s.RoleAt(kPreviewTypeCell.column, 10), ColourRole::Reverse);
  });
  s.Press(K::End).Check([&] {
    EXPECT_EQ(Cell(kPreviewDescriptionCell, 22).substr(0, 7), "Shop 30");
    EXPECT_EQ(s.RoleAt(kPreviewTypeCell.column, 22), ColourRole::Reverse);
  });
  s.Press(K::Down).Check(
      [&] { EXPECT_EQ(s.RoleAt(kPreviewTypeCell.column, 22), ColourRole::Reverse); });
  s.Press(K::Home).Press(K::Up).Check([&] {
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
    EXPECT_EQ(Status(), "Taking 1 New, 0 Match; Left 0, No Type 1, Seen 0, Year 0, Full 0");
  });
  s.Press(K::Esc).Press(K::Esc);
  Run();
  EXPECT_EQ(plan.lines.size(), 2u);

  relayout = {};  // a statement with no layout: F2 does nothing
  s.Press(K::F2).Press(K::Esc).Press(K::Esc);
  Run();
  EXPECT_EQ(asked, 3);
}

// The types list over the preview: the defined types but TRAN, in code order, the cursor on
// the line's own type; Enter sets the chosen one for the line and its like.
TEST_F(ImportPreviewTest, EnterChoosesTheTypeFromAListOfTheDefinedTypes) {
  p.data.Types[1].description = "Groceries";
  p.data.Types[2].description = "Rent And Rates";
  Plan({Line("011226", -2.5, "Bakery", LineStatus::New),
        Line("021226", -9, "Rent Due", LineStatus::New, "RENT", true),
        Line("031226", -3, "BAKERY", LineStatus::New)});
  s.Press(K::Enter).Check([&] {
    ExpectScreen(s, "import_preview_types");
    EXPECT_EQ(s.Text(22, 7, 1), "\xC9");
    EXPECT_EQ(s.Text(23, 8, 4), "Type");
    EXPECT_EQ(s.Text(28, 8, 11), "Description");
    EXPECT_EQ(s.Text(23, 10, 4), "FOOD");
    EXPECT_EQ(TrimText(s.Text(28, 10, 30)), "Groceries");
    EXPECT_EQ(s.Text(23, 11, 4), "RENT");
    // TRAN left out: the empty row for a new one.
    EXPECT_EQ(TrimText(s.Text(23, 12, 4)) + TrimText(s.Text(28, 12, 30)), "");
    EXPECT_EQ(s.RoleAt(23, 10), ColourRole::Reverse);
    EXPECT_EQ(Status(), kTypePickHint);
  });
  PressHelpAndBack(s, "Choose The Highlighted Type");
  s.Press(K::Down).Press(K::Enter).Check([&] {
    EXPECT_EQ(plan.lines[0].type, "RENT");
    EXPECT_EQ(plan.lines[2].type, "RENT");
    EXPECT_TRUE(plan.lines[2].taken);
    EXPECT_EQ(s.Text(1, 7, 1), "\xC9");  // the preview drawn again whole
    EXPECT_EQ(Cell(kPreviewDescriptionCell, 10).substr(0, 6), "Bakery");
    EXPECT_EQ(Status(), "Taking 3 New, 0 Match; Left 0, No Type 0, Seen 0, Year 0, Full 0");
  });
  // The list starts on the line's type; Esc changes nothing.
  s.Press(K::Down).Press(K::Enter).Check([&] { EXPECT_EQ(s.RoleAt(23, 11), ColourRole::Reverse); });
  s.Press(K::Up).Press(K::Esc).Check([&] {
    EXPECT_EQ(plan.lines[1].type, "RENT");
    EXPECT_EQ(s.Text(1, 7, 1), "\xC9");
  });
  s.Press(K::Esc).Press(K::Esc);
  Run();
  EXPECT_EQ(s.KeysLeft(), 0u);
}

// Ins (or a code typed on the empty row) defines a type by the types editor's rules: the
// code upper-cased by the one case rule, put in code order, saved at once, chosen.
TEST_F(ImportPreviewTest, ANewTypeFromTheListIsSavedInCodeOrderAndChosen) {
  Plan({Line("011226", -25, "Birthday Card", LineStatus::New),
        Line("021226", -5, "Cafe Nero", LineStatus::New)});
  s.Press(K::Enter).Press(K::Ins).Type("gift").Press(K::Enter).Type("Presents").Press(K::Enter);
  s.Check([&] {
    EXPECT_EQ(plan.lines[0].type, "GIFT");
    EXPECT_EQ(Cell(kPreviewTypeCell, 10), "GIFT");
  });
  // On the empty row a typed code starts a new type too; a small accented letter goes up.
  s.Press(K::Down).Press(K::Enter).Press(K::End).Type("caf\x82").Press(K::Enter).Press(K::Enter);
  s.Press(K::Esc).Press(K::Esc);
  EXPECT_EQ(Run(), PreviewAnswer::Leave);
  EXPECT_EQ(s.KeysLeft(), 0u);
  EXPECT_EQ(plan.lines[1].type, "CAF\x90");
  ASSERT_EQ(p.data.TypeCount, 5);
  std::vector<std::string> codes;
  for (int t = 1; t <= p.data.TypeCount; ++t) codes.push_back(p.data.Types[t].code);
  EXPECT_EQ(codes, (std::vector<std::string>{"CAF\x90", "FOOD", "GIFT", "RENT", "TRAN"}));
  EXPECT_EQ(FindType(p.data, "GIFT"), 3);
  DataSet saved;
  ASSERT_EQ(LoadAccountsFile(s.ReadFile("BOOKS.CW"), saved, LoadMode::Open), LoadStatus::Loaded);
  ASSERT_EQ(saved.TypeCount, 5);
  EXPECT_EQ(saved.Types[3].code, "GIFT");
  EXPECT_EQ(saved.Types[3].description, "Presents");
  EXPECT_EQ(saved.Types[1].code, "CAF\x90");
  EXPECT_EQ(saved.Types[1].description, "");
}

// What a new type's code may not be: TRAN, a code already defined, "Ç" alone (the field
// beeps and stays); Esc in either field abandons it, and nothing is added or saved.
TEST_F(ImportPreviewTest, ANewTypeIsRefusedOrAbandonedWithNothingSaved) {
  Plan({Line("011226", -25, "Birthday Card", LineStatus::New)});
  s.Press(K::Enter).Press(K::Ins).Type("tran").Press(K::Enter).Check([&] {
    EXPECT_EQ(Status(), "TRAN Is Kept For Transfers");
    EXPECT_EQ(s.Beeps(), 1);
    EXPECT_EQ(TrimText(s.Text(23, 12, 4)), "");
  });
  s.Type("food").Press(K::Enter).Check([&] {
    EXPECT_EQ(Status(), "Transaction Type Is Already Defined");
    EXPECT_EQ(s.Beeps(), 2);
  });
  s.Type("\x87").Press(K::Enter).Check(
      [&] { EXPECT_EQ(s.Beeps(), 3); });  // ç: refused in the field
  s.Press(K::Esc).Check([&] { EXPECT_EQ(Status(), kTypePickHint); });
  s.Press(K::Ins).Type("gift").Press(K::Enter).Press(K::Esc);  // Esc at the description
  s.Press(K::Esc).Check([&] {
    EXPECT_EQ(plan.lines[0].type, "");
    EXPECT_EQ(p.data.TypeCount, 3);
  });
  s.Press(K::Esc).Press(K::Esc);
  Run();
  EXPECT_EQ(s.KeysLeft(), 0u);
  EXPECT_FALSE(std::filesystem::exists(s.dir() / "BOOKS.CW"));
}

// A code typed into the line may begin with an accented letter, as a defined code may.
TEST_F(ImportPreviewTest, ATypedCodeMayBeginWithAnAccentedLetter) {
  p.data.Types[4] = {"\x90PIC", "Epicerie"};  // sorts after TRAN
  p.data.TypeCount = 4;
  Plan({Line("011226", -2.5, "Bakery", LineStatus::New)});
  s.Type("\x82pic").Press(K::Enter).Check([&] {
    EXPECT_EQ(plan.lines[0].type, "\x90PIC");
    EXPECT_EQ(Cell(kPreviewTypeCell, 10), "\x90PIC");
    EXPECT_EQ(s.Beeps(), 0);
  });
  s.Press(K::Esc).Press(K::Esc);
  Run();
  EXPECT_EQ(s.KeysLeft(), 0u);
}

// Sixty types: the list pages as the types editor does and offers no empty row.
TEST_F(ImportPreviewTest, AFullTypesTablePagesAndTakesNoNewType) {
  for (int t = 1; t <= kMaxTypes; ++t) {
    std::string code = "T" + std::string(t < 10 ? "0" : "") + std::to_string(t);
    p.data.Types[t] = {code, "About " + code};
  }
  p.data.TypeCount = kMaxTypes;
  Plan({Line("011226", -25, "Birthday Card", LineStatus::New)});
  s.Press(K::Enter).Press(K::PgDn).Check([&] { EXPECT_EQ(s.Text(23, 10, 3), "T14"); });
  s.Press(K::End).Check([&] {
    EXPECT_EQ(s.Text(23, 22, 3), "T60");
    EXPECT_EQ(s.RoleAt(23, 22), ColourRole::Reverse);
  });
  s.Press(K::Ins).Check([&] {
    EXPECT_EQ(Status(), "There Is No Room For Another Type");
    EXPECT_EQ(s.Beeps(), 1);
  });
  s.Press(K::Up).Press(K::Enter);
  s.Press(K::Esc).Type("y");
  EXPECT_EQ(Run(), PreviewAnswer::Import);
  EXPECT_EQ(plan.lines[0].type, "T59");
}

// Each refusal says why on the status line for one key, then the count comes back.
TEST_F(ImportPreviewTest, ARefusedKeySaysWhyUntilTheNextKey) {
  struct Case {
    LineStatus status;
    const char* type;
    std::vector<Key> keys;
    const char* says;
  } cases[] = {
      {LineStatus::New, "", {K::Space}, "Choose A Type First"},
      {LineStatus::New, "FOOD", {Ch('x'), Ch('x'), K::Enter}, "Transaction Type Is Undefined"},
      {LineStatus::New, "FOOD", {Ch(0x87), K::Enter}, "Transaction Type Is Undefined"},  // ç
      {LineStatus::New,
       "FOOD",
       {Ch('t'), Ch('r'), Ch('a'), Ch('n'), K::Enter},
       "A Statement Line Cannot Be A Transfer"},
      {LineStatus::Seen, "FOOD", {K::Space}, "This Line Was Imported Before"},
      {LineStatus::Year, "", {K::Space}, "This Line Is Outside The Financial Year"},
      {LineStatus::Full, "FOOD", {K::Space}, "The Account Has No Room For This Line"},
      {LineStatus::Seen, "FOOD", {K::Enter}, "This Line Was Imported Before"},
      {LineStatus::New, "", {K::Tab}, "No Entry Of This Amount Within 7 Days"},
      {LineStatus::Seen, "FOOD", {K::Tab}, "This Line Was Imported Before"},
      {LineStatus::Year, "", {K::Left}, "This Line Is Outside The Financial Year"},
  };
  for (const Case& c : cases) {
    Session& session = s;
    Plan({Line("011226", -2.5, "Bakery", c.status, c.type),
          Line("021226", -1, "Kiosk", LineStatus::New, "FOOD", true)});
    int beeps = session.Beeps();
    for (Key key : c.keys) session.Press(key);
    session.Check([&] {
      EXPECT_EQ(Status(), c.says);
      EXPECT_EQ(session.Beeps(), beeps + 1) << c.says;
      EXPECT_EQ(plan.lines[0].type, c.type) << c.says;  // the old type kept
      EXPECT_EQ(Cell(kPreviewTypeCell, 10), FitText(c.type, 4)) << c.says;
    });
    session.Press(K::Down).Check([&] { EXPECT_EQ(Status().substr(0, 7), "Taking ") << c.says; });
    session.Press(K::Esc).Press(K::Esc);
    Run();
  }
}

// When every line is Seen, Year or Full the status line says so and Esc leaves at once.
TEST_F(ImportPreviewTest, NothingToTakeIsSaidAndEscLeavesWithoutTheQuestion) {
  Plan({Line("011226", -3.5, "Coffee House", LineStatus::Seen, "FOOD"),
        Line("311225", -7, "Last Year", LineStatus::Year),
        Line("071226", -8, "Too Many", LineStatus::Full, "FOOD")});
  s.Check(
      [&] { EXPECT_EQ(Status(), "Nothing To Import: Seen 1, Year 1, Full 1; [Esc] To Leave"); });
  s.Press(K::Esc);
  EXPECT_EQ(Run(), PreviewAnswer::Leave);
  EXPECT_EQ(s.KeysLeft(), 0u);
  for (const std::string& status : s.ShownStatuses())
    EXPECT_EQ(status.find("(Y/N)"), std::string::npos) << status;

  // A New line without a type can still be taken once it has one: the question is asked.
  Plan({Line("011226", -3.5, "Coffee House", LineStatus::Seen, "FOOD"),
        Line("021226", -1, "Kiosk", LineStatus::New)});
  s.Press(K::Esc).Check([&] { EXPECT_EQ(Status(), "Import 0 New, Reconcile 0 Matched (Y/N)?"); });
  s.Press(K::Esc);
  EXPECT_EQ(Run(), PreviewAnswer::Leave);
}

// A real plan: the standing order's line pairs with the closest of two rent entries within
// 7 days; its status line names the entry, and Tab (or Right) moves the pairing on, past any
// entry another line pairs with, to none (New) and round again; Left goes back.
class PreviewPairingTest : public ::testing::Test, public ImportBooks {
 protected:
  PreviewPairingTest() {
    p.WorkingDate = "221226";
    Prefill(1, {{"011226", "RENT", "", "Rent December", -450},
                {"061226", "RENT", "", "Landlord", -450},
                {"201226", "RENT", "", "Too Late", -450},
                {"011126", "RENT", "*", "STO LANDLORD LTD", -400}});
  }
  std::optional<PreviewAnswer> Run() {
    std::optional<PreviewAnswer> answer;
    s.Run([&](Program& program) {
      answer = RunPreview(program, PreviewScreen{"dec.ofx", {}, {}}, plan);
    });
    return answer;
  }
  std::string Status() { return s.console().ReadStatusLine(); }
  std::string StatusAt(int row) { return TrimText(s.Text(kPreviewStatusCell.column, row, 6)); }
  ImportPlan plan;
};

TEST_F(PreviewPairingTest, TheStatusLineNamesTheEntryAndTabMovesThePairing) {
  plan = Plan(1, StatementOf({{"031226", -450, "STO LANDLORD LTD"},
                              {"051226", -450, "STO LANDLORD LTD"},
                              {"041226", -2, "KIOSK"}}));
  ASSERT_EQ(Statuses(plan), "Match Match New");
  const std::string rentDecember = "Pairs With 01/12/26  Rent December  -450.00  (";
  const std::string landlord = "Pairs With 06/12/26  Landlord  -450.00  (";
  s.Check([&] { EXPECT_EQ(Status(), rentDecember + "1 Of 2)"); });
  s.Press(K::Down).Check([&] { EXPECT_EQ(Status(), landlord + "1 Of 2)"); });
  s.Press(K::Down).Check([&] { EXPECT_EQ(Status().substr(0, 7), "Taking "); });
  // Line 1's other candidate is line 2's: the next place is none.
  s.Press(K::Up, 2).Press(K::Tab).Check([&] {
    EXPECT_EQ(StatusAt(10), "New");
    EXPECT_EQ(plan.lines[0].matchRecord, 0);
    EXPECT_EQ(plan.lines[0].type, "RENT");  // guessed from November's line
    EXPECT_EQ(Status(), "Taking 1 New, 1 Match; Left 0, No Type 1, Seen 0, Year 0, Full 0");
  });
  // Rent December is free now: line 2 moves to it, and line 1 to the landlord.
  s.Press(K::Down).Press(K::Right).Check([&] {
    EXPECT_EQ(Status(), rentDecember + "2 Of 2)");
    EXPECT_EQ(plan.lines[1].matchRecord, 1);
  });
  s.Press(K::Up).Press(K::Tab).Check([&] {
    EXPECT_EQ(Status(), landlord + "2 Of 2)");
    EXPECT_EQ(plan.lines[0].matchRecord, 2);
    EXPECT_EQ(StatusAt(10), "Match");
  });
  s.Press(K::Left).Check([&] { EXPECT_EQ(StatusAt(10), "New"); });
  s.Press(K::Left).Check([&] { EXPECT_EQ(Status(), landlord + "2 Of 2)"); });
  // Line 2 goes round: to none, then past line 1's entry back to the one free for it.
  s.Press(K::Down).Press(K::Tab).Press(K::Tab).Check([&] {
    EXPECT_EQ(Status(), rentDecember + "2 Of 2)");
    EXPECT_EQ(plan.lines[1].matchRecord, 1);
  });
  s.Press(K::Esc).Type("y");
  EXPECT_EQ(Run(), PreviewAnswer::Import);
  EXPECT_EQ(s.KeysLeft(), 0u);
  ASSERT_TRUE(ApplyImportPlan(p, plan, kept).done);
  EXPECT_EQ(ReadReportEntry(p, 1, 1).mark, "*");  // line 2's
  EXPECT_EQ(ReadReportEntry(p, 1, 2).mark, "*");  // line 1's
  EXPECT_EQ(ReadReportEntry(p, 1, 3).mark, "");
}

// The largest debit an entry holds, with the longest description, is named whole on the
// status line, within its 78 columns.
TEST_F(PreviewPairingTest, TheLargestDebitIsNamedWhole) {
  const std::string longest(27, 'D');
  Prefill(2, {{"101226", "RENT", "", longest, -9999999.99}});
  plan = Plan(2, StatementOf({{"121226", -9999999.99, "BIG"}}));
  ASSERT_EQ(Statuses(plan), "Match");
  std::string says = "Pairs With 10/12/26  " + longest + "  -9999999.99  (1 Of 1)";
  ASSERT_LE(says.size(), 78u);
  s.Check([&] { EXPECT_EQ(Status(), says); });
  s.Press(K::Esc).Press(K::Esc);
  Run();
}

}  // namespace
}  // namespace cw::test
