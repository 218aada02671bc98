#include "console/text_fit.h"

#include <algorithm>

namespace cw {

std::string FitText(std::string_view text, int width) {
  std::string fitted(text.substr(0, static_cast<std::size_t>(std::max(width, 0))));
  fitted.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return fitted;
}

std::string UpperText(std::string_view text) {
  std::string upper(text);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper;
}

}  // namespace cw
