/*
 * Checks the reading of CWSETUP.DAT from the bottom up: single numbers, the splitting into values,
 * then ReadSetupFile filling the console's colours and the printer strings. A value's meaning
 * depends on its position alone, so many checks look at later settings to prove that earlier
 * values took exactly one place. Error tests first call Run with no key typed, which returns false
 * and leaves the prompt on the status line, then type the answers and read again.
 */
#include "files/setup_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "files/value_reader.h"
#include "harness/failing_device.h"
#include "program/program.h"

namespace cw::test {
namespace {

// D marks an exponent as E does, so "1d2" is 1 times 10 squared, 100. Trailing text, an exponent
// without digits and a number too large for a double are refused.
TEST(ParseFileNumber, AcceptsOnlyAWholeNumber) {
  struct Case {
    const char* text;
    bool ok;
    double value;
  } cases[] = {{"12", true, 12},    {"-3.5", true, -3.5}, {".5", true, .5},      {"+4", true, 4},
               {"1E3", true, 1000}, {"1d2", true, 100},   {"2.5E-1", true, .25}, {"", false, 0},
               {"-", false, 0},     {".", false, 0},      {"1.2.3", false, 0},   {"abc", false, 0},
               {"1E", false, 0},    {"12a", false, 0},    {"1E999", false, 0}};
  for (auto c : cases) {
    double value = -99;
    EXPECT_EQ(ParseFileNumber(c.text, value), c.ok) << c.text;
    // After a refusal the test makes no claim about what value holds.
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(ValueReader, CommasAndLineEndsSeparateValues) {
  // A number ends at a blank and the rest of its field is dropped, so "7 blue" gives 7 and the
  // next value is 3. Blanks before a text are skipped, and the empty line counts as one empty
  // value.
  ValueReader reader("  7 blue,3\r\n  Text, more\r\n\r\nlast\n-2");
  EXPECT_EQ(reader.NextNumber(), 7);
  EXPECT_EQ(reader.NextNumber(), 3);
  EXPECT_EQ(reader.NextText(), "Text");
  EXPECT_EQ(reader.NextText(), "more");
  EXPECT_EQ(reader.NextText(), "");
  EXPECT_THROW(reader.NextNumber(), DeviceError);  // "last" is no number, and stays
  EXPECT_EQ(reader.NextText(), "last");
  EXPECT_EQ(reader.NextNumber(), -2);
  EXPECT_TRUE(reader.AtEnd());
  // Past the end a read throws, which tells a missing value from an empty one.
  try {
    reader.NextText();
    FAIL();
  } catch (const DeviceError& error) {
    EXPECT_EQ(error.code, ErrorCode::EndOfFile);
  }
}

class SetupFileTest : public ::testing::Test {
 protected:
  void Write(const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before ReadSetupFile opens it.
    std::ofstream(s.dir() / "CWSETUP.DAT", std::ios::binary) << bytes;
  }
  const ColourSettings& Colours() { return s.console().colours; }
  Session s;
  const ColourSettings defaults{};
  const PrinterStrings printerDefaults{};
};

TEST_F(SetupFileTest, AFullFileSetsColoursAndPrinterStrings) {
  // The literals are split because a hex escape swallows every hex digit after it: "\x1BE" would
  // be one character, not escape and E.
  Write(
      "1\r\n14\r\n2\r\n15\r\n4\r\n11\r\n72\r\n3\r\n$\r\n\x1B"
      "E\r\n\x1B"
      "Q\r\n\x1B"
      "P\r\nreserved\r\n\x1B@\r\n");
  ReadSetupFile(s.program);
  EXPECT_EQ(Colours().HeaderBackground, 1);
  EXPECT_EQ(Colours().HeaderForeground, 14);
  EXPECT_EQ(Colours().StatusBackground, 2);
  EXPECT_EQ(Colours().StatusForeground, 15);
  EXPECT_EQ(Colours().NormalBackground, 4);
  EXPECT_EQ(Colours().NormalForeground, 11);
  EXPECT_EQ(s.program.printer.PoundSign, "$");
  EXPECT_EQ(s.program.printer.FormFeed,
            "\x1B"
            "E");
  // The seventh value, 72, is added to the eleventh as a single byte, 0x48, not as the digits
  // "72".
  EXPECT_EQ(s.program.printer.PageLengthCommand,
            "\x1B"
            "Q"
            "\x48");
  // In the same way the eighth value, 3, becomes the last byte of the twelfth.
  EXPECT_EQ(s.program.printer.PerforationSkip,
            "\x1B"
            "P"
            "\x03");
  // The init string is the fourteenth value, so the "reserved" text before it must be read and
  // passed over.
  EXPECT_EQ(s.program.printer.PrinterInit, "\x1B@");
  EXPECT_EQ(s.program.ActiveHandler, ErrorHandler::General);
}

TEST_F(SetupFileTest, CommasSeparateValuesAndExtraValuesAreIgnored) {
  // The empty field between the two commas is the thirteenth value; it holds its place, so "init"
  // is still the fourteenth.
  Write(
      "0, 15 ,1,14,1,7\n66,5,#,\x0C,\x1B"
      "C,\x1BN,,init,2,13,extra,99\n");
  ReadSetupFile(s.program);
  EXPECT_EQ(Colours().WarningBackground, 2);
  EXPECT_EQ(Colours().WarningForeground, 13);
  EXPECT_EQ(Colours().HeaderForeground, 15);
  EXPECT_EQ(Colours().NormalBackground, 1);
  EXPECT_EQ(s.program.printer.PoundSign, "#");
  // Escape, C and byte 66 build the same string as the default.
  EXPECT_EQ(s.program.printer.PageLengthCommand, printerDefaults.PageLengthCommand);
  EXPECT_EQ(s.program.printer.PrinterInit, "init");
  EXPECT_EQ(s.Beeps(), 0);
}

// The warning colours come after the fourteen values a whole file has; without them the
// warning role stays the bright normal colour, and a wrong one is refused as the others are.
TEST_F(SetupFileTest, TheWarningColoursAreTwoValuesAFileMayLeaveOut) {
  const std::string fourteen = "1\r\n14\r\n2\r\n15\r\n4\r\n11\r\n72\r\n3\r\n$\r\nF\r\nL\r\nP\r\nr\r\nI\r\n";
  Write(fourteen);
  ReadSetupFile(s.program);
  EXPECT_EQ(s.Beeps(), 0);
  // 8 is the bright bit. Normal foreground 11 is 8 + 3 and has it already, so 11 | 8 stays 11, on
  // the normal background 4.
  EXPECT_EQ(s.console().AttrOf(ColourRole::Warning), MakeAttr({11 | 8, 4}));

  // A fifteenth value alone sets the warning background to 6; the foreground still comes from the
  // normal colour.
  Write(fourteen + "6\r\n");
  ReadSetupFile(s.program);
  EXPECT_EQ(s.console().AttrOf(ColourRole::Warning), MakeAttr({11 | 8, 6}));

  // Background 0 is a valid colour, while 32 is out of range and brings up error 5.
  Write(fourteen + "0\r\n32\r\n");
  EXPECT_FALSE(s.Run([](Program& program) { ReadSetupFile(program); }));
  EXPECT_EQ(s.console().ReadStatusLine(), "Error 5 Retry Or Ignore (R/I)?");
  s.Type("i");
  ReadSetupFile(s.program);
  EXPECT_EQ(Colours().WarningBackground, 0);
  // -1 means no warning foreground is set; the 0 read just before it is kept.
  EXPECT_EQ(Colours().WarningForeground, -1);
}

TEST_F(SetupFileTest, WithoutTheFileEverythingKeepsItsDefault) {
  ReadSetupFile(s.program);
  EXPECT_EQ(Colours().HeaderBackground, defaults.HeaderBackground);
  EXPECT_EQ(s.program.printer.PerforationSkip, printerDefaults.PerforationSkip);
  EXPECT_EQ(s.Beeps(), 0);
}

TEST_F(SetupFileTest, AShortFileStopsAtOneEndOfFilePrompt) {
  Write("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
  EXPECT_FALSE(s.Run([](Program& program) { ReadSetupFile(program); }));
  EXPECT_EQ(s.console().ReadStatusLine(), "End Of File Retry Or Ignore (R/I)?");
  s.Type("ri");  // a retry cannot help; Ignore ends the reading
  ReadSetupFile(s.program);
  // Both keys are used and no further one is needed: one Ignore covers the eight values still
  // missing.
  EXPECT_EQ(s.KeysLeft(), 0u);
  // One beep for the prompt in Run, one for the prompt of the second reading, and one when the
  // retry meets the end again.
  EXPECT_EQ(s.Beeps(), 3);
  // Values read before the end stay in force; the sixth and last one is this colour.
  EXPECT_EQ(Colours().NormalForeground, 6);
  EXPECT_EQ(s.program.printer.PageLengthCommand, printerDefaults.PageLengthCommand);
  EXPECT_EQ(s.program.printer.PoundSign, printerDefaults.PoundSign);
}

TEST_F(SetupFileTest, ANonsenseValueKeepsItsDefaultAndTheRestStillLineUp) {
  // Text that is no number, the empty one included, gives error 13; a number that is out of range
  // or not whole gives error 5.
  struct Case {
    const char* second;
    const char* prompt;
  } cases[] = {{"blue", "Error 13 Retry Or Ignore (R/I)?"},
               {"99", "Error 5 Retry Or Ignore (R/I)?"},
               {"2.5", "Error 5 Retry Or Ignore (R/I)?"},
               {"", "Error 13 Retry Or Ignore (R/I)?"}};
  for (auto c : cases) {
    // A session for each case, so no setting carries over from the one before.
    Session fresh;
    std::ofstream(fresh.dir() / "CWSETUP.DAT")
        << "1\n"
        << c.second << "\n3\n4\n5\n6\n66\n5\n$\n\f\nA\nB\nR\nI\n";
    EXPECT_FALSE(fresh.Run([](Program& program) { ReadSetupFile(program); }));
    EXPECT_EQ(fresh.console().ReadStatusLine(), c.prompt) << c.second;
    fresh.Type("i");
    ReadSetupFile(fresh.program);
    EXPECT_EQ(fresh.console().colours.HeaderForeground, defaults.HeaderForeground) << c.second;
    // A failed NextNumber leaves its text unread, so Ignore has to step past it. Otherwise the
    // values after it would all land one place late.
    EXPECT_EQ(fresh.console().colours.NormalForeground, 6) << c.second;
    EXPECT_EQ(fresh.program.printer.PrinterInit, "I") << c.second;
  }
}

TEST_F(SetupFileTest, AFailedReadOffersRetry) {
  Write("1\n2\n3\n4\n5\n6\n66\n5\n$\n\f\nA\nB\nR\nI\n");
  // The first read of the file fails once with EIO, so the read after the retry goes through.
  FailingDevice& device = FailDevice(s, {{DeviceOp::Read, EIO, 1, 1, "CWSETUP"}});
  s.Type("r");
  ReadSetupFile(s.program);
  // Proves that the fault really struck and the test did not pass on an untroubled read.
  EXPECT_EQ(device.failures, 1);
  EXPECT_EQ(Colours().NormalForeground, 6);
}

TEST_F(SetupFileTest, AnIgnoredOpenKeepsEveryDefault) {
  Write("1\n2\n3\n4\n5\n6\n");
  FailDevice(s, {{DeviceOp::Open, EIO, 2, 1, "CWSETUP"}});  // the first open is FileExists'
  s.Type("i");
  ReadSetupFile(s.program);
  EXPECT_EQ(Colours().HeaderBackground, defaults.HeaderBackground);
}

}  // namespace
}  // namespace cw::test
