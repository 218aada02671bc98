// Where a paper report goes: a sink of bytes (the PRN printer, a job for the printer command,
// or any stream), the printer control strings and the pound-sign translation.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "text/charsets.h"

namespace cw {

struct Program;

struct PaperOptions {
  bool controlStrings = true;  // false: SendPrinterCodes writes nothing (plain text)
  bool translatePound = true;  // false: TranslatePoundSign leaves the stored text
  bool formFeeds = false;      // plain text whose pages still end with a form feed
};

// Takes a paper report piece by piece, in order: each control string and each line (with
// its CR LF) is one piece. EndJob follows the report's last byte.
class PaperSink {
 public:
  virtual ~PaperSink() = default;
  virtual void Send(std::string_view bytes) = 0;
  virtual void EndJob() {}
  PaperOptions options;
};

// Each piece to Services::printer under the printer's question: Retry sends the piece
// again, Ignore drops it and the rest of the report (one question per report), Esc
// abandons the report (PrintingAbandoned).
class PrinterPaper : public PaperSink {
 public:
  explicit PrinterPaper(Program& program) : program_(program) {}
  void Send(std::string_view bytes) override;

 private:
  Program& program_;
  bool dropped_ = false;
};

// The whole report collected and handed to Services::printJob as one job when it ends, in
// `charset`; Retry hands the whole job over again, Ignore drops it, Esc abandons it.
class SpooledPaper : public PaperSink {
 public:
  explicit SpooledPaper(Program& program, Charset charset = Charset::Cp437)
      : program_(program), charset_(charset) {}
  void Send(std::string_view bytes) override { job_ += bytes; }
  void EndJob() override;

 private:
  Program& program_;
  Charset charset_;
  std::string job_;
};

// The printer as the services give it: PRN, or a print job when a printer command is set,
// plain UTF-8 text with form feeds unless Services::printJobCodes.
std::unique_ptr<PaperSink> MakePrinterSink(Program& program);

// A control string, byte for byte, nothing added.
void SendPrinterCodes(PaperSink& paper, std::string_view bytes);
// Every character 156 becomes the whole PoundSign string.
std::string TranslatePoundSign(std::string_view text, std::string_view poundSign);

}  // namespace cw
