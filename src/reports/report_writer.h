// The one report writer: a report builds its lines by placing items at columns and hands
// each to the writer, which shows it through the screen pager or prints it on paper.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reports/report_csv.h"
#include "reports/report_pager.h"
#include "reports/report_paper.h"

namespace cw {

struct Program;

// A mask of "#" with an optional point ("#######.##", "######"): the value through the
// report style, or "%" and the full value when it does not fit.
std::string Masked(double value, std::string_view mask);

// One line of a report, columns counted from 1.
class ReportLine {
 public:
  // The item starts at `column`, blanks filling the gap; an item that would start inside the
  // text before it follows that text instead.
  ReportLine& At(int column, std::string_view text);
  ReportLine& Amount(int column, double value, std::string_view mask);
  // "DD/MM/YY"; a spreadsheet gets "YYYY-MM-DD".
  ReportLine& Date(int column, std::string_view date);
  // A placed line that is one of the report's rows (the headings and labels are not).
  ReportLine& AsRow() {
    kind_ = Kind::Row;
    return *this;
  }
  // A ruler of dashes: decoration only.
  static ReportLine Ruler(int column, int width);

  const std::string& Text() const { return text_; }
  const std::vector<ReportCell>& Cells() const { return cells_; }
  bool IsRow() const { return kind_ == Kind::Row; }
  bool IsRuler() const { return kind_ == Kind::Ruler; }

 private:
  enum class Kind { Text, Row, Ruler };
  void Put(int column, std::string_view text);

  std::string text_;
  std::vector<ReportCell> cells_;
  Kind kind_ = Kind::Text;
};

enum class ReportFormat { Text, Csv };

class ReportWriter {
 public:
  // Lines go to the screen through a pager with these rows and pauses.
  ReportWriter(Program& program, ScreenPaging paging);
  // Lines go to paper; the writer owns the sink. As Csv, the paper gets the report's rows
  // as comma-separated records in UTF-8 instead of its printed lines.
  ReportWriter(Program& program, std::unique_ptr<PaperSink> paper,
               ReportFormat format = ReportFormat::Text);

  Program& program() { return *program_; }
  bool OnPaper() const { return paper_ != nullptr; }
  bool AsCsv() const { return csv_.has_value(); }
  PaperSink* Paper() { return paper_.get(); }
  ScreenPager& Pager() { return pager_; }

  // A line at a fixed screen row (headings, rulers); on paper the next line, after one empty
  // line for every screen row skipped since the last placed line.
  void Place(int row, const ReportLine& line);
  // A listed line through the pager; false when Esc at a pause ended the report.
  bool Body(const ReportLine& line);
  // The same for a line the screen draws itself (draw takes the row).
  bool Body(const ReportLine& line, const std::function<void(int row)>& draw);
  // A closing line on the screen at the pager's row, moving down or scrolling, not counted.
  void Trailer(const ReportLine& line);
  // Paper only: an empty line.
  void Blank();
  // The end of a page: the screen pauses (false on Esc), paper gets FormFeed.
  bool EndPage();
  // Screen: rows 6 to 24 cleared and the pager from its first row again. Paper: nothing.
  void NewSection();
  // The text as paper shows it: pound signs translated; the screen keeps the stored text.
  std::string PoundText(std::string_view text) const;
  // Paper: the job is complete (a spooled job goes to the printer command now).
  void Finish();
  // Paper: one line as it stands, CR LF added.
  void PrintLine(std::string_view text);
  // Csv: the report's fields, written as the heading record; elsewhere nothing.
  void Columns(std::vector<CsvColumn> columns);
  // Csv: the value of the group column (column 0) in the records that follow.
  void Group(std::string_view value);

 private:
  void Show(int row, const ReportLine& line);
  void Record(const ReportLine& line);

  Program* program_;
  std::unique_ptr<PaperSink> paper_;
  ScreenPager pager_;
  std::optional<ReportCsv> csv_;
  int lastPlacedRow_ = 0;
};

// The heading of a paper report: the three control strings, the title with " Produced On "
// and the working date centred on column 40, and an empty line. Nothing on the screen.
void PrintReportHeading(ReportWriter& writer, std::string_view title);

}  // namespace cw
