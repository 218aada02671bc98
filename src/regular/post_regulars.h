// Posting due regular transactions into the open data set's ledger files, with the
// progress text and the full-account warnings on screen.
#pragma once
#include <string_view>

namespace cw {

struct Program;

inline constexpr std::string_view kWarningAccountText = "Warning Account ";
inline constexpr std::string_view kIsFullText = " Is Full";

// Posts every occurrence after LastUpdateDate up to the working date (at most the
// financial year's last day). Runs at the end of every open.
void PostDueRegulars(Program& program);

}  // namespace cw
