/*
 * Places the headings at fixed screen rows, then sends one body line for each type until the table
 * ends or Esc at a pause stops the report. ListTransactionTypes passes WriteTypeList to RunReport
 * with the report's name and needs.
 */
#include "reports/type_list_report.h"

#include "program/program.h"

namespace cw {
namespace {

constexpr int kCodeColumn = 23;
constexpr int kDescriptionColumn = 29;
constexpr int kRulerWidth = 36;

}  // namespace

void WriteTypeList(ReportWriter& writer) {
  const DataSet& data = writer.program().data;
  PrintReportHeading(writer, "List Of Transaction Types");
  writer.Place(6, ReportLine().At(kCodeColumn, "Type  Description"));
  writer.Place(7, ReportLine().At(kCodeColumn, std::string(kRulerWidth, '-')));
  // Types are counted from 1; with none the headings stand alone and paper still gets its form
  // feed.
  for (int t = 1; t <= data.TypeCount; ++t) {
    const TransactionType& type = data.Types[t];
    if (!writer.Body(ReportLine()
                         .At(kCodeColumn, writer.PoundText(type.code))
                         .At(kDescriptionColumn, writer.PoundText(type.description))))
      return;
  }
  // A list that ended on a pause has paused for the last time.
  if (writer.OnPaper() || writer.Pager().LinesSincePause() > 0) writer.EndPage();
}

void ListTransactionTypes(Program& program) {
  RunReport(program, kTypeListName, kTypeListNeeds, ScreenPaging{}, WriteTypeList);
}

}  // namespace cw
