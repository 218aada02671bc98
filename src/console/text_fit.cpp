/*
 * Cuts, pads, upper-cases and compares byte strings in which one byte is one screen character.
 * CodeStartsWith and SameCode rest on CompareCodes, which folds case through UpperCp437.
 */
#include "console/text_fit.h"

#include <algorithm>

#include "console/cp437.h"

namespace cw {

std::string FitText(std::string_view text, int width) {
  // A negative width counts as 0; cast unclamped it would become a huge size.
  std::string fitted(text.substr(0, static_cast<std::size_t>(std::max(width, 0))));
  fitted.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return fitted;
}

std::string KeepEnd(std::string_view text, std::size_t room) {
  constexpr std::string_view kCut = "...";
  if (text.size() <= room) return std::string(text);
  if (room <= kCut.size()) return std::string(kCut.substr(0, room));
  // "ABCDEFGHIJ" in a room of 6 gives "...HIJ".
  return std::string(kCut) + std::string(text.substr(text.size() - (room - kCut.size())));
}

std::string UpperText(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = UpperCp437(c);
  return upper;
}

int CompareCodes(std::string_view a, std::string_view b) {
  std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (a[i] == b[i]) continue;
    // Unsigned, so that bytes from 0x80 up sort after ASCII.
    auto x = static_cast<unsigned char>(UpperCp437(a[i]));
    auto y = static_cast<unsigned char>(UpperCp437(b[i]));
    if (x != y) return x < y ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool CodeStartsWith(std::string_view code, std::string_view prefix) {
  // A code shorter than the prefix fails on length.
  return SameCode(code.substr(0, prefix.size()), prefix);
}

}  // namespace cw
