// The help window: a screen's keys and what they do, in a box over the screen.
#pragma once
#include "console/console.h"

namespace cw {

// Draws the window and its status line ("Press Any Key To Return"); the caller waits for
// the key and puts the screen back.
void DrawHelpWindow(Console& console, HelpTable table);

// The keys every help table ends with.
inline constexpr HelpLine kHelpKeyLine{"F12", "This List Of Keys"};

}  // namespace cw
