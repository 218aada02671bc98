// The highlight-a-line chooser of the pick lists, laid over a box the caller has drawn.
#pragma once
#include <span>
#include <string>

#include "console/console.h"

namespace cw {

// What a pick list returns on Esc; a chosen line is numbered from 1.
inline constexpr int kPickCancelled = 99;

// Writes the lines, each padded or cut to width, from firstRow down; Up and Down move the
// highlight within them, Enter returns the line's number, Esc kPickCancelled. An empty
// list can only be left with Esc.
int PickLine(Console& console, int column, int firstRow, int width,
             std::span<const std::string> lines);

}  // namespace cw
