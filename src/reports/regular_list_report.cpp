/*
 * Lays out the stored regular transactions as a columned list, negative amounts under debit and
 * the others under credit, then a ruler and the two totals. RunReport makes the checks and settles
 * the destination, after which the body makes the same writer calls for screen and paper. Body
 * returns false when the user presses Esc at a pause, and the list then ends without its totals.
 */
#include "reports/regular_list_report.h"

#include <cmath>

#include "program/program.h"

namespace cw {
namespace {

constexpr int kLeftColumn = 2;
constexpr int kExpiryColumn = 13, kTypeColumn = 22, kFrequencyColumn = 27, kMarkColumn = 29,
              kFromColumn = 31, kToColumn = 36, kDescriptionColumn = 39;
constexpr int kDebitColumn = 59, kCreditColumn = 70, kTotalLabelColumn = 53;
// From column 2, 78 dashes end at column 79, where the ten-character mask of a credit at column 70
// ends too.
constexpr int kRulerWidth = 78;
constexpr std::string_view kAmountMask = "#######.##";
constexpr std::string_view kHeadings =
    "Start Date Exp Date Type F * From To Description              Debit     Credit";

ReportLine RegularLine(ReportWriter& writer, const RegularTransaction& regular) {
  ReportLine line;
  line.At(kLeftColumn, DateText(regular.startDate))
      .At(kExpiryColumn, DateText(regular.expiryDate))
      .At(kTypeColumn, writer.PoundText(regular.typeCode))
      .At(kFrequencyColumn, regular.frequency)
      .At(kMarkColumn, regular.reconciledMark)
      .At(kFromColumn, regular.fromAccount)
      .At(kToColumn, regular.toAccount)
      .At(kDescriptionColumn, regular.description);
  // The column carries the sign, so -25.50 prints as 25.50 under Debit; a zero amount goes under
  // Credit.
  int column = regular.amount < 0 ? kDebitColumn : kCreditColumn;
  return line.Amount(column, std::fabs(regular.amount), kAmountMask);
}

}  // namespace

void WriteRegularList(ReportWriter& writer) {
  const DataSet& data = writer.program().data;
  PrintReportHeading(writer, "List Of Regular Transaction");
  writer.Place(6, ReportLine().At(kLeftColumn, kHeadings));
  std::string ruler(kRulerWidth, '-');
  writer.Place(7, ReportLine().At(kLeftColumn, ruler));
  double debit = 0, credit = 0;
  for (int p = 1; p <= data.RegularCount; ++p) {
    const RegularTransaction& regular = data.Regulars[data.RegularOrder[p]];
    if (!writer.Body(RegularLine(writer, regular))) return;
    (regular.amount < 0 ? debit : credit) += std::fabs(regular.amount);
  }
  // The ruler counts as a listed line: after 15 transactions it is the sixteenth and brings the
  // pause before the total.
  if (!writer.Body(ReportLine().At(kLeftColumn, ruler))) return;
  ReportLine total;
  total.At(kTotalLabelColumn, "Total");
  if (debit > 0) total.Amount(kDebitColumn, debit, kAmountMask);
  if (credit > 0) total.Amount(kCreditColumn, credit, kAmountMask);
  writer.Trailer(total);
  writer.EndPage();
}

void ListRegularTransactions(Program& program) {
  RunReport(program, kRegularListName, kRegularListNeeds, ScreenPaging{}, WriteRegularList);
}

}  // namespace cw
