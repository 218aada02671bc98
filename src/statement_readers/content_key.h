// A statement line's content key, as the kept imports (NAME.IMP) count the lines taken.
#pragma once
#include <string>
#include <string_view>

namespace cw {

// Code-page text upper-cased by the one case rule, runs of blanks as one, no blank at
// either end.
std::string NormalisedDescription(std::string_view description);
// The same for a statement's own UTF-8 text.
std::string NormalisedStatementText(std::string_view utf8);

// An entry's content: its date, amount to the penny and code-page description normalised.
// Keys order and compare as their text.
std::string ContentKey(std::string_view date, double amount, std::string_view description);
// A statement line's content, its description in UTF-8: a line and the entry made of it
// normalise alike, each in its own charset.
std::string StatementContentKey(std::string_view date, double amount, std::string_view utf8);

}  // namespace cw
