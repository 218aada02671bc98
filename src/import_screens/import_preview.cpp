/*
 * Shows an import plan as a list in which the user decides what each statement line becomes, then
 * asks whether to import. PreviewList works on the caller's plan by reference: its keys take or
 * leave lines, set types, move pairings, add rules or replace the plan after a new CSV layout. The
 * plan functions make most of these changes and the list then draws the page again. A key that
 * cannot act beeps and may leave a reason, which BeforeKey shows on the status line. RunPreview
 * repeats list and question until the answer is to import or to leave.
 */
#include "import_screens/import_preview.h"

#include <cmath>

#include "console/field_editor.h"
#include "console/help_window.h"
#include "console/list_screen.h"
#include "console/number_mask.h"
#include "console/text_fit.h"
#include "dataset/choose_type.h"
#include "dataset/screen_header.h"
#include "files/ledger_store.h"
#include "import_screens/import_question.h"
#include "import_screens/rule_from_line.h"
#include "model/type_table.h"
#include "program/program.h"
#include "text/case_rule.h"
#include "text/charsets.h"

namespace cw {
namespace {

constexpr int kAccountRow = 6, kKeysRow = 24, kLeftColumn = 2;
// The key line names the most used keys, those the screen has; 78 columns at most.
constexpr std::string_view kPreviewKeys = "[Space] Take  [Enter] Type  [Tab] Match",
                           kRuleKey = "  [Ins] Rule", kLayoutKey = "  [F2] Layout",
                           kFinishKey = "  [Esc] Finish";
// Amounts are written with "#######.##".
constexpr int kAmountWidth = 7, kAmountDecimals = 2;

// The sign is dropped because the column shows it: -45.5 stands as 45.50 under debit.
std::string AmountCell(double amount) {
  return FormatWithMask(std::fabs(amount), kAmountWidth, kAmountDecimals);
}

// Blank for Seen, Year and Full lines, where there is no choice to show.
std::string TakeText(const PlanLine& line) {
  if (line.status != LineStatus::New && line.status != LineStatus::Match) return "";
  return line.taken ? "Yes" : "No";
}

// Only a line that would become an entry needs a type.
bool TypeSettable(const PlanLine& line) {
  return line.status == LineStatus::New || line.status == LineStatus::Full;
}

// Punctuation is kept free for other keys; a code may begin with an accented letter.
bool IsCodeKey(int key) {
  return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z') || (key >= '0' && key <= '9') ||
         IsCp437Letter(key);
}

// Why a line cannot be taken, or given a type.
std::string_view TakeRefusal(const PlanLine& line) {
  switch (line.status) {
    case LineStatus::Seen: return "This Line Was Imported Before";
    case LineStatus::Year: return "This Line Is Outside The Financial Year";
    case LineStatus::Full: return "The Account Has No Room For This Line";
    case LineStatus::New:
    case LineStatus::Match: break;
  }
  // Reached for a New line, whose missing type is the reason it was refused.
  return "Choose A Type First";
}
// Asked only once TypeSettable has said no, so the line is a Match, Seen or Year line here.
std::string_view TypeRefusal(const PlanLine& line) {
  return line.status == LineStatus::Match ? "A Match Line Keeps Its Entry's Type"
                                          : TakeRefusal(line);
}
constexpr std::string_view kUndefinedType = "Transaction Type Is Undefined";
// An empty result means the code is accepted. The transfer type is tested first so that it gets
// its own reason, whatever FindType says of it.
std::string_view CodeRefusal(const DataSet& data, std::string_view code) {
  if (code == kTransferType) return "A Statement Line Cannot Be A Transfer";
  if (FindType(data, code) >= kTypeNotFound) return kUndefinedType;
  return "";
}

const HelpLine kPreviewHelp[] = {
    {"Space", "Take Or Leave The Line"},
    {"Enter", "Choose The Type From A List, Or Add One"},
    {"F1, a letter", "Type The Line's Type (Set For Its Like)"},
    {"Tab, Right", "Match: Pair With The Next Entry, Or None"},
    {"Left", "Match: Pair With The Entry Before"},
    {"F2", "Show The CSV Layout Again"},
    {"Ins", "Make A Rule From This Line"},
    {"Up, Down", "Move One Line"},
    {"PgUp, PgDn", "Move One Page"},
    {"Home, End", "First Line, Last Line"},
    {"Esc", "Finish: Asks Whether To Import"},
    kHelpKeyLine,
};

// The cursor counts lines from 1 and the plan from 0, hence the "cursor.index - 1" in the calls to
// the plan functions. The program, screen and plan are held by reference and must outlive the
// list.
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
    // The rule and layout keys are named only when the screen supplies the callback behind them.
    console.Write(kLeftColumn, kKeysRow,
                  std::string(kPreviewKeys) + std::string(screen_.keepRule ? kRuleKey : "") +
                      std::string(screen_.relayout ? kLayoutKey : "") + std::string(kFinishKey));
  }

  int Last() const override { return static_cast<int>(plan_.lines.size()); }
  void DrawRow(int index, int row, Attr attr) override;
  ListCell CursorCell() const override { return kPreviewTypeCell; }
  std::string CursorText() const override { return FitText(Line().type, kPreviewTypeCell.width); }

  HelpTable HelpKeys() const override { return kPreviewHelp; }
  bool StartsEdit(int key) const override { return key == KeyCode::F1 || IsCodeKey(key); }
  int EditAtCursor(int key) override;
  int OwnKey(int key) override;
  // Lines cannot be deleted from a plan here, so there is nothing to guard or remove; a line is
  // left out with Space instead.
  bool InUseAtCursor() const override { return false; }
  void RemoveAtCursor() override {}
  std::string Hint() const override { return PreviewCountText(CountPlan(plan_)); }
  void BeforeKey() override;

 private:
  // Needs a plan with at least one line and a cursor within it; there is no range check.
  PlanLine& Line() const { return plan_.lines[cursor.index - 1]; }
  std::string PairingText() const;
  // Only the beep is immediate. The text waits in refusal_ until BeforeKey puts it on the status
  // line.
  void Refuse(std::string_view why) {
    console.Beep();
    refusal_ = why;
  }
  void SetType(std::string_view code);
  void ChooseFromList();
  void MovePairingBy(int step);
  void Relayout();
  void MakeRule();
  void DrawWhole();

  Program& program_;
  const PreviewScreen& screen_;
  ImportPlan& plan_;
  std::string refusal_;  // shown until the next key
};

void PreviewList::DrawRow(int index, int row, Attr attr) {
  // Rows past the last line get no cells, and the plan is not read outside its range.
  if (index < 1 || index > Last()) return;
  const PlanLine& line = plan_.lines[index - 1];
  auto cell = [&](ListCell cell, std::string_view text) {
    WriteListCell(console, cell, row, text, attr);
  };
  cell(kPreviewDateCell, DateText(line.line.date));
  cell(kPreviewTypeCell, line.type);
  cell(kPreviewDescriptionCell, line.line.description);
  double amount = line.line.amount;
  // The sign chooses the column and the other one is written blank; a zero amount goes under
  // credit.
  cell(kPreviewDebitCell, amount < 0 ? AmountCell(amount) : "");
  cell(kPreviewCreditCell, amount < 0 ? "" : AmountCell(amount));
  cell(kPreviewStatusCell, StatusName(line.status));
  cell(kPreviewTakeCell, TakeText(line));
}

// The status line follows the cursor: a Match line names its entry; a refusal says why once.
void PreviewList::BeforeKey() {
  PlanCounts counts = CountPlan(plan_);
  // The first case that holds wins: a pending refusal, then a plan with nothing to take, then the
  // pairing of the line at the cursor, then the counts.
  if (!refusal_.empty())
    console.ShowStatus(refusal_);
  else if (!AnyLineTakable(counts))
    console.ShowStatus(NothingToImportText(counts));
  else if (PairingNumber(Line()) > 0)
    console.ShowStatus(PairingText());
  else
    console.ShowStatus(Hint());
  // Cleared after being shown, so that at the next key the line goes back to the pairing or the
  // counts.
  refusal_.clear();
}

std::string PreviewList::PairingText() const {
  const PlanLine& line = Line();
  // Called only when PairingNumber is above 0, so matchPosition names a real entry of the account.
  LedgerEntryView entry = ReadReportEntry(program_, plan_.account, line.matchPosition);
  // One place more than the columns' mask: the sign of a debit.
  std::string amount = FormatWithMask(entry.amount, kAmountWidth + 1, kAmountDecimals);
  // The mask pads on the left; the blanks are cut so that the amount sits evenly within the
  // sentence.
  amount.erase(0, amount.find_first_not_of(' '));
  return "Pairs With " + DateText(entry.date) + "  " + std::string(entry.description) + "  " +
         amount + "  (" + std::to_string(PairingNumber(line)) + " Of " +
         std::to_string(line.candidates.size()) + ")";
}

// The type for this line and every line of its description; a refused code keeps the old one.
void PreviewList::SetType(std::string_view code) {
  if (std::string_view why = CodeRefusal(program_.data, code); !why.empty())
    Refuse(why);
  else
    SetTypeForDescription(program_.data, plan_, cursor.index - 1, code);
}

int PreviewList::EditAtCursor(int key) {
  if (!TypeSettable(Line())) {
    Refuse(TypeRefusal(Line()));
    return kNoListKey;
  }
  std::string typed = EditField(console, kPreviewTypeCell.column, cursor.row,
                                kPreviewTypeCell.width, "S", key, Line().type, 0);
  std::string code = TypeCodeFromField(typed);
  // A blank field gives an empty code but is no error: the line keeps its type without a beep. A
  // code equal to the present type changes nothing either.
  if (code.empty() && !TrimText(typed).empty())
    Refuse(kUndefinedType);  // "Ç" alone, which no type can be
  else if (!code.empty() && code != Line().type)
    SetType(code);
  // The whole page is drawn, not just this row, because SetType also changes other lines with the
  // same description.
  ShowPage(ListPage::First, cursor.Top());
  return kNoListKey;
}

// The types list over the preview, which is drawn again whole afterwards.
void PreviewList::ChooseFromList() {
  if (!TypeSettable(Line())) {
    Refuse(TypeRefusal(Line()));
    return;
  }
  // The key line gives way to the description while the types list is open; DrawWhole brings it
  // back.
  console.ClearWindow(1, kKeysRow, kScreenColumns, kKeysRow);
  console.Write(kLeftColumn, kKeysRow, "Type For: " + Line().line.description);
  std::string code = ChooseType(program_, Line().type);
  // An empty code leaves the type as it was.
  if (!code.empty() && code != Line().type) SetType(code);
  DrawWhole();
}

void PreviewList::MovePairingBy(int step) {
  const PlanLine& line = Line();
  // The reason is worked out only after the move has failed. A Seen or Year line gives its status
  // as the reason. Any other line either has no candidates or has no free place among them to go
  // to.
  if (MovePairing(plan_, cursor.index - 1, step))
    ShowPage(ListPage::First, cursor.Top());
  else if (line.status == LineStatus::Seen || line.status == LineStatus::Year)
    Refuse(TakeRefusal(line));
  else
    Refuse(line.candidates.empty() ? "No Entry Of This Amount Within 7 Days"
                                   : "No Other Entry To Pair With");
}

// A key dealt with here comes back as kNoListKey; any other is returned unchanged for the list to
// act on.
int PreviewList::OwnKey(int key) {
  switch (key) {
    case KeyCode::Space:
      // Taking or leaving a line recounts which lines are Full, so other rows may change and the
      // page is drawn again.
      if (SetLineTaken(plan_, cursor.index - 1, !Line().taken))
        ShowPage(ListPage::First, cursor.Top());
      else
        Refuse(TakeRefusal(Line()));
      return kNoListKey;
    case KeyCode::Enter:
      ChooseFromList();
      return kNoListKey;
    case KeyCode::Tab:
    case KeyCode::Right:
      MovePairingBy(1);
      return kNoListKey;
    case KeyCode::Left:
      MovePairingBy(-1);
      return kNoListKey;
    case KeyCode::F2:
      // Without a layout callback the key is used up and nothing happens.
      if (screen_.relayout) Relayout();
      return kNoListKey;
    case KeyCode::Ins:
      MakeRule();
      return kNoListKey;
    default:
      return key;
  }
}

// The form takes the screen; afterwards the preview is drawn again whole. A plan of no
// lines would leave the cursor nothing to stand on: the old one stays.
void PreviewList::Relayout() {
  std::optional<ImportPlan> read = screen_.relayout();
  if (read && !read->lines.empty()) {
    // plan_ refers to the caller's plan, so RunPreview counts and asks about the new one.
    plan_ = std::move(*read);
    cursor = ListCursor{};
  }
  DrawWhole();
}

// Needed after anything that covered the screen, since ShowPage alone would not bring back the
// header, key line and frame.
void PreviewList::DrawWhole() {
  DrawAround();
  DrawListFrame(console, layout);
  ShowPage(ListPage::First, cursor.Top());
}

// A rule from the line, kept with the set; the set's rules then type the line and the lines
// whose type no one chose.
void PreviewList::MakeRule() {
  if (!TypeSettable(Line())) {
    Refuse(TypeRefusal(Line()));
    return;
  }
  if (!screen_.keepRule) {
    console.Beep();
    return;
  }
  std::optional<ImportRule> rule = AskRuleFromLine(program_, Line().line.description, Line().type);
  // There are three outcomes: no rule was made and nothing changes; the rule was kept and the
  // set's rules come back; or keepRule returned null, which only beeps. The returned pointer is
  // used at once and not stored.
  const std::vector<ImportRule>* rules = rule ? screen_.keepRule(*rule) : nullptr;
  if (rules)
    SetTypesByRules(program_.data, plan_, cursor.index - 1, *rules);
  else if (rule)
    console.Beep();
  DrawWhole();
}

}  // namespace

std::string PreviewCountText(const PlanCounts& c) {
  // Untyped lines are among the fresh ones but have their own figure, so they are taken off here.
  // With 10 New, 4 Match, 7 and 3 taken and 2 untyped, 14 - 10 - 2 leaves 2.
  int left = c.fresh + c.match - c.taken_new - c.taken_matched - c.untyped;
  return "Taking " + std::to_string(c.taken_new) + " New, " + std::to_string(c.taken_matched) +
         " Match; Left " + std::to_string(left) + ", No Type " + std::to_string(c.untyped) +
         ", Seen " + std::to_string(c.seen) + ", Year " + std::to_string(c.year) + ", Full " +
         std::to_string(c.full);
}

std::string NothingToImportText(const PlanCounts& c) {
  return "Nothing To Import: Seen " + std::to_string(c.seen) + ", Year " + std::to_string(c.year) +
         ", Full " + std::to_string(c.full) + "; [Esc] To Leave";
}

std::string PreviewQuestion(const PlanCounts& c) {
  return "Import " + std::to_string(c.taken_new) + " New, Reconcile " +
         std::to_string(c.taken_matched) + " Matched (Y/N)?";
}

// Changes stay in the caller's plan even when the answer is Leave, so the caller has to go by the
// returned value.
PreviewAnswer RunPreview(Program& program, const PreviewScreen& screen, ImportPlan& plan) {
  PreviewList list(program, screen, plan);
  list.DrawAround();
  for (;;) {
    RunListScreen(list);
    // With no line to take there is nothing to ask, and finishing the list leaves at once.
    if (!AnyLineTakable(CountPlan(plan))) return PreviewAnswer::Leave;
    // The counts are taken anew each time round, as the plan may have changed since the last
    // question. Any answer but Yes or Leave returns to the same list, with its cursor where it
    // was.
    ImportAnswer answer = AskYesNoOrLeave(program.console, PreviewQuestion(CountPlan(plan)));
    if (answer == ImportAnswer::Yes) return PreviewAnswer::Import;
    if (answer == ImportAnswer::Leave) return PreviewAnswer::Leave;
  }
}

}  // namespace cw
