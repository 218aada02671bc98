// "Make a rule from this line" in the import preview: a box over the list asking the words
// (the line's first word or words offered) and the type (the line's, when it has one).
#pragma once
#include <optional>
#include <string_view>

#include "files/kept_imports.h"

namespace cw {

struct Program;

inline constexpr int kRuleBoxColumn = 13, kRuleBoxRow = 12, kRuleBoxWidth = 54, kRuleBoxHeight = 6;
inline constexpr int kRuleLabelColumn = 16, kRuleFieldColumn = 38;
inline constexpr int kRuleWordsRow = 14, kRuleTypeRow = 15;
inline constexpr std::string_view kRuleFormHint = "Words And Type Of The Rule, [Esc] To Leave";

// The rule confirmed with Enter on its type, or nothing after Esc. A type no line can
// take is refused with the reason and asked again.
std::optional<ImportRule> AskRuleFromLine(Program& program, std::string_view description,
                                          std::string_view type);

}  // namespace cw
