/*
 * Asks for the words and then the type of a rule in a box, and hands the rule back once
 * RuleRefusal has nothing against it. Both fields go through one editing helper, whose empty
 * result means Esc and ends the box without a rule. The answers go into a single rule that lives
 * across the rounds, so after a refusal the fields come back with what was entered.
 */
#include "import_screens/rule_from_line.h"

#include "console/field_editor.h"
#include "console/text_fit.h"
#include "import_engine/import_rules.h"
#include "program/program.h"
#include "text/case_rule.h"

namespace cw {
namespace {

void DrawRuleBox(Console& console, const ImportRule& rule) {
  console.Select(ColourRole::Reverse);
  console.DrawPopupBox(kRuleBoxColumn, kRuleBoxRow, kRuleBoxWidth, kRuleBoxHeight);
  console.Write(kRuleLabelColumn, kRuleBoxRow + 1, "Make A Rule From This Line");
  console.Write(kRuleLabelColumn, kRuleWordsRow, "Description Contains:");
  console.Write(kRuleLabelColumn, kRuleTypeRow, "Gives The Type:");
  console.Select(ColourRole::Normal);
  console.Write(kRuleFieldColumn, kRuleWordsRow, FitText(rule.words, kRuleWordsWidth));
  console.Write(kRuleFieldColumn, kRuleTypeRow, FitText(rule.type, kTypeWidth));
}

// As the forms' fields: Enter keeps the value, a character starts a new one, F1 edits it;
// nothing after Esc.
std::optional<std::string> EditRuleField(Console& console, int row, int width,
                                         const std::string& value, bool code) {
  int key = ShowFieldAndReadKey(console, kRuleFieldColumn, row, width, value);
  if (key == KeyCode::Esc) return std::nullopt;
  std::string typed = value;
  if (StartsFieldEdit(key)) {
    typed = EditField(console, kRuleFieldColumn, row, width, "ES", key, value, 0);
    if (IsEditCancelled(typed)) return std::nullopt;
  }
  std::string trimmed = TrimText(typed);
  console.Write(kRuleFieldColumn, row, FitText(trimmed, width));
  // Only the type is upper-cased, so "ab" comes back as "AB"; the words of a rule keep the case
  // they were typed in.
  return code ? UpperCodePage(trimmed) : trimmed;
}

}  // namespace

std::optional<ImportRule> AskRuleFromLine(Program& program, std::string_view description,
                                          std::string_view type) {
  Console& console = program.console;
  ImportRule rule{OfferedRuleWords(description), std::string(type)};
  DrawRuleBox(console, rule);
  console.ShowStatus(kRuleFormHint);
  for (;;) {
    std::optional<std::string> words =
        EditRuleField(console, kRuleWordsRow, kRuleWordsWidth, rule.words, false);
    if (!words) return std::nullopt;
    // Words cleared to nothing are dropped and the earlier ones stand, whereas a blank type is
    // stored below and left to RuleRefusal to judge.
    if (!words->empty()) rule.words = *words;
    std::optional<std::string> code =
        EditRuleField(console, kRuleTypeRow, kTypeWidth, rule.type, true);
    if (!code) return std::nullopt;
    rule.type = *code;
    std::string_view refused = RuleRefusal(program.data, rule);
    if (refused.empty()) return rule;
    // The message takes the status line, so the box and its hint are both drawn again before the
    // next round.
    console.PressSpaceToContinue(refused);
    DrawRuleBox(console, rule);
    console.ShowStatus(kRuleFormHint);
  }
}

}  // namespace cw
