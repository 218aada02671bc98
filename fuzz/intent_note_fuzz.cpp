// The lock file's note of a change underway, on hostile bytes: a note of each shape the
// program writes is read only when it is exactly the text its writer would give.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/intent_note.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  // The import's (also putting its entries in date order), the undo's, the amended
  // transfer's and the account deletion's.
  for (const cw::NoteKind& kind : {cw::NoteKind{'I', 4}, cw::NoteKind{'I', 4, 1000},
                                   cw::NoteKind{'U', 4, 500}, cw::NoteKind{'T', 3, 46},
                                   cw::NoteKind{'D', 3}}) {
    std::optional<cw::IntentNote> note = cw::ReadIntentNote(kind, text);
    if (!note) continue;
    if (static_cast<int>(note->numbers.size()) != kind.numbers ||
        static_cast<int>(note->bytes.size()) != kind.bytes ||
        cw::IntentNoteText(kind, *note) != text)
      std::abort();
  }
  return 0;
}
