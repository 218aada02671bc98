/*
 * Edits fields on the session's screen and checks what comes back and what is left in the cells.
 * The larger tables hold EditCase rows that RunCase plays: it queues the keys, calls EditField, or
 * EditLetterField for a one-letter field, and compares text, cells, beeps and leftover keys. A
 * session that runs out of keys stops the edit part way, which is how the placeholders and the
 * cursor get tested. The rest cover random keys, the password field, and the helpers with which a
 * form highlights, opens and leaves its fields.
 */
#include "console/field_editor.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "harness/session.h"

namespace cw::test {
namespace {

constexpr int kColumn = 10;
constexpr int kRow = 12;
constexpr int F1 = KeyCode::F1;

using Keys = std::vector<Key>;
Keys T(std::string_view typed) {
  Keys keys;
  // Without the cast a character above 127 would turn negative where char is signed and no longer
  // be its page 437 code.
  for (char c : typed) keys.push_back(Ch(static_cast<unsigned char>(c)));
  return keys;
}
Keys P(Key key, int times = 1) { return Keys(times, key); }
Keys operator+(Keys a, const Keys& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
const Keys Enter = P(K::Enter);

// "_" in an expected field stands for the placeholder.
std::string Drawn(std::string text) {
  for (char& c : text)
    if (c == '_') c = kPlaceholder;
  return text;
}

// The point takes a cell of its own when there are decimals: width 7 with 2 decimals is 10 cells,
// width 4 without is 4.
int FieldLength(int width, int decimals) { return decimals > 0 ? width + 1 + decimals : width; }

// One edit from first key to last. firstKey is handed to the call, not queued: F1 keeps the value
// for editing, an accepted character starts a new one, and an arrow makes the call return the
// value at once. The members with defaults come last so that rows can leave them out; a row that
// gives takes has to give beeps too.
struct EditCase {
  const char* what;
  const char* mode;
  int width, decimals, firstKey;
  const char* value;
  Keys keys;
  const char* returned;  // nullptr: the keys run out before Enter
  const char* drawn;     // the field's cells afterwards
  int beeps = -1;        // -1: not counted
  const char* takes = nullptr;  // a one-letter field's letters
};

void RunCase(const EditCase& c) {
  SCOPED_TRACE(c.what);
  Session s;
  for (Key key : c.keys) s.Press(key);
  std::string result;
  // Run gives false when the keys run out before the call returns; result is then never assigned
  // and the screen stays as the edit left it.
  bool returned = s.Run([&](Program& p) {
    result = c.takes ? EditLetterField(p.console, kColumn, kRow, c.mode, c.firstKey, c.value,
                                       c.takes)
                     : EditField(p.console, kColumn, kRow, c.width, c.mode, c.firstKey, c.value,
                                 c.decimals);
  });
  if (c.returned) {
    ASSERT_TRUE(returned);
    EXPECT_EQ(result, c.returned);
    // A field that returned too early would leave keys queued behind it.
    EXPECT_EQ(s.KeysLeft(), 0u);
  } else {
    EXPECT_FALSE(returned);
  }
  std::string drawn = Drawn(c.drawn);
  EXPECT_EQ(s.Text(kColumn, kRow, static_cast<int>(drawn.size())), drawn);
  if (c.beeps >= 0) {
    EXPECT_EQ(s.Beeps(), c.beeps);
  }
  // The cells on either side must still be blank, so nothing was drawn before or past the field.
  EXPECT_EQ(s.Text(kColumn - 1, kRow, 1), " ");
  EXPECT_EQ(s.Text(kColumn + static_cast<int>(drawn.size()), kRow, 1), " ");
}

TEST(EditField, TextFields) {
  // Trailing blanks are dropped from the returned text; leading and inner ones stay. In the
  // Backspace case the cursor goes right twice, from a to c, and the b before it is taken out,
  // giving ac. Ins on a full abcd pushes the letters right and loses the d. Esc cancels when the
  // mode holds an E, and the result is then the marker \x80 repeated to the field's width, with
  // the placeholders still on the screen.
  const EditCase cases[] = {
      {"F1 keeps the value", "S", 20, 0, F1, "Rent", Enter, "Rent", "Rent                "},
      {"F1 shows placeholders", "S", 20, 0, F1, "Rent", {}, nullptr, "Rent________________"},
      {"a key replaces the value", "S", 20, 0, 'a', "Rent", {}, nullptr, "a___________________"},
      {"a key starts a new value", "S", 20, 0, 'a', "Rent", Enter, "a", "a                   "},
      {"overtype", "S", 5, 0, F1, "abc", T("xy") + Enter, "xyc", "xyc  "},
      {"typing stops at the last position", "S", 3, 0, 'a', "", T("bcdef") + Enter, "abc", "abc",
       3},
      {"Del at the cursor", "S", 5, 0, F1, "abc", P(K::Del) + Enter, "bc", "bc   "},
      {"Ctrl+G is Del", "S", 5, 0, F1, "abc", T("\x07") + Enter, "bc", "bc   "},
      {"Backspace", "S", 5, 0, F1, "abc", P(K::Right, 2) + P(K::Backspace) + Enter, "ac", "ac   "},
      {"Backspace at the start", "S", 4, 0, F1, "ab", P(K::Backspace) + Enter, "ab", "ab  "},
      {"Ins keeps leading blanks", "S", 4, 0, F1, "abcd", P(K::Ins) + Enter, " abc", " abc"},
      {"Home", "S", 5, 0, F1, "abc", P(K::Right, 2) + P(K::Home) + T("x") + Enter, "xbc", "xbc  "},
      {"Left at the start", "S", 5, 0, F1, "abc", P(K::Left) + T("x") + Enter, "xbc", "xbc  "},
      {"inner blanks stay", "S", 6, 0, 'a', "", P(K::Right) + T("b") + Enter, "a b", "a b   "},
      {"pound sign", "S", 3, 0, kPoundSign, "", Enter, "\x9C", "\x9C  "},
      {"accented letters", "S", 12, 0, F1, "", T("Caf\x82 M\x81ller") + Enter, "Caf\x82 M\x81ller",
       "Caf\x82 M\x81ller "},
      {"letters like key codes", "S", 9, 0, 0x82, "Rent", T(kLettersLikeKeys.substr(1)) + Enter,
       "\x82\x83\x85\x8E\x8F\x90\x91\x92\x93", "\x82\x83\x85\x8E\x8F\x90\x91\x92\x93"},
      {"Greek letters and sharp s", "S", 4, 0, F1, "", T("\xE0\xE1\xE3") + Enter, "\xE0\xE1\xE3",
       "\xE0\xE1\xE3 "},
      {"comma and quote cannot be typed", "S", 5, 0, F1, "ab", T(",\"") + Enter, "ab", "ab   "},
      {"non-accepted characters", "S", 5, 0, F1, "ab", T("\x7F\xC8\t\x9B\xF8") + Enter, "ab",
       "ab   "},
      {"other keys do nothing", "S", 5, 0, F1, "ab",
       P(K::End) + P(K::Up) + P(K::Down) + P(K::PgUp) + P(K::PgDn) + P(K::F10) + Enter, "ab",
       "ab   "},
      {"Esc ignored", "S", 5, 0, F1, "abc", P(K::Esc) + Enter, "abc", "abc  "},
      {"Esc cancels", "ES", 5, 0, F1, "abc", P(K::Esc), "\x80\x80\x80\x80\x80", "abc__"},
      {"a first key not accepted", "S", 5, 0, KeyCode::Down, "abc", {}, "abc", "     "},
      {"value cut to the width", "S", 3, 0, F1, "abcdef", Enter, "abc", "abc"},
  };
  for (const EditCase& c : cases) RunCase(c);
}

TEST(EditField, NumberFields) {
  // The returned text is short and the drawn one full: -.5 comes back where the cells show -0.50.
  // While editing, digits start at the left and move across the point as one run: in 12_____.50
  // Backspace at the third cell removes the 2, the 5 crosses into the integer part to give
  // 1_____5.0_, and Enter closes the gap and returns 15. Ins moves them the other way: 123.45
  // becomes 12.34 and the 5 falls off.
  const EditCase cases[] = {
      {"F1 untouched", "N", 7, 2, F1, " 12.5", Enter, "12.5", "     12.50"},
      {"F1 layout", "N", 7, 2, F1, " 12.5", {}, nullptr, "12_____.50"},
      {"a typed 5", "N", 7, 2, '5', "", Enter, "5", "      5.00"},
      {"new value layout", "N", 7, 2, '5', "", {}, nullptr, "5______.__"},
      {"emptied", "N", 7, 2, F1, "12.5", P(K::Del, 9) + Enter, "0", "      0.00"},
      {"emptied whole", "N", 4, 0, F1, "12", P(K::Del, 2) + Enter, "0", "   0"},
      {"minus inside", "NM", 7, 0, '1', "", T("-2") + Enter, "1", "      1"},
      {"negative", "NM", 7, 0, '-', "", T("12") + Enter, "-12", "    -12"},
      {"negative below 1", "NM", 3, 2, '-', "", T(".5") + Enter, "-.5", " -0.50"},
      {"minus not accepted in N", "N", 4, 0, F1, "12", T("-") + Enter, "12", "  12"},
      {"minus zero", "NM", 4, 0, '-', "", T("0") + Enter, "0", "   0"},
      {"Backspace carries decimals left", "N", 7, 2, F1, "12.5", P(K::Right, 2) + P(K::Backspace),
       nullptr, "1_____5.0_"},
      {"... and Enter", "N", 7, 2, F1, "12.5", P(K::Right, 2) + P(K::Backspace) + Enter, "15",
       "     15.00"},
      {"Backspace on the first decimal", "N", 3, 2, F1, "123.45",
       T(".") + P(K::Backspace) + T("9") + Enter, "129.5", "129.50"},
      {"Backspace inside the decimals", "N", 3, 2, F1, "1.25",
       T(".") + P(K::Right) + P(K::Backspace) + Enter, "1.5", "  1.50"},
      {"Ins carries a digit right", "N", 3, 2, F1, "123.45", P(K::Ins) + Enter, "12.34", " 12.34"},
      {"Ins in the decimals", "N", 3, 2, F1, "1.25", T(".") + P(K::Ins), nullptr, "1__._2"},
      {"Del carries decimals left", "N", 3, 2, F1, "12.5", P(K::Del), nullptr, "2_5.0_"},
      {"point jumps to the decimals", "N", 7, 2, '3', "", T(".25") + Enter, "3.25", "      3.25"},
      {"point ignored in the decimals", "N", 3, 2, '3', "", T(".2.5") + Enter, "3.25", "  3.25"},
      {"point ignored without decimals", "N", 4, 0, '3', "", T(".5") + Enter, "35", "  35"},
      {"Right skips the point", "N", 2, 2, '1', "", T("2") + P(K::Right) + T("34") + Enter, "12.34",
       "12.34", 0},
      {"Left skips the point", "N", 3, 2, F1, "1.25", T(".") + P(K::Left) + T("7") + Enter, "17.25",
       " 17.25"},
      {"the decimal typed, not its double", "N", 4, 2, '7', "", T("0.9") + Enter, "70.9",
       "  70.90"},
      {"leading zeros go", "N", 4, 0, '0', "", T("07") + Enter, "7", "   7"},
      {"trailing zeros go", "N", 3, 2, '1', "", T(".50") + Enter, "1.5", "  1.50"},
      {"decimals cut, not rounded", "N", 3, 2, F1, " 1.999", Enter, "1.99", "  1.99"},
      {"zero before the point", "N", 3, 2, F1, ".5", Enter, ".5", "  0.50"},
      {"width one", "N", 1, 2, '5', "", Enter, "5", "5.00"},
      {"width one: the integer part is full", "N", 1, 2, '5', "", T("7") + Enter, "5", "5.00", 1},
      {"slash not accepted", "N", 7, 2, '/', " 12.5", Enter, "12.5", "     12.50", 1},
      {"letters not accepted", "NM", 4, 0, F1, "12", T(kLettersLikeKeys) + Enter, "12", "  12"},
      {"colon not accepted", "NM", 7, 2, ':', "-3", Enter, "-3", "     -3.00", 1},
      {"letters refused", "N", 4, 0, '1', "", T("a2b") + Enter, "12", "  12", 2},
      {"Esc ignored", "NM", 4, 0, F1, "12", P(K::Esc) + Enter, "12", "  12"},
      {"Esc cancels EN", "EN", 4, 0, F1, "12", P(K::Esc), "\x80\x80\x80\x80", "12__"},
      {"Esc cancels ENM", "ENM", 4, 2, '1', "", P(K::Esc), "\x80\x80\x80\x80", "1___.__"},
  };
  for (const EditCase& c : cases) RunCase(c);
}

// Typing past the end of a field, or of a number's integer part, beeps and changes nothing
// until the cursor is moved.
TEST(EditField, TypingStopsAtTheEnd) {
  // "Landlord standing orders" has 24 characters for 20 cells, so the last four beep. A full field
  // keeps its cursor on the last cell: after Left, x and y replace the d and e of abcde. Del
  // empties that cell but does not lift the stop, while Backspace does. A field of one cell has no
  // stop, as each letter replaces the one before.
  const EditCase cases[] = {
      {"a long description", "S", 20, 0, 'L', "", T("andlord standing orders") + Enter,
       "Landlord standing or", "Landlord standing or", 4},
      {"Left lets it go on", "S", 5, 0, 'a', "", T("bcdef") + P(K::Left) + T("xy") + Enter, "abcxy",
       "abcxy", 1},
      {"Home lets it go on", "S", 3, 0, 'a', "", T("bcd") + P(K::Home) + T("x") + Enter, "xbc",
       "xbc", 1},
      {"Backspace lets it go on", "S", 3, 0, 'a', "", T("bc") + P(K::Backspace) + T("x") + Enter,
       "ax", "ax ", 0},
      {"Del does not", "S", 5, 0, 'a', "", T("bcde") + P(K::Del) + T("x") + Enter, "abcd", "abcd ",
       1},
      {"moved there on purpose", "S", 3, 0, F1, "abc", P(K::Right, 2) + T("xy") + Enter, "abx",
       "abx", 1},
      {"one wide keeps overwriting", "S", 1, 0, 'a', "", T("bc") + Enter, "c", "c", 0},
      {"the integer part full", "N", 7, 2, '1', "", T("2345678") + Enter, "1234567",
       "1234567.00", 1},
      {"then the point", "N", 7, 2, '1', "", T("2345678.9") + Enter, "1234567.9", "1234567.90",
       1},
      {"the decimals full", "N", 7, 2, '1', "", T(".2345") + Enter, "1.23", "      1.23", 2},
      {"a whole number full", "NM", 3, 0, '-', "", T("123") + Enter, "-12", "-12", 1},
      {"Right into the decimals", "N", 2, 2, '1', "", T("23") + P(K::Right) + T("4") + Enter,
       "12.4", "12.40", 1},
  };
  for (const EditCase& c : cases) RunCase(c);
}

// A number or one-letter field refuses what it does not take with a beep and stays open with
// its value.
TEST(EditField, WrongKeysAreRefusedInPlace) {
  // A refused letter as first key opens the field with its old value, as F1 does, after one beep:
  // with 12.5 the 9 that follows replaces the 1 and gives 92.5. Letters are taken in either case
  // but not changed, so u comes back as u from a field that takes BUR. A blank typed over the mark
  // comes back as an empty text.
  const EditCase cases[] = {
      {"letters over a limit", "NM", 7, 2, 'a', " 12.5", T("bc") + Enter, "12.5", "     12.50", 3},
      {"letters then digits", "NM", 7, 2, 'a', " 12.5", T("9") + Enter, "92.5", "     92.50", 1},
      {"a point without decimals", "N", 4, 0, F1, "12", T(".") + Enter, "12", "  12", 1},
      {"an arrow is not the field's", "N", 4, 0, KeyCode::Down, "12", {}, "12", "    ", 0},
      {"a letter it takes", "S", 1, 0, 'u', "R", Enter, "u", "u", 0, "BUR"},
      {"a letter it does not take", "S", 1, 0, 'q', "R", Enter, "R", "R", 1, "BUR"},
      {"typed over a letter", "S", 1, 0, F1, "N", T("xy") + Enter, "y", "y", 1, "YN"},
      {"the mark refuses others", "ES", 1, 0, F1, "*", T("x") + Enter, "*", "*", 1, "* "},
      {"the mark blanked", "ES", 1, 0, F1, "*", T(" ") + Enter, "", " ", 0, "* "},
      {"the mark cancelled", "ES", 1, 0, F1, "*", P(K::Esc), "\x80", "*", 0, "* "},
  };
  for (const EditCase& c : cases) RunCase(c);
}

// The letter C cedilla has the cancel marker's code: a value of it alone must not read as
// Esc where Esc cancels.
TEST(EditField, AValueOfOnlyCedillasIsNoCancel) {
  // Literals such as "\x80" "b" are split because b is a hex digit and would be read as part of
  // the escape. A refused field stays open with its text, so in the first case b is added after
  // the first Enter and the second returns both. One letter that does not become \x80 in capitals,
  // as in \x87\x82, is enough for the text to be taken.
  const EditCase cases[] = {
      {"refused where Esc cancels", "ES", 3, 0, 0x80, "", Enter + T("b") + Enter, "\x80" "b",
       "\x80" "b "},
      {"the whole width refused", "ES", 2, 0, F1, "\x80\x80", Enter + P(K::Del) + T("a") + Enter,
       "a", "a "},
      {"taken where Esc does nothing", "S", 3, 0, 0x80, "", Enter, "\x80", "\x80  "},
      {"a code refused, Esc ignored", "CS", 3, 0, 0x87, "", Enter + P(K::Esc) + T("b") + Enter,
       "\x87" "b", "\x87" "b "},
      // the small c cedilla upper-cases to the cancel marker's code
      {"the small letter refused", "ES", 3, 0, 0x87, "", T("\x87") + Enter + T("a") + Enter,
       "\x87\x87" "a", "\x87\x87" "a"},
      {"mixed cases refused", "ES", 2, 0, F1, "\x80\x87", Enter + T("x") + Enter, "x\x87", "x\x87"},
      {"a letter beside it taken", "ES", 3, 0, 0x87, "", T("\x82") + Enter, "\x87\x82",
       "\x87\x82 "},
  };
  for (const EditCase& c : cases) RunCase(c);
  // Plays the first case again to count the beep of the refused Enter, which the table leaves out,
  // and to see that the accepted text does not read as cancelled.
  Session s;
  s.Press(K::Enter).Type("b").Press(K::Enter);
  std::string result;
  s.Run([&](Program& p) { result = EditField(p.console, kColumn, kRow, 3, "ES", 0x80, "", 0); });
  EXPECT_FALSE(IsEditCancelled(result));
  EXPECT_EQ(s.Beeps(), 1);
}

TEST(EditField, CursorIsTheReverseCellAndTheRestIsNormal) {
  Session s;
  s.Type("ab");
  // x, a and b fill three cells and the keys end there, so the cursor is left showing on the
  // fourth.
  s.Run([](Program& p) { EditField(p.console, kColumn, kRow, 5, "S", 'x', "", 0); });
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(s.RoleAt(kColumn + i, kRow), i == 3 ? ColourRole::Reverse : ColourRole::Normal) << i;
}

// Whatever is pressed, the field stays in its cells and its value holds only what the
// mode accepts.
TEST(EditField, NoKeySequenceLeavesTheFieldOrItsCharacters) {
  // Enter is not in the pool, so that no round ends before its 30 keys are used up. Esc can be,
  // since no mode below has the E that would let it cancel.
  const Key pool[] = {K::Left, K::Right, K::Home, K::End,       K::Del,  K::Ins,  K::Up,
                      K::Down, K::PgUp,  K::F1,   K::Backspace, K::Tab,  K::Esc,  Ch('.'),
                      Ch('-'), Ch('5'),  Ch('0'), Ch('9'),      Ch('a'), Ch(','), Ch('"'),
                      Ch(7),   Ch(156),  Ch(200), Ch(127),      Ch(' '), Ch('/'), Ch(':')};
  struct Mode {
    const char* mode;
    int width, decimals;
    const char* accepted;
  } modes[] = {{"S", 6, 0, nullptr},
               {"N", 4, 2, "0123456789."},
               {"NM", 5, 0, "0123456789-"},
               {"NM", 3, 2, "0123456789.-"},
               {"N", 1, 2, "0123456789."}};
  // A fixed seed gives the same keys on every run, and the standard fixes the numbers mt19937
  // makes, so a failure can be repeated.
  std::mt19937 random(20261222);
  for (const Mode& m : modes) {
    for (int round = 0; round < 200; ++round) {
      Session s;
      // Dots all round show up a write outside the field, even of a blank.
      for (int r = 1; r <= 25; ++r) s.console().Write(1, r, std::string(80, '.'));
      for (int i = 0; i < 30; ++i) s.Press(pool[random() % std::size(pool)]);
      s.Press(K::Enter);
      std::string result;
      int first = random() % 2 ? F1 : '7';
      s.Run([&](Program& p) {
        result = EditField(p.console, kColumn, kRow, m.width, m.mode, first, "", m.decimals);
      });
      int length = FieldLength(m.width, m.decimals);
      std::string row = s.Text(1, kRow, 80);
      EXPECT_EQ(row.substr(0, kColumn - 1), std::string(kColumn - 1, '.'));
      EXPECT_EQ(row.substr(kColumn - 1 + length), std::string(80 - kColumn + 1 - length, '.'));
      EXPECT_LE(static_cast<int>(result.size()), length) << result;
      for (char c : result) {
        EXPECT_NE(c, ',');
        EXPECT_NE(c, '"');
        // Without a list of its own the text field may hold printable ASCII and the pound sign,
        // 156 in the pool; 127 and 200 must not get in.
        if (m.accepted)
          EXPECT_NE(std::string(m.accepted).find(c), std::string::npos) << result;
        else
          EXPECT_TRUE((c >= 32 && c <= 126) || c == '\x9C') << result;
      }
    }
  }
}

TEST(FieldHelpers, CancelAndTrim) {
  EXPECT_TRUE(IsEditCancelled("\x80\x80\x80"));
  EXPECT_FALSE(IsEditCancelled(""));
  EXPECT_FALSE(IsEditCancelled("\x80x"));
  struct Case {
    // The first text is given with its length because it begins with a null character, where a
    // plain literal would end; such a text trims to nothing.
    std::string text, trimmed;
  } cases[] = {{std::string("\0abc", 4), ""},
               {"    ", ""},
               {"", ""},
               {"  ab  ", "  ab"},
               {"ab", "ab"},
               {"a b ", "a b"}};
  for (const Case& c : cases) EXPECT_EQ(TrimText(c.text), c.trimmed) << c.text;
}

TEST(ReadPassword, KeepsFourCharactersAndShowsStars) {
  // A fifth character is not taken. Backspace on an empty password does nothing; later it takes
  // the b from Ab, so that c gives Ac. Left, F1, Del and the pound sign change nothing.
  struct Case {
    Keys keys;
    const char* password;
  } cases[] = {{T("abcde") + Enter, "abcd"},
               {P(K::Backspace) + T("Ab") + P(K::Backspace) + T("c") + Enter, "Ac"},
               {T("x") + P(K::Left) + P(K::F1) + P(K::Del) + T("\x9C") + Enter, "x"},
               {Enter, ""}};
  for (const Case& c : cases) {
    Session s;
    for (Key key : c.keys) s.Press(key);
    std::string password;
    ASSERT_TRUE(s.Run([&](Program& p) { password = ReadPassword(p.console, 45, 13); }));
    EXPECT_EQ(password, c.password);
    // Five cells are read, one more than the password can fill, so a cursor left behind the last
    // star would be found.
    EXPECT_EQ(s.Text(45, 13, 5),
              std::string(password.size(), '*') + std::string(5 - password.size(), ' '));
  }
}

TEST(ReadPassword, CursorIsAReverseBlankAfterTheStars) {
  Session s;
  s.Type("ab");
  s.Run([](Program& p) { ReadPassword(p.console, 45, 13); });
  EXPECT_EQ(s.Text(45, 13, 4), "**  ");
  EXPECT_EQ(s.RoleAt(47, 13), ColourRole::Reverse);
  EXPECT_EQ(s.RoleAt(46, 13), ColourRole::Normal);
}

TEST(FormFieldMarks, NumberAndTextFieldsHighlightThenReturnToNormal) {
  Session s;
  ShowNumberHighlighted(s.console(), 20, 8, 0.5, 7, 2);
  EXPECT_EQ(s.Text(20, 8, 10), "      0.50");
  EXPECT_EQ(s.RoleAt(20, 8), ColourRole::Reverse);
  EXPECT_EQ(s.console().Current(), ColourRole::Normal);

  s.Press(K::PgDn);
  int key = 0;
  s.Run([&](Program& p) { key = ShowFieldAndReadKey(p.console, 20, 9, 6, "TRAN"); });
  EXPECT_EQ(key, KeyCode::PgDn);
  EXPECT_EQ(s.Text(20, 9, 7), "TRAN   ");
  EXPECT_EQ(s.RoleAt(25, 9), ColourRole::Normal);
}

TEST(FormFieldMarks, TheFieldIsReverseWhileTheKeyIsAwaited) {
  Session s;
  s.Run([](Program& p) { ShowFieldAndReadKey(p.console, 20, 9, 6, "TRAN"); });
  // With no key queued the call is stopped while it waits. Column 25, the last of the 6 cells and
  // blank after TRAN, shows that the highlight covers the whole width.
  EXPECT_EQ(s.RoleAt(25, 9), ColourRole::Reverse);
}

TEST(FormProtocol, KeysThatStartAnEditAndMoveBetweenFields) {
  for (int key : {KeyCode::F1, 32, int{'a'}, int{'~'}, kPoundSign, 0x82, 0x83, 0xA5, 0xE1})
    EXPECT_TRUE(StartsFieldEdit(key)) << key;
  for (int key : {KeyCode::Enter, KeyCode::Esc, 127, KeyCode::Down, KeyCode::F10, KeyCode::F2,
                  KeyCode::Del, 155, 0xCD, 0xF8})
    EXPECT_FALSE(StartsFieldEdit(key)) << key;
  struct Case {
    int key, field, after;
  } cases[] = {{KeyCode::Enter, 1, 2}, {KeyCode::Down, 7, 8}, {KeyCode::Down, 8, 8},
               {KeyCode::Enter, 8, 8}, {KeyCode::Up, 1, 1},   {KeyCode::Up, 5, 4},
               {KeyCode::PgDn, 3, 3},  {KeyCode::Right, 3, 3}};
  // With 8 fields Enter and Down go on one and Up goes back one, stopping at 8 and at 1 without
  // wrapping; PgDn and Right leave the field as it is.
  for (auto c : cases) EXPECT_EQ(FormFieldAfterKey(c.key, c.field, 8), c.after) << c.key;
}

}  // namespace
}  // namespace cw::test
