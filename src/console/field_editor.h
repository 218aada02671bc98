// The fixed-width field editor of every form, the password reader and the small helpers
// forms use to mark their current field.
#pragma once
#include <string>
#include <string_view>

#include "console/console.h"

namespace cw {

// Marks an empty position of a field being edited; never part of a returned value.
inline constexpr char kPlaceholder = '\x16';
// A cancelled field returns its width of these.
inline constexpr char kCancelMark = '\x80';

// mode is "S", "N" or "NM", optionally prefixed by "E" (Esc cancels) or "C" (a code the
// fields with Esc are given later: Esc does nothing, but as with "E" a value that
// upper-cases to only cancel markers is refused with a beep). firstKey F1 edits the present
// value; an accepted character starts a new one; a character a number field does not take
// beeps and edits the present value; any other key returns value as is. Typing stops, with
// a beep, once the last position (of a number's integer part or decimals) has been typed
// into, until the cursor moves. width counts the integer positions of a number; decimals
// is 0 or 2.
std::string EditField(Console& console, int column, int row, int width, std::string_view mode,
                      int firstKey, std::string_view value, int decimals);
// A one-character text field that takes only the characters of `takes` (upper case; either
// case is typed); any other character beeps and the value stays.
std::string EditLetterField(Console& console, int column, int row, std::string_view mode,
                            int firstKey, std::string_view value, std::string_view takes);
bool IsEditCancelled(std::string_view text);
// A fixed-length record field as a value: never written (code 0) or all blanks is empty,
// otherwise trailing blanks go.
std::string TrimText(std::string_view text);
// The same, as a view into the text (no copy).
std::string_view TrimTextView(std::string_view text);

inline constexpr std::size_t kPasswordLength = 4;
// Up to four characters, shown as "*".
std::string ReadPassword(Console& console, int column, int row);
void ShowNumberHighlighted(Console& console, int column, int row, double value, int width,
                           int decimals);
int ShowFieldAndReadKey(Console& console, int column, int row, int width, std::string_view value);

// What a text field takes: 32-126, the pound sign and the code page's letters.
bool IsTextCharacter(int key);
// The form protocol: F1 edits the field, a text character starts a new value. The budget
// screen also lets 127 start one.
bool StartsFieldEdit(int key);
// The field a form moves to on Enter, Down or Up among fields 1..count; others stay.
int FormFieldAfterKey(int key, int field, int count);

}  // namespace cw
