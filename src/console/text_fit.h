// Small text shapers for fixed-width fields: padding or cutting to a width.
#pragma once
#include <string>
#include <string_view>

namespace cw {

// Blank-padded or cut to exactly width characters.
std::string FitText(std::string_view text, int width);
// The text, or "..." and as much of its end as fits in room (a long path keeps the part
// that names the data set).
std::string KeepEnd(std::string_view text, std::size_t room);

}  // namespace cw
