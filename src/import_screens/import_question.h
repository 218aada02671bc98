// The import's questions: Y goes ahead, N goes back, Esc leaves.
#pragma once
#include <string_view>

namespace cw {

class Console;

enum class ImportAnswer { Yes, No, Leave };

// Shows the question and waits for Y, N (either case) or Esc; other keys are ignored.
ImportAnswer AskYesNoOrLeave(Console& console, std::string_view question);

}  // namespace cw
