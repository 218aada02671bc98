/*
 * Reads every chart's figures into one ChartSet before the first key, so turning from chart to
 * chart only redraws. A new type code given at F1 is the one thing that reads again, and then just
 * for the chart on show. AskBudgetType writes the type into that same set, where the figures
 * function and the picture both find it.
 */
#include "charts/chart_screen.h"

#include "charts/chart_picture.h"
#include "console/field_editor.h"
#include "console/help_window.h"
#include "model/type_table.h"
#include "program/program.h"
#include "reports/report_selection_form.h"
#include "text/case_rule.h"

namespace cw {
namespace {

constexpr int kTypePromptRow = 24, kTypeWidth = 4;
constexpr std::string_view kTypePrompt = "Type Code (Blank For All Types): ";

// F1 on the budget chart: the type to show, blank for all; false when nothing changed.
bool AskBudgetType(Program& program, std::string& type) {
  Console& console = program.console;
  console.ClearWindow(1, kTypePromptRow, kScreenColumns, kTypePromptRow);
  // Prompt and field are centred as one line, so the field's four cells count in the width.
  int column = CentredColumn(kPrintCentre, static_cast<int>(kTypePrompt.size()) + kTypeWidth);
  console.Write(column, kTypePromptRow, kTypePrompt);
  int field = column + static_cast<int>(kTypePrompt.size());
  std::string text =
      EditField(console, field, kTypePromptRow, kTypeWidth, "ES", KeyCode::F1, type, 0);
  if (IsEditCancelled(text)) return false;
  text = UpperCodePage(text);
  // A blank skips the lookup, as it stands for all types. An undefined code leaves `type` as it
  // was.
  if (!text.empty() && FindType(program.data, text) >= kTypeNotFound) {
    console.PressSpaceToContinue("Transaction Type Is Undefined");
    return false;
  }
  if (text == type) return false;
  type = text;
  return true;
}

}  // namespace

const HelpLine kChartHelp[] = {
    {"Right, Tab", "The Next Chart"},
    {"Left", "The Chart Before"},
    {"F1", "The Budget Chart's Transaction Type"},
    {"Esc", "Finish"},
    kHelpKeyLine,
};

void Charts(Program& program) {
  if (!StartReport(program, kChartsName, kChartsNeeds)) return;
  int choice = ReportSelectionForm(program, false);
  if (choice == kReportCancelled) return;
  program.console.ShowWorkStatus("Calculating Please Wait...");
  // The form's type is the budget chart's first, as in report mode.
  ChartSet charts = ReadCharts(program, choice, UpperCodePage(TrimText(program.criteria.TypeCode)));
  ChartKind kind = ChartKind::Money;
  HelpScope help(program.console, kChartHelp);
  for (bool draw = true;;) {
    if (draw) DrawChart(program.console, charts, kind, true);
    int key = program.console.ReadKey();
    // Redrawing is the rule, and only a key without a use here cancels it. F1 redraws even when
    // the type stays the same, because its prompt has overwritten the hint row.
    draw = true;
    if (key == KeyCode::Esc) return;
    if (key == KeyCode::Right || key == KeyCode::Tab) {
      kind = TurnedChart(kind, 1);
    } else if (key == KeyCode::Left) {
      kind = TurnedChart(kind, -1);
    } else if (key == KeyCode::F1 && ChartOf(kind).picksType && charts.budgetSetUp) {
      if (AskBudgetType(program, charts.budgetType)) ChartOf(kind).figures(program, choice, charts);
    } else {
      draw = false;
    }
  }
}

}  // namespace cw
