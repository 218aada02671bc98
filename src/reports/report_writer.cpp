/*
 * Builds report lines and sends them to the screen, to paper or to a CSV file. A ReportLine keeps
 * each item twice, as padded text for screen and paper and as a cell for CSV, and ReportWriter
 * picks the form its destination needs. The screen goes through the pager, while paper and CSV
 * share the sink. Finish has to follow the last line.
 */
#include "reports/report_writer.h"

#include "calendar/dates.h"
#include "console/number_mask.h"
#include "program/program.h"

namespace cw {

namespace {

struct MaskShape {
  int width;
  int decimals;
};

int LeadingHashes(std::string_view text) {
  int count = 0;
  while (count < static_cast<int>(text.size()) && text[count] == '#') ++count;
  return count;
}

// "####.##" gives width 4 and decimals 2, "######" gives 6 and 0. Counting stops at the first
// other character, so only hashes, a point and more hashes are understood.
MaskShape ShapeOf(std::string_view mask) {
  MaskShape shape{LeadingHashes(mask), 0};
  if (mask.substr(shape.width).starts_with('.'))
    shape.decimals = LeadingHashes(mask.substr(shape.width + 1));
  return shape;
}

}  // namespace

std::string Masked(double value, std::string_view mask) {
  MaskShape shape = ShapeOf(mask);
  return FormatWithMask(value, shape.width, shape.decimals, MaskStyle::Report);
}

// Columns count from 1: column 5 on an empty line adds four spaces first. Text already past the
// column is not overwritten, the new item just follows it, so items must be added from left to
// right.
void ReportLine::Put(int column, std::string_view text) {
  std::size_t start = column > 1 ? static_cast<std::size_t>(column - 1) : 0;
  if (text_.size() < start) text_.resize(start, ' ');
  text_ += text;
}

ReportLine& ReportLine::At(int column, std::string_view text) {
  Put(column, text);
  cells_.push_back({column, 0, std::string(text)});
  return *this;
}

ReportLine& ReportLine::Amount(int column, double value, std::string_view mask) {
  Put(column, Masked(value, mask));
  // One past the mask, which ReportCsv matches fields by: "####.##" at column 60 and a wider
  // "######.##" at column 58 both end at 67 and share a field.
  int end = column + static_cast<int>(mask.size());
  int decimals = ShapeOf(mask).decimals;
  cells_.push_back(
      {column, end, PlainNumber(value, decimals), ReportCell::Kind::Number, value, decimals});
  return *this;
}

ReportLine& ReportLine::Date(int column, std::string_view date) {
  std::string text = DateText(date);
  Put(column, text);
  // The cell gets the ISO form only for a valid date key; otherwise it repeats the printed text.
  cells_.push_back({column, 0, IsValidDateKey(date) ? IsoDateText(date) : text});
  return *this;
}

ReportLine ReportLine::Ruler(int column, int width) {
  ReportLine line;
  // Put makes no cell, so Record has nothing to send for a ruler.
  line.Put(column, std::string(static_cast<std::size_t>(width), '-'));
  line.kind_ = Kind::Ruler;
  return line;
}

ReportWriter::ReportWriter(Program& program, ScreenPaging paging)
    : program_(&program), pager_(program, paging) {}

ReportWriter::ReportWriter(Program& program, std::unique_ptr<PaperSink> paper,
                           ReportFormat format)
    : program_(&program), paper_(std::move(paper)), pager_(program, ScreenPaging{}) {
  if (format != ReportFormat::Csv) return;
  // With both options off and formFeeds at its default of false, no control string, translated
  // pound sign or form feed gets in among the records.
  paper_->options = {false, false};
  csv_.emplace();
}

// Does nothing for CSV, so blank lines and headings stay out of it. The line and its CR LF go as
// one piece, so a printer retry repeats the whole line.
void ReportWriter::PrintLine(std::string_view text) {
  if (csv_) return;
  std::string piece(text);
  piece += "\r\n";
  paper_->Send(piece);
}

void ReportWriter::Show(int row, const ReportLine& line) {
  program_->console.Select(ColourRole::Normal);
  program_->console.Write(1, row, line.Text());
}

void ReportWriter::Record(const ReportLine& line) {
  if (!line.Cells().empty()) paper_->Send(csv_->Record(line.Cells()));
}

// SetColumns also empties the group value, so Group has to be called after this. Each call sends a
// heading record.
void ReportWriter::Columns(std::vector<CsvColumn> columns) {
  if (!csv_) return;
  csv_->SetColumns(std::move(columns));
  paper_->Send(csv_->Heading());
}

void ReportWriter::Group(std::string_view value) {
  if (csv_) csv_->SetGroup(value);
}

void ReportWriter::Place(int row, const ReportLine& line) {
  if (csv_) {
    if (line.IsRow()) Record(line);
    return;
  }
  if (!OnPaper()) return Show(row, line);
  // Skipped rows become empty lines: row 6 after row 3 prints two. The first line placed in a
  // section gets none, whatever its row.
  if (lastPlacedRow_ != 0)
    for (int skipped = lastPlacedRow_ + 1; skipped < row; ++skipped) PrintLine("");
  lastPlacedRow_ = row;
  PrintLine(line.Text());
}

bool ReportWriter::Body(const ReportLine& line) {
  return Body(line, [&](int row) { Show(row, line); });
}

// draw is used only on the screen and must run before Advance, which moves the row or scrolls. The
// result is false only when Esc was pressed at a pause.
bool ReportWriter::Body(const ReportLine& line, const std::function<void(int row)>& draw) {
  if (csv_) {
    if (!line.IsRuler()) Record(line);
    return true;
  }
  if (OnPaper()) {
    PrintLine(line.Text());
    return true;
  }
  draw(pager_.Row());
  return pager_.Advance();
}

void ReportWriter::Trailer(const ReportLine& line) {
  if (csv_) return Record(line);
  if (OnPaper()) return PrintLine(line.Text());
  Show(pager_.Row(), line);
  pager_.Step();
}

void ReportWriter::Blank() {
  if (OnPaper()) PrintLine("");
}

bool ReportWriter::EndPage() {
  if (!OnPaper()) return PauseReportScreen(*program_) != KeyCode::Esc;
  // SendPrinterCodes writes nothing when control strings are off, so plain text that wants form
  // feeds gets the character directly.
  if (paper_->options.formFeeds && !paper_->options.controlStrings)
    paper_->Send("\f");
  else
    SendPrinterCodes(*paper_, program_->printer.FormFeed);
  return true;
}

void ReportWriter::NewSection() {
  lastPlacedRow_ = 0;
  if (OnPaper()) return;
  program_->console.ClearWindow(1, kReportTopRow, kScreenColumns, kReportBottomRow);
  pager_.Restart();
}

std::string ReportWriter::PoundText(std::string_view text) const {
  if (!OnPaper() || !paper_->options.translatePound) return std::string(text);
  return TranslatePoundSign(text, program_->printer.PoundSign);
}

// SpooledPaper only collects bytes until EndJob, so without this call its job is never handed
// over.
void ReportWriter::Finish() {
  if (OnPaper()) paper_->EndJob();
}

// Does nothing on the screen. The printer setup strings go out ahead of the heading so that they
// are in force when it prints.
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
