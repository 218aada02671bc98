// The import rules: a line whose description contains a rule's words takes its type, the
// longest words that fit first. Applied before the type an entry's history suggests.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "files/kept_imports.h"
#include "model/data_set.h"

namespace cw {

inline constexpr std::string_view kRuleTypeUndefined = "Transaction Type Is Undefined";
inline constexpr std::string_view kRuleTypeTransfer = "A Rule Cannot Give The Type TRAN";
inline constexpr std::string_view kRuleWordsMissing = "A Rule Needs Its Words";
inline constexpr std::string_view kRulesFull = "At Most 200 Import Rules Are Kept";
static_assert(kMaxImportRules == 200, "kRulesFull names the limit");
inline constexpr std::string_view kRuleWordsKept = "A Rule With These Words Is Kept Already";

// A type an imported line can take: defined, and not the transfers' TRAN.
bool UsableImportType(const DataSet& data, std::string_view code);

// The rules normalised once for the lines of one import.
class RuleMatcher {
 public:
  RuleMatcher(const DataSet& data, const std::vector<ImportRule>& rules);
  // The type of the longest rule whose words the code-page description contains (the
  // first of equal length); empty when none.
  std::string TypeFor(std::string_view description) const;

 private:
  struct Prepared {
    std::string words, type;
  };
  std::vector<Prepared> rules_;  // longest first, list order kept among equals
};

// Whether two rules' words fit the same lines (compared as descriptions are).
bool SameRuleWords(std::string_view a, std::string_view b);

// Why the rule cannot be kept; empty when it can.
std::string_view RuleRefusal(const DataSet& data, const ImportRule& rule);

// What "make a rule from this line" offers: the description's first word, or its first
// two when the first is short (a bank's "DD" or "CARD" before the name).
std::string OfferedRuleWords(std::string_view description);

}  // namespace cw
