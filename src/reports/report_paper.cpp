/*
 * Carries report bytes to the printer, either piece by piece as they are written or gathered into
 * one job that leaves at EndJob.
 */
#include "reports/report_paper.h"

#include "device/printer_sink.h"
#include "program/program.h"

namespace cw {

void PrinterPaper::Send(std::string_view bytes) {
  // Once PrintBytes returns false, dropped_ stays set and later pieces are skipped without another
  // question.
  if (!dropped_) dropped_ = !PrintBytes(program_, bytes);
}

void SpooledPaper::EndJob() {
  if (job_.empty()) return;
  PrintGuarded(program_, [this] {
    if (program_.services.printJob) program_.services.printJob(job_);
  });
  // Reached only when PrintGuarded returns; emptying the job keeps a second EndJob from printing
  // it again.
  job_.clear();
}

std::unique_ptr<PaperSink> MakePrinterSink(Program& program) {
  if (program.services.printJob) return std::make_unique<SpooledPaper>(program);
  return std::make_unique<PrinterPaper>(program);
}

void SendPrinterCodes(PaperSink& paper, std::string_view bytes) {
  if (paper.options.controlStrings && !bytes.empty()) paper.Send(bytes);
}

std::string TranslatePoundSign(std::string_view text, std::string_view poundSign) {
  constexpr char kPound = '\x9C';
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == kPound)
      out += poundSign;
    else
      out += c;
  }
  return out;
}

}  // namespace cw
