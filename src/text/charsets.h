// The charsets the program meets: code page 437 (its own text), UTF-8, ISO 8859-1 and
// Windows-1252, each conversion between them, and how text from outside is told apart.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace cw {

enum class Charset { Cp437, Utf8, Latin1, Ascii };

char32_t Cp437ToUnicode(std::uint8_t ch);
// The CP437 byte of a character, or -1 when code page 437 has none.
int UnicodeToCp437(char32_t ch);
// A Windows-1252 byte's character; U+FFFD for the five bytes the code page leaves unused.
char32_t Windows1252ToUnicode(std::uint8_t byte);
// A character's Windows-1252 byte, or -1 where the code page has none.
int UnicodeToWindows1252(char32_t ch);

// One step of the UTF-8 decoder: the character at `at` and its bytes, or, where the bytes
// there are not one (a bad lead, a cut-short or broken sequence, an overlong form, a
// surrogate, past U+10FFFF), U+FFFD over one byte.
struct Utf8Char {
  char32_t ch = 0;
  int length = 1;
  bool valid = true;
};
Utf8Char DecodeUtf8At(std::string_view text, std::size_t at);
// The bytes that follow a lead byte, or -1 when the byte cannot lead a sequence.
int Utf8Continuations(std::uint8_t lead);
bool IsUtf8Continuation(int byte);
bool IsValidUtf8(std::string_view bytes);
// One character's UTF-8 bytes.
void AppendUtf8(std::string& out, char32_t ch);

std::string_view WithoutByteOrderMark(std::string_view bytes);
std::string Windows1252ToUtf8(std::string_view bytes);
// Statement bytes as UTF-8: as they are when they are valid UTF-8, else read as Windows-1252.
std::string StatementBytesAsUtf8(std::string_view bytes);

// UTF-8 text in code page 437; nothing when a character has no place in it.
std::optional<std::string> Utf8ToCp437(std::string_view utf8);
// Text from outside the program (a command line) in code page 437: read as UTF-8 when it is
// valid UTF-8 and as ISO 8859-1 bytes otherwise, as the keyboard reads typed characters.
// Nothing when a character has no place in code page 437.
std::optional<std::string> TextToCp437(std::string_view text);
// The same for text only shown (a path, a file name): "?" for what the code page lacks.
std::string ShownAsCp437(std::string_view text);
// One character of such text from `at` (a UTF-8 character, else one ISO 8859-1 byte), in
// code page 437 or "?"; `at` moves past it.
char OutsideCharacterAt(std::string_view text, std::size_t& at);
// Statement text (UTF-8) as a description in the code page, at most width characters and
// trimmed: the description characters it holds, a lacking letter as its plain letter,
// control codes as blanks, anything else "?".
std::string StatementTextToCodePage(std::string_view utf8, int width);

// Code page 437 text as UTF-8, for messages.
std::string Cp437ToUtf8(std::string_view text);
// The same added to `out`.
void AppendCp437AsUtf8(std::string& out, std::string_view text);
// Code page 437 text for output in a charset: bytes below 128 as they are (line ends and
// control codes included), the others as their Unicode characters, "?" where the charset
// has none.
std::string Cp437ToCharset(std::string_view text, Charset charset);
// What a terminal that has only ASCII shows for a character: full blocks "#", half blocks
// "=", shades ":", the pound sign "#", box lines "+", "-" and "|", ASCII as itself, else "?".
char AsciiStandIn(std::uint8_t ch);
// The accented, Greek and other letters of code page 437 above 127.
bool IsCp437Letter(int ch);

}  // namespace cw
