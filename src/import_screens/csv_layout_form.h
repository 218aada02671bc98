// The CSV layout form: the file's first lines above the fields that say where each part
// of a statement line is, filled in with what was detected or kept.
#pragma once
#include <optional>
#include <string_view>

#include "statement_readers/csv_layout.h"

namespace cw {

struct Program;

inline constexpr int kLayoutFirstLinesRow = 6, kLayoutFirstLinesShown = 5;
inline constexpr int kLayoutColumnsRow = 12, kLayoutFirstFieldRow = 14;
inline constexpr int kLayoutLeftLabel = 3, kLayoutLeftField = 31;
inline constexpr int kLayoutRightLabel = 44, kLayoutRightField = 70;
inline constexpr std::string_view kLayoutHint = "Press [Esc] When The Layout Is Right";
inline constexpr std::string_view kLayoutQuestion = "Read The Statement With This Layout (Y/N)?";

// A kept layout the file no longer fits: the form, filled in with a fresh detection, names
// the columns that do not fit and lists the kept values of the fields the detection changed.
struct KeptLayoutMisfit {
  CsvLayout kept;
  std::string columns;  // named, as MisfitCsvColumns names them
};
inline constexpr int kLayoutMisfitRow = 22, kLayoutKeptRow = 23;

// The layout confirmed with Y, or nothing after Esc at the question. N goes back to the
// fields; a layout the file's columns cannot hold is refused with the reason.
std::optional<CsvLayout> EditCsvLayout(Program& program, std::string_view fileBytes,
                                       CsvLayout layout, const KeptLayoutMisfit* misfit = nullptr);
// "Amount Column 3, Signs Reversed No": the fields of `kept` that differ from `layout`,
// with their kept values.
std::string KeptLayoutDifferences(const CsvLayout& kept, const CsvLayout& layout);

}  // namespace cw
