/*
 * Gives report bodies one set of calls for both destinations: on paper a line goes to the sink as
 * text, on the screen it is drawn at a row. Headings go through Place, listed lines through Body
 * and totals through Trailer, while NewSection starts the rows afresh. Body and EndPage return
 * false after Esc at a screen pause, the signal for a report to stop. Finish comes last, since a
 * spooled job is only sent then.
 */
#include "reports/report_writer.h"

#include "console/number_mask.h"
#include "program/program.h"

namespace cw {

namespace {

int LeadingHashes(std::string_view text) {
  int count = 0;
  while (count < static_cast<int>(text.size()) && text[count] == '#') ++count;
  return count;
}

}  // namespace

std::string Masked(double value, std::string_view mask) {
  // For "#######.##" the width is 7 and the decimals 2; without a point after the first hashes
  // there are 0 decimals.
  int width = LeadingHashes(mask);
  int decimals = 0;
  if (mask.substr(width).starts_with('.')) decimals = LeadingHashes(mask.substr(width + 1));
  return FormatWithMask(value, width, decimals, MaskStyle::Report);
}

ReportLine& ReportLine::At(int column, std::string_view text) {
  // Columns count from 1, so column 13 pads the line to 12 characters. Text already past the
  // column is not cut and the new text follows it directly, so items must be added from left to
  // right.
  std::size_t start = column > 1 ? static_cast<std::size_t>(column - 1) : 0;
  if (text_.size() < start) text_.resize(start, ' ');
  text_ += text;
  return *this;
}

ReportWriter::ReportWriter(Program& program, ScreenPaging paging)
    : program_(&program), pager_(program, paging) {}

// The default paging only serves to construct pager_, which paper output does not consult.
ReportWriter::ReportWriter(Program& program, std::unique_ptr<PaperSink> paper)
    : program_(&program), paper_(std::move(paper)), pager_(program, ScreenPaging{}) {}

void ReportWriter::PrintLine(std::string_view text) {
  std::string piece(text);
  piece += "\r\n";
  paper_->Send(piece);
}

void ReportWriter::Show(int row, const ReportLine& line) {
  program_->console.Select(ColourRole::Normal);
  program_->console.Write(1, row, line.Text());
}

void ReportWriter::Place(int row, const ReportLine& line) {
  if (!OnPaper()) return Show(row, line);
  // Rows skipped between two placed lines become blank lines: row 6 followed by row 9 prints two.
  // Zero means nothing is placed yet, so the first line gets none before it.
  if (lastPlacedRow_ != 0)
    for (int skipped = lastPlacedRow_ + 1; skipped < row; ++skipped) PrintLine("");
  lastPlacedRow_ = row;
  PrintLine(line.Text());
}

bool ReportWriter::Body(const ReportLine& line) {
  return Body(line, [&](int row) { Show(row, line); });
}

bool ReportWriter::Body(const ReportLine& line, const std::function<void(int row)>& draw) {
  if (OnPaper()) {
    PrintLine(line.Text());
    return true;
  }
  // Drawing comes before Advance, which may scroll the line up or pause below it.
  draw(pager_.Row());
  return pager_.Advance();
}

void ReportWriter::Trailer(const ReportLine& line) {
  if (OnPaper()) return PrintLine(line.Text());
  Show(pager_.Row(), line);
  // Step rather than Advance, so a total brings no pause.
  pager_.Step();
}

void ReportWriter::Blank() {
  if (OnPaper()) PrintLine("");
}

bool ReportWriter::EndPage() {
  if (!OnPaper()) return PauseReportScreen(*program_) != KeyCode::Esc;
  SendPrinterCodes(*paper_, program_->printer.FormFeed);
  return true;
}

void ReportWriter::NewSection() {
  // Reset on paper too, or a section starting further down than the last placed row would print
  // blank lines first.
  lastPlacedRow_ = 0;
  if (OnPaper()) return;
  program_->console.ClearWindow(1, kReportTopRow, kScreenColumns, kReportBottomRow);
  pager_.Restart();
}

std::string ReportWriter::PoundText(std::string_view text) const {
  if (!OnPaper() || !paper_->options.translatePound) return std::string(text);
  return TranslatePoundSign(text, program_->printer.PoundSign);
}

void ReportWriter::Finish() {
  if (OnPaper()) paper_->EndJob();
}

void PrintReportHeading(ReportWriter& writer, std::string_view title) {
  PaperSink* paper = writer.Paper();
  if (!paper) return;
  Program& program = writer.program();
  std::string heading = std::string(title) + " Produced On " + DateText(program.WorkingDate);
  SendPrinterCodes(*paper, program.printer.PrinterInit);
  SendPrinterCodes(*paper, program.printer.PageLengthCommand);
  SendPrinterCodes(*paper, program.printer.PerforationSkip);
  int column = CentredColumn(kPrintCentre, static_cast<int>(heading.size()));
  writer.PrintLine(ReportLine().At(column, heading).Text());
  writer.PrintLine("");
}

}  // namespace cw
