// A statement line's content key, as the kept imports (NAME.IMP) count the lines taken.
#pragma once
#include <string>
#include <string_view>

namespace cw {

// Upper-cased (a-z only), runs of blanks as one, no blank at either end.
std::string NormalisedDescription(std::string_view description);

// A line's content: its date, amount to the penny and description compared upper-cased
// with runs of blanks as one. Keys order and compare as their text.
std::string ContentKey(std::string_view date, double amount, std::string_view description);

}  // namespace cw
