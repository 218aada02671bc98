/*
 * Tests printing at two levels: appending raw bytes to the file PRN in the session's directory,
 * and PrintBytes, which puts the user's Retry Or Ignore question around a failing printer. The
 * lower level reports trouble as a DeviceError code, or as PrintingAbandoned when told to stop.
 * PrintBytes returns false for an ignored piece and lets PrintingAbandoned through.
 */
#include "device/printer_sink.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "harness/printer_pipe.h"
#include "harness/session.h"
#include "program/program.h"

namespace cw::test {
namespace {

// Gives 0 when the bytes were taken, otherwise the code of the failure.
int CodeOf(std::string_view bytes) {
  try {
    AppendToPrinterFile(bytes);
  } catch (const DeviceError& error) {
    return error.code;
  }
  return 0;
}

TEST(PrinterFile, AppendsEachPieceToPrn) {
  Session s;
  AppendToPrinterFile("line one\r\n");
  // The length is given because the piece ends in a zero byte, which would otherwise end the
  // string early: 10 bytes and then 2 make the 12 expected.
  AppendToPrinterFile(std::string_view("\x0C\0", 2));
  EXPECT_EQ(s.ReadFile("PRN"), std::string("line one\r\n\x0C\0", 12));
}

TEST(PrinterFile, APrinterThatCannotTakeOutputIsNotReady) {
  Session s;
  // A directory can't be opened for writing, so the failure comes at the open. /dev/full below
  // opens but refuses each write for lack of space, hence the different code.
  std::filesystem::create_directory(s.dir() / "PRN");
  EXPECT_EQ(CodeOf("x"), ErrorCode::PrinterTimeout);
  std::filesystem::remove(s.dir() / "PRN");

  std::filesystem::create_symlink("/dev/full", s.dir() / "PRN");
  EXPECT_EQ(CodeOf("x"), ErrorCode::PrinterOutOfPaper);
  std::filesystem::remove(s.dir() / "PRN");

  // An ordinary open for writing would wait here until a reader came; the test needs an error at
  // once.
  ASSERT_EQ(mkfifo((s.dir() / "PRN").c_str(), 0600), 0);  // no spooler reading it
  EXPECT_EQ(CodeOf("x"), ErrorCode::PrinterTimeout);
}

// A pipe whose reader never reads is waited for, asking between polls whether to stop.
TEST(PrinterFile, AFullPipeIsWaitedForUntilTheJobIsStopped) {
  Session s;
  PrinterPipe pipe(s.dir() / "PRN", PrinterPipe::Reader::NeverReads);
  int asked = 0;
  // The third question is answered with yes, and the count shows that it is not asked again after
  // that.
  EXPECT_THROW(AppendToPrinterFile("line\r\n", [&] { return ++asked == 3; }), PrintingAbandoned);
  EXPECT_EQ(asked, 3);
}

// The reader goes away in the middle of a piece: not ready, and the program lives on.
TEST(PrinterFile, AReaderThatGoesAwayIsNotReady) {
  Session s;
  PrinterPipe pipe(s.dir() / "PRN", PrinterPipe::Reader::ClosesEarly);
  // A megabyte is more than the pipe holds, so writing is still under way when the reader closes
  // after 100 bytes.
  EXPECT_EQ(CodeOf(std::string(1 << 20, 'x')), ErrorCode::PrinterFault);
  EXPECT_EQ(pipe.Read(), std::string(100, 'x'));
}

TEST(PrintBytes, PrinterNotReadyOffersRetryOrIgnore) {
  Session s;
  s.program.ActiveHandler = ErrorHandler::General;
  std::filesystem::create_directory(s.dir() / "PRN");
  s.console().ShowStatus("Printing... Please Wait");
  EXPECT_FALSE(s.Run([](Program& program) { PrintBytes(program, "x"); }));
  EXPECT_EQ(s.console().ReadStatusLine(), "Printer Not Ready... Retry Or Ignore (R/I)?");

  s.console().ShowStatus("Printing... Please Wait");
  s.Type("i");
  EXPECT_FALSE(PrintBytes(s.program, "skipped line\r\n"));
  EXPECT_EQ(s.console().ReadStatusLine(), "Printing... Please Wait");
}

TEST(PrintBytes, RetryPrintsThePieceOnceThePrinterIsBack) {
  Session s;
  s.program.ActiveHandler = ErrorHandler::Reports;
  int refusals = 1;
  std::string printed;
  s.program.services.printer = [&](std::string_view bytes) {
    // Refuses once, before adding anything, so the retried piece appears a single time.
    if (refusals-- > 0) throw DeviceError(ErrorCode::PrinterFault);
    printed += bytes;
  };
  s.Type("R");
  EXPECT_TRUE(PrintBytes(s.program, "line\r\n"));
  EXPECT_EQ(printed, "line\r\n");
  EXPECT_EQ(s.Beeps(), 1);
}

TEST(PrintBytes, EscAtTheQuestionAbandonsTheJob) {
  Session s;
  std::filesystem::create_directory(s.dir() / "PRN");
  s.console().ShowStatus("Printing... Please Wait");
  s.Press(K::Esc);
  // Unlike I, which skips one piece, Esc ends the whole job, and the status line is restored
  // before the exception reaches the caller.
  EXPECT_THROW(PrintBytes(s.program, "x"), PrintingAbandoned);
  EXPECT_EQ(s.console().ReadStatusLine(), "Printing... Please Wait");
}

}  // namespace
}  // namespace cw::test
