// Statement text (UTF-8) in the program's code page: a letter the code page lacks becomes
// its plain letter, anything else it lacks "?".
#pragma once
#include <string>
#include <string_view>

namespace cw {

std::string StatementTextToCodePage(std::string_view utf8, int width);
// Windows-1252 bytes as UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);
// a-z upper-cased and every other byte kept: for tags and headers of statement files, whose
// bytes may be UTF-8 or Windows-1252.
std::string AsciiUpper(std::string_view text);
// A character's Windows-1252 byte, or -1 where the code page has none.
int UnicodeToWindows1252(char32_t ch);

}  // namespace cw
