// Code page 437 <-> Unicode, for the terminal's glyphs and typed characters.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

char32_t Cp437ToUnicode(std::uint8_t ch);
// The CP437 byte of a typed character, or -1 when code page 437 has none.
int UnicodeToCp437(char32_t ch);
// Text from outside the program (a command line) in code page 437: read as UTF-8 when it is
// valid UTF-8 and as ISO 8859-1 bytes otherwise, as the keyboard reads typed characters.
// Nothing when a character has no place in code page 437.
std::optional<std::string> TextToCp437(std::string_view text);
// The same for text only shown (a path, a file name): "?" for what the code page lacks.
std::string ShownAsCp437(std::string_view text);
// One character's UTF-8 bytes.
void AppendUtf8(std::string& out, char32_t ch);
// Code page 437 text as UTF-8, for messages.
std::string Cp437ToUtf8(std::string_view text);
// The same added to `out`.
void AppendCp437AsUtf8(std::string& out, std::string_view text);
enum class Charset { Cp437, Utf8, Latin1, Ascii };
// Code page 437 text for output in a charset: bytes below 128 as they are (line ends and
// control codes included), the others as their Unicode characters, "?" where the charset
// has none.
std::string Cp437ToCharset(std::string_view text, Charset charset);
// What a terminal that has only ASCII shows for a character: full blocks "#", half blocks
// "=", shades ":", the pound sign "#", box lines "+", "-" and "|", ASCII as itself, else "?".
char AsciiStandIn(std::uint8_t ch);
// The accented, Greek and other letters of code page 437 above 127.
bool IsCp437Letter(int ch);
// A letter's upper-case partner in the code page (a-z, and é, ü, σ... where the code page
// holds one); every other byte as it is.
char UpperCp437(char ch);
// The same rule over UTF-8 text: each character code page 437 holds is upper-cased as
// UpperCp437 does it, every other character kept; text that is not UTF-8 has a-z only.
std::string UpperUtf8(std::string_view text);

}  // namespace cw
