/*
 * Matches statement descriptions against import rules and checks a rule before it is kept.
 * RuleMatcher normalises and sorts the rules once; TypeFor then normalises each description the
 * same way and takes the first rule that fits. RuleRefusal and the matcher both ask
 * UsableImportType, so a type refused by one is passed over by the other.
 */
#include "import/import_rules.h"

#include <algorithm>

#include "model/type_table.h"
#include "statements/content_key.h"
#include "text/charsets.h"

namespace cw {
namespace {

constexpr std::size_t kShortFirstWord = 4;

bool IsWordCharacter(char c) {
  auto byte = static_cast<unsigned char>(c);
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z') || IsCp437Letter(byte);
}

// The words where a word of the text begins: "DD" must not type "ADDISON LEE", while
// "SAINSBURY" still fits "SAINSBURYS".
bool ContainsFromAWordStart(const std::string& text, const std::string& words) {
  // Stepping one past a rejected hit finds a later one: "DD" in "ADDISON DD" fails at 1, after an
  // A, and fits at 8, after a space.
  for (std::size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1))
    if (at == 0 || !IsWordCharacter(text[at - 1])) return true;
  return false;
}

}  // namespace

bool UsableImportType(const DataSet& data, std::string_view code) {
  int slot = code.empty() ? 0 : FindType(data, code);
  return code != kTransferType && slot >= 1 && slot < kTypeNotFound;
}

RuleMatcher::RuleMatcher(const DataSet& data, const std::vector<ImportRule>& rules) {
  for (const ImportRule& rule : rules) {
    std::string words = NormalisedDescription(rule.words);
    // Empty words would be found at position 0 of every description and so type every line.
    if (!words.empty() && UsableImportType(data, rule.type)) rules_.push_back({words, rule.type});
  }
  std::stable_sort(rules_.begin(), rules_.end(), [](const Prepared& a, const Prepared& b) {
    return a.words.size() > b.words.size();
  });
}

std::string RuleMatcher::TypeFor(std::string_view description) const {
  if (rules_.empty()) return {};
  std::string text = NormalisedDescription(description);
  for (const Prepared& rule : rules_)
    if (ContainsFromAWordStart(text, rule.words)) return rule.type;
  return {};
}

bool SameRuleWords(std::string_view a, std::string_view b) {
  return NormalisedDescription(a) == NormalisedDescription(b);
}

std::string_view RuleRefusal(const DataSet& data, const ImportRule& rule) {
  if (NormalisedDescription(rule.words).empty()) return kRuleWordsMissing;
  // Tested before UsableImportType, which refuses TRAN too and would leave it the message for an
  // undefined type.
  if (rule.type == kTransferType) return kRuleTypeTransfer;
  if (!UsableImportType(data, rule.type)) return kRuleTypeUndefined;
  return {};
}

std::string OfferedRuleWords(std::string_view description) {
  std::string text = NormalisedDescription(description);
  std::size_t end = text.find(' ');
  if (end != std::string::npos && end < kShortFirstWord) end = text.find(' ', end + 1);
  return end == std::string::npos ? text : text.substr(0, end);
}

}  // namespace cw
