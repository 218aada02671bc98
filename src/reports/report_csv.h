// A report's rows for a spreadsheet: each item of a line goes to the field it stands under,
// texts by where they start and amounts by where their mask ends (a total, wider, ends
// where the amounts above it do).
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

// One item of a line: where it starts, where an amount ends (one past its mask; 0 for a
// text), its value (the text in code page 437, or the number without a mask), and whether a
// spreadsheet gets it as a number (the amount and its decimals) or as a text (a date is one).
struct ReportCell {
  enum class Kind { Text, Number };
  int column = 0;
  int end = 0;
  std::string value;
  Kind kind = Kind::Text;
  double amount = 0;
  int decimals = 0;
};

// A field of the report: its heading, the column its items start at (0 for the group field,
// whose value the report sets, such as the account of a section) and an amount's mask.
struct CsvColumn {
  std::string_view heading;
  int column = 0;
  std::string_view mask = "";
};

class ReportCsv {
 public:
  void SetColumns(std::vector<CsvColumn> columns);
  void SetGroup(std::string_view value) { group_ = value; }
  // The records in UTF-8 with CR LF.
  std::string Heading() const;
  std::string Record(std::span<const ReportCell> cells) const;

 private:
  int FieldOf(const ReportCell& cell) const;

  std::vector<CsvColumn> columns_;
  std::string group_;
};

}  // namespace cw
