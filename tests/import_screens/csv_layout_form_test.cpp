/*
 * Drives the CSV layout form through a scripted session and checks what it shows and the layout it
 * returns. Keys and screen checks are queued first, in the order they are to happen, and play out
 * when Edit runs the form, so a script must come before its Edit call and end with keys that close
 * the form. Esc brings up a question: Y accepts the layout if the file has the columns it names, N
 * returns to the fields, and a second Esc gives up with no layout.
 */
#include "import_screens/csv_layout_form.h"

#include <gtest/gtest.h>

#include "harness/session.h"

namespace cw::test {
namespace {

// A card statement of the test's own: semicolons, a debit and a credit column, comma decimals.
constexpr std::string_view kCardFile =
    "\xEF\xBB\xBF"
    "Booked;Text;Out;In;Left\r\n"
    "03.12.2026;Caf\xC3\xA9 Lumi\xC3\xA8re;3,50;;96,50\r\n"
    "04.12.2026;Refund;;10,00;106,50\r\n";

class CsvLayoutFormTest : public ::testing::Test {
 protected:
  CsvLayoutFormTest() {
    s.program.WorkingDate = "221226";
    s.program.FileOpen = 1;
    s.program.CurrentFileName = "BOOKS";
  }
  // The result stays empty when the form is abandoned, so nullopt means that no layout was
  // accepted.
  std::optional<CsvLayout> Edit(std::string_view bytes, const CsvLayout& offered) {
    std::optional<CsvLayout> result;
    EXPECT_TRUE(s.Run([&](Program& program) { result = EditCsvLayout(program, bytes, offered); }));
    return result;
  }
  std::string Field(int column, int row, int width) { return s.Text(column, row, width); }
  std::string Status() { return s.console().ReadStatusLine(); }

  Session s;
};

TEST_F(CsvLayoutFormTest, GoldenScreen) {
  CsvLayout offered;
  offered.dateOrder = DateOrder::DMY;
  offered.dateSeparator = '.';
  // Columns count from 1 and 0 means none: here Out (3) and In (4) carry the amounts, so there is
  // no single amount column.
  offered.amountColumn = 0;
  offered.debitColumn = 3;
  offered.creditColumn = 4;
  offered.decimalMark = ',';
  offered.skipLines = 1;
  offered.balanceColumn = 5;
  s.Check([&] { ExpectScreen(s, "csv_layout_form"); });
  s.Press(K::Esc).Press(K::Esc);
  EXPECT_EQ(Edit(kCardFile, offered), std::nullopt);
}

TEST_F(CsvLayoutFormTest, EveryChoiceIsTypedAndYConfirmsTheLayout) {
  // Date, order, year digits, separator, description, joined, skip; amount, debit, credit,
  // signs, decimal mark, type, balance.
  auto number = [&](const char* digits) { s.Type(digits).Press(K::Enter); };
  // Numbers need Enter to move on, whereas the choices below take one letter or digit and step to
  // the next field by themselves.
  number("2");
  s.Type("m").Type("2").Type("-");
  number("3");
  number("4");
  number("2");
  number("0");
  number("5");
  number("6");
  s.Type("y").Type("c");
  number("1");
  number("7");
  s.Check([&] {
    EXPECT_EQ(Field(kLayoutLeftField, kLayoutFirstFieldRow + 1, 3), "MDY");
    EXPECT_EQ(Field(kLayoutRightField, kLayoutFirstFieldRow + 3, 3), "Yes");
    EXPECT_EQ(Field(kLayoutRightField, kLayoutFirstFieldRow + 4, 5), "Comma");
    // Past the last field the cursor stays on it.
    EXPECT_EQ(s.RoleAt(kLayoutRightField, kLayoutFirstFieldRow + 6), ColourRole::Reverse);
  });
  s.Press(K::Esc).Check([&] { EXPECT_EQ(Status(), kLayoutQuestion); });
  s.Press(K::Enter).Type("Y");  // other keys are ignored
  // Seven columns, so that the balance column, 7, is one the file really has.
  std::string wide = "a,b,c,d,e,f,g\n1,2,3,4,5,6,7\n";
  std::optional<CsvLayout> chosen = Edit(wide, CsvLayout{});
  ASSERT_TRUE(chosen);
  CsvLayout want;
  want.dateColumn = 2;
  want.dateOrder = DateOrder::MDY;
  want.yearDigits = 2;
  want.dateSeparator = '-';
  want.descriptionColumn = 3;
  want.descriptionColumn2 = 4;
  want.skipLines = 2;
  want.amountColumn = 0;
  want.debitColumn = 5;
  want.creditColumn = 6;
  want.signsReversed = true;
  want.decimalMark = ',';
  want.typeColumn = 1;
  want.balanceColumn = 7;
  EXPECT_EQ(*chosen, want);
}

TEST_F(CsvLayoutFormTest, ChoicesStepWithSpaceAndRefuseOtherKeys) {
  // Three Spaces pass through the three date orders and end on DMY again; the q fits none of them
  // and gives the single beep.
  s.Press(K::Down).Press(K::Space).Press(K::Space).Press(K::Space).Type("q");
  s.Check([&] {
    EXPECT_EQ(Field(kLayoutLeftField, kLayoutFirstFieldRow + 1, 3), "DMY");  // round again
    EXPECT_EQ(s.Beeps(), 1);
  });
  // The two Dels clear the old column number, so the 3 replaces it.
  s.Press(K::Up).Press(K::F1).Press(K::Del, 2).Type("3").Press(K::Enter);
  s.Press(K::Esc).Type("y");
  std::optional<CsvLayout> chosen = Edit("a,b,c\n", CsvLayout{});
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->dateColumn, 3);
  EXPECT_EQ(chosen->dateOrder, DateOrder::DMY);
}

TEST_F(CsvLayoutFormTest, ALayoutTheFileCannotHoldIsRefusedAndNGoesBack) {
  // Column 9 is accepted while typing, though the file has three columns; the refusal comes only
  // once y confirms.
  s.Type("9").Press(K::Enter).Press(K::Esc).Type("y").Check(
      [&] { EXPECT_EQ(Status(), "Date Column Is Not In The File... Press Space To Continue"); });
  s.Press(K::Space).Check([&] { EXPECT_EQ(Status(), kLayoutHint); });
  s.Press(K::Esc).Type("n").Check([&] { EXPECT_EQ(Status(), kLayoutHint); });
  s.Press(K::F1).Press(K::Del, 2).Type("1").Press(K::Enter).Press(K::Esc).Type("Y");
  std::optional<CsvLayout> chosen = Edit("d,t,a\n", CsvLayout{});
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->dateColumn, 1);
}

TEST_F(CsvLayoutFormTest, TheFirstLinesAreShownInTheCodePage) {
  s.Check([&] {
    EXPECT_EQ(s.Row(6), " Booked;Text;Out;In;Left");  // no byte-order mark, no carriage return
    // Each accented letter is two bytes in the file but one cell on the screen, so 37 bytes fill
    // the 35 columns read here.
    EXPECT_EQ(s.Text(2, 7, 35), "03.12.2026;Caf\x82 Lumi\x8Are;3,50;;96,50");
    // Four semicolons make five columns; the decimal commas in the amounts do not split them.
    EXPECT_EQ(s.Row(12).find("Columns In The File: 5") != std::string::npos, true);
  });
  // Windows-1252 bytes are shown as the letters they stand for.
  s.Press(K::Esc).Press(K::Esc);
  Edit(kCardFile, CsvLayout{});
  s.Check([&] { EXPECT_EQ(s.Text(2, 6, 8), "Caf\x82;1;2"); });
  s.Press(K::Esc).Press(K::Esc);
  // A lone E9 is not valid UTF-8, so this file is read as Windows-1252, and its é appears as the
  // same 82 as above.
  Edit("Caf\xE9;1;2\n", CsvLayout{});
}

}  // namespace
}  // namespace cw::test
