/*
 * Cuts or pads text to a fixed number of characters: FitText loses the end, KeepEnd the start.
 */
#include "console/text_fit.h"

#include <algorithm>

namespace cw {

std::string FitText(std::string_view text, int width) {
  std::string fitted(text.substr(0, static_cast<std::size_t>(std::max(width, 0))));
  fitted.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return fitted;
}

std::string KeepEnd(std::string_view text, std::size_t room) {
  constexpr std::string_view kCut = "...";
  if (text.size() <= room) return std::string(text);
  if (room <= kCut.size()) return std::string(kCut.substr(0, room));
  // With room 10, "..." takes 3 and the last 7 characters follow.
  return std::string(kCut) + std::string(text.substr(text.size() - (room - kCut.size())));
}

}  // namespace cw
