/*
 * Runs the preview list over an import plan and changes that plan in place as keys are pressed.
 * PreviewList supplies the list mechanism with its rows, its cursor cell and its keys; taking,
 * typing and rules are carried out by the plan's own functions, after which the page is drawn
 * again from the plan. RunPreview alternates between the list and the closing question until the
 * answer is to import or to leave. The layout form and the keeping of rules come in as callbacks,
 * either of which may be empty.
 */
#include "importing/import_preview.h"

#include <cmath>

#include "console/field_editor.h"
#include "console/help_window.h"
#include "console/list_screen.h"
#include "console/number_mask.h"
#include "console/text_fit.h"
#include "dataset/screen_header.h"
#include "importing/import_question.h"
#include "importing/rule_from_line.h"
#include "program/program.h"
#include "text/case_rule.h"

namespace cw {
namespace {

constexpr int kAccountRow = 6, kKeysRow = 24, kLeftColumn = 2;
constexpr std::string_view kPreviewKeys =
    "[Space] Take/Leave  [F1] Type  [F2] Layout  [PgDn] [PgUp]  [Esc] Finish";
constexpr std::string_view kPreviewKeysNoLayout =
    "[Space] Take/Leave  [F1] Type  [PgDn] [PgUp]  [Esc] Finish";
// Amounts are written with "#######.##".
constexpr int kAmountWidth = 7, kAmountDecimals = 2;

// The sign is dropped because the column tells it: -12.50 stands under Debit as 12.50.
std::string AmountCell(double amount) {
  return FormatWithMask(std::fabs(amount), kAmountWidth, kAmountDecimals);
}

// Only New and Match lines can be taken, so the cell stays blank for the others instead of saying
// "No".
std::string TakeText(const PlanLine& line) {
  if (line.status != LineStatus::New && line.status != LineStatus::Match) return "";
  return line.taken ? "Yes" : "No";
}

// Only a line that would become an entry needs a type.
bool TypeSettable(const PlanLine& line) {
  return line.status == LineStatus::New || line.status == LineStatus::Full;
}

// Space is not among these keys, as it takes or leaves a line in OwnKey.
bool IsCodeKey(int key) {
  return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || (key >= '0' && key <= '9');
}

const HelpLine kPreviewHelp[] = {
    {"Space", "Take Or Leave The Line"},
    {"F1, a letter", "Set The Line's Type (And Its Like)"},
    {"F2", "Show The CSV Layout Again"},
    {"Ins", "Make A Rule From This Line"},
    {"Up, Down", "Move One Line"},
    {"PgUp, PgDn", "Move One Page"},
    {"Home, End", "First Line, Last Line"},
    {"Esc", "Finish: Asks Whether To Import"},
    kHelpKeyLine,
};

// Holds references to the program, the callbacks and the plan, so all three must outlive the list,
// and each change reaches the caller's plan directly.
class PreviewList : public ListScreen {
 public:
  PreviewList(Program& program, const PreviewScreen& screen, ImportPlan& plan)
      : ListScreen(program.console, kPreviewLayout),
        program_(program),
        screen_(screen),
        plan_(plan) {}

  void DrawAround() {
    DrawScreenHeader(program_, "Import Statement");
    const Account& account = program_.data.Accounts[plan_.account];
    console.Write(
        kLeftColumn, kAccountRow,
        TrimText(account.name) + " A/No: " + TrimText(account.number) + "  " + screen_.fileName);
    console.Write(kLeftColumn, kKeysRow, screen_.relayout ? kPreviewKeys : kPreviewKeysNoLayout);
  }

  int Last() const override { return static_cast<int>(plan_.lines.size()); }
  void DrawRow(int index, int row, Attr attr) override;
  ListCell CursorCell() const override { return kPreviewTypeCell; }
  std::string CursorText() const override { return FitText(Line().type, kPreviewTypeCell.width); }

  HelpTable HelpKeys() const override { return kPreviewHelp; }
  bool StartsEdit(int key) const override { return key == KeyCode::F1 || IsCodeKey(key); }
  int EditAtCursor(int key) override;
  int OwnKey(int key) override;
  // Nothing is ever removed from this list: an unwanted line is left with Space and stays in the
  // plan.
  bool InUseAtCursor() const override { return false; }
  void RemoveAtCursor() override {}
  std::string Hint() const override { return PreviewCountText(CountPlan(plan_)); }

 private:
  // The cursor counts lines from 1 and the plan from 0. There must be a line under the cursor,
  // which is why Relayout turns down a plan without lines.
  PlanLine& Line() const { return plan_.lines[cursor.index - 1]; }
  void Relayout();
  void MakeRule();
  void DrawWhole();

  Program& program_;
  const PreviewScreen& screen_;
  ImportPlan& plan_;
};

void PreviewList::DrawRow(int index, int row, Attr attr) {
  if (index < 1 || index > Last()) return;
  const PlanLine& line = plan_.lines[index - 1];
  auto cell = [&](ListCell cell, std::string_view text) {
    WriteListCell(console, cell, row, text, attr);
  };
  cell(kPreviewDateCell, DateText(line.line.date));
  cell(kPreviewTypeCell, line.type);
  cell(kPreviewDescriptionCell, line.line.description);
  double amount = line.line.amount;
  cell(kPreviewDebitCell, amount < 0 ? AmountCell(amount) : "");
  // A zero amount is shown under Credit, since only amounts below zero count as debits.
  cell(kPreviewCreditCell, amount < 0 ? "" : AmountCell(amount));
  cell(kPreviewStatusCell, StatusName(line.status));
  cell(kPreviewTakeCell, TakeText(line));
}

// A type for this line and every line of its description; a refused code beeps.
int PreviewList::EditAtCursor(int key) {
  if (!TypeSettable(Line())) {
    console.Beep();
    return kNoListKey;
  }
  std::string code =
      UpperCodePage(TrimText(EditField(console, kPreviewTypeCell.column, cursor.row,
                                       kPreviewTypeCell.width, "S", key, Line().type, 0)));
  // An unchanged code is not applied at all, so it neither beeps nor touches other lines of the
  // same description. When a new code sets no line, that counts as refused.
  if (code != Line().type &&
      SetTypeForDescription(program_.data, plan_, cursor.index - 1, code) == 0)
    console.Beep();
  // The whole page is drawn again from the same top line, because other rows with this description
  // may have changed too.
  ShowPage(ListPage::First, cursor.Top());
  return kNoListKey;
}

// Gives kNoListKey for a key it has dealt with, even when that ended in a beep, and hands back the
// others, including F2 when there is no layout to show.
int PreviewList::OwnKey(int key) {
  if (key == KeyCode::Space) {
    if (SetLineTaken(plan_, cursor.index - 1, !Line().taken))
      ShowPage(ListPage::First, cursor.Top());
    else
      console.Beep();
    // Taking or leaving a line alters the counts, so the status line is written anew.
    console.ShowStatus(Hint());
    return kNoListKey;
  }
  if (key == KeyCode::F2 && screen_.relayout) {
    Relayout();
    return kNoListKey;
  }
  if (key == KeyCode::Ins) {
    MakeRule();
    return kNoListKey;
  }
  return key;
}

// The form takes the screen; afterwards the preview is drawn again whole. A plan of no
// lines would leave the cursor nothing to stand on: the old one stays.
void PreviewList::Relayout() {
  std::optional<ImportPlan> read = screen_.relayout();
  if (read && !read->lines.empty()) {
    // This replaces the caller's plan itself, so the closing question and the import both work on
    // the new lines. The cursor starts afresh because its old place may lie beyond them.
    plan_ = std::move(*read);
    cursor = ListCursor{};
  }
  DrawWhole();
}

void PreviewList::DrawWhole() {
  DrawAround();
  DrawListFrame(console, layout);
  ShowPage(ListPage::First, cursor.Top());
  console.ShowStatus(Hint());
}

// A rule from the line, kept with the set; the set's rules then type the line and the lines
// whose type no one chose.
void PreviewList::MakeRule() {
  // An empty keepRule must be caught here, as calling an empty std::function throws.
  if (!screen_.keepRule || !TypeSettable(Line())) {
    console.Beep();
    return;
  }
  std::optional<ImportRule> rule = AskRuleFromLine(program_, Line().line.description, Line().type);
  // Null has two causes: Esc in the box, which passes silently, and a rule that could not be kept,
  // which beeps. In both cases the types stay as they were.
  const std::vector<ImportRule>* rules = rule ? screen_.keepRule(*rule) : nullptr;
  if (rules)
    SetTypesByRules(program_.data, plan_, cursor.index - 1, *rules);
  else if (rule)
    console.Beep();
  DrawWhole();
}

}  // namespace

std::string PreviewCountText(const PlanCounts& c) {
  // Lines without a type have their own count and so come off Left: with 10 new, 4 matching, 7 and
  // 3 of them taken and 2 untyped, Left is 14 - 7 - 3 - 2 = 2.
  int left = c.fresh + c.match - c.taken_new - c.taken_matched - c.untyped;
  return "Taking " + std::to_string(c.taken_new) + " New, " + std::to_string(c.taken_matched) +
         " Match; Left " + std::to_string(left) + ", No Type " + std::to_string(c.untyped) +
         ", Seen " + std::to_string(c.seen) + ", Year " + std::to_string(c.year) + ", Full " +
         std::to_string(c.full);
}

std::string PreviewQuestion(const PlanCounts& c) {
  return "Import " + std::to_string(c.taken_new) + " New, Reconcile " +
         std::to_string(c.taken_matched) + " Matched (Y/N)?";
}

PreviewAnswer RunPreview(Program& program, const PreviewScreen& screen, ImportPlan& plan) {
  PreviewList list(program, screen, plan);
  list.DrawAround();
  for (;;) {
    RunListScreen(list);
    // The plan is counted afresh for each question. N runs the same list object again, so the
    // choices made so far are kept.
    ImportAnswer answer = AskYesNoOrLeave(program.console, PreviewQuestion(CountPlan(plan)));
    if (answer == ImportAnswer::Yes) return PreviewAnswer::Import;
    if (answer == ImportAnswer::Leave) return PreviewAnswer::Leave;
  }
}

}  // namespace cw
