#include "import_screens/import_question.h"

#include "console/console.h"

namespace cw {

ImportAnswer AskYesNoOrLeave(Console& console, std::string_view question) {
  HelpScope none(console, {});  // a one-letter question, though it may come over the preview
  console.ShowStatus(question);
  for (;;) {
    int key = console.ReadKey();
    if (key == 'Y' || key == 'y') return ImportAnswer::Yes;
    if (key == 'N' || key == 'n') return ImportAnswer::No;
    if (key == KeyCode::Esc) return ImportAnswer::Leave;
  }
}

}  // namespace cw
