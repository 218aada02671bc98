/*
 * Edits the kept import rules in a two-column list of words and type. ImportRulesEditor loads them
 * and hands them to RulesList, whose overrides supply the list's rows, edits and deletions. A new
 * rule is built in draft_ on the empty last row: EditWords fills in its words, and EditType adds
 * it to the rules once its type is accepted. Changes to kept rules are saved as they are made,
 * whereas a draft is not saved. A refusal found during an edit waits in refusal_ until OwnKey
 * shows it.
 */
#include "setup/import_rules_editor.h"

#include <algorithm>
#include <utility>

#include "console/field_editor.h"
#include "console/help_window.h"
#include "console/list_screen.h"
#include "console/text_fit.h"
#include "dataset/screen_header.h"
#include "files/kept_imports.h"
#include "import/import_rules.h"
#include "text/case_rule.h"

namespace cw {
namespace {

constexpr ListCell kRuleWordsCell{24, kRuleWordsWidth}, kRuleTypeCell{53, kTypeWidth};
constexpr ListCell kRuleCells[] = {kRuleWordsCell, kRuleTypeCell};
constexpr ListFrameLayout kRulesLayout{23, 36, "Description Contains         Type", kRuleCells};

const HelpLine kRulesHelp[] = {
    {"a character", "Type New Words Or A Type"},
    {"F1", "Edit The Words Or The Type"},
    {"Left, Right", "Words Or Type"},
    {"Enter", "Words, Then Type, Then The Next Row"},
    {"Up, Down", "Move One Rule"},
    {"PgUp, PgDn", "Move One Page"},
    {"Home, End", "First Rule, Empty Row After The Last"},
    {"F10", "Delete The Rule (Y/N)"},
    {"Esc", "Finish"},
    kHelpKeyLine,
};

class RulesList : public TwoColumnList {
 public:
  RulesList(Program& program, ImportState& kept)
      : TwoColumnList(program.console, kRulesLayout, {.homeAlwaysRedraws = true}),
        program_(program),
        kept_(kept) {}

  // Three rules give 4, the last being the empty row for a new one. At kMaxImportRules there is no
  // empty row, which is what stops a further rule being added.
  int Last() const override {
    return std::min(static_cast<int>(kept_.rules.size()) + 1, kMaxImportRules);
  }

  std::string FieldText(int index, bool type) const override {
    const ImportRule shown = index >= 1 && index <= Last() ? RuleAt(index) : ImportRule{};
    return type ? shown.type : shown.words;
  }

  HelpTable HelpKeys() const override { return kRulesHelp; }
  bool StartsEdit(int key) const override { return StartsFieldEdit(key); }
  int EditAtCursor(int key) override { return OnSecond() ? EditType(key) : EditWords(key); }
  int OwnKey(int key) override;

  // The draft row does not count as in use, so RemoveAtCursor can rely on its index being that of
  // a kept rule.
  bool InUseAtCursor() const override { return Kept(cursor.index); }
  void RemoveAtCursor() override {
    // List rows count from 1 and the vector from 0.
    kept_.rules.erase(kept_.rules.begin() + (cursor.index - 1));
    Save();
  }

 private:
  bool Kept(int index) const { return index <= static_cast<int>(kept_.rules.size()); }
  // The empty row holds the rule being typed until it has its type.
  ImportRule RuleAt(int index) const { return Kept(index) ? kept_.rules[index - 1] : draft_; }
  // Kept at once, as NAME.CW is after the types editor's changes.
  void Save() { SaveKeptImports(program_, kept_); }
  // A second rule with the same words would never fit first.
  bool WordsOfAnotherRule(std::string_view words) const {
    // The cursor's own row is skipped, so a rule may be given its present words again.
    for (int i = 1; i <= static_cast<int>(kept_.rules.size()); ++i)
      if (i != cursor.index && SameRuleWords(kept_.rules[i - 1].words, words)) return true;
    return false;
  }
  int EditWords(int key);
  int EditType(int key);

  Program& program_;
  ImportState& kept_;
  ImportRule draft_;
  // A view does not own its text, so what it points to must live until OwnKey has shown it.
  std::string_view refusal_;  // shown until the next key, once the hint is back
};

// Returns the key the list goes on with: F1 after a refusal, Enter once typed words are in place,
// otherwise the key that came in.
int RulesList::EditWords(int key) {
  ImportRule rule = RuleAt(cursor.index);
  std::string words = TrimText(EditField(console, kRuleWordsCell.column, cursor.row,
                                         kRuleWordsCell.width, "S", key, rule.words, 0));
  if (!words.empty() && WordsOfAnotherRule(words)) {
    refusal_ = kRuleWordsKept;
    // Emptied so that the refused words are treated like an empty entry and the old ones stay.
    words.clear();
  }
  if (!words.empty()) rule.words = words;  // words cannot be emptied, only deleted
  WriteListCell(console, kRuleWordsCell, cursor.row, rule.words,
                console.AttrOf(ColourRole::Normal));
  if (!refusal_.empty()) {
    console.Beep();
    return KeyCode::F1;
  }
  if (!Kept(cursor.index)) {
    // A new rule is held without saving, because it has no type yet.
    draft_ = rule;
  } else if (rule != kept_.rules[cursor.index - 1]) {
    kept_.rules[cursor.index - 1] = rule;
    Save();
  }
  return !rule.words.empty() && key != KeyCode::F1 ? KeyCode::Enter : key;
}

// A type must be one a line can take; a refused one is said and the old type stays.
int RulesList::EditType(int key) {
  ImportRule rule = RuleAt(cursor.index);
  if (rule.words.empty()) return KeyCode::F1;  // no type before the words
  std::string code = UpperCodePage(TrimText(EditField(
      console, kRuleTypeCell.column, cursor.row, kRuleTypeCell.width, "CS", key, rule.type, 0)));
  // An empty or unchanged code skips the check, leaving the type the rule already had.
  if (!code.empty() && code != rule.type) {
    ImportRule changed{rule.words, code};
    refusal_ = RuleRefusal(program_.data, changed);
    if (refusal_.empty()) rule = changed;
  }
  WriteListCell(console, kRuleTypeCell, cursor.row, rule.type, console.AttrOf(ColourRole::Normal));
  if (!refusal_.empty() || rule.type.empty()) {
    console.Beep();
    return KeyCode::F1;
  }
  if (Kept(cursor.index)) {
    if (rule != kept_.rules[cursor.index - 1]) {
      kept_.rules[cursor.index - 1] = rule;
      Save();
    }
  } else {
    kept_.rules.push_back(rule);
    // Cleared once the rule is kept, or the next empty row would show the same words and type
    // again.
    draft_ = {};
    Save();
  }
  return key != KeyCode::F1 ? KeyCode::Enter : key;
}

int RulesList::OwnKey(int key) {
  // std::exchange empties refusal_ as it is read, so a refusal is shown once and the next edit
  // starts without it.
  if (!refusal_.empty()) console.ShowStatusUntilKey(std::exchange(refusal_, {}));
  return ColumnKey(key, Last());
}

}  // namespace

void ImportRulesEditor(Program& program) {
  DrawScreenHeader(program, "Import Rules");
  // The list holds a reference to kept.state, so this must outlive it. If loading fails the editor
  // ends here, before anything could be saved over the file.
  ImportFileRead kept = LoadKeptImports(program);
  if (!kept) {
    program.console.PressSpaceToContinue(kept.message);
    return;
  }
  RulesList list(program, kept.state);
  RunListScreen(list);
}

}  // namespace cw
