// Bytes as two hexadecimal digits each, and back: the lock file's notes and the kept
// imports' escapes write capitals, the statement child's answer small letters. A reader
// takes only the letters its writer uses.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace cw {

enum class HexLetters { Capital, Small };

void AppendHexByte(std::string& out, unsigned char byte, HexLetters letters);
std::string HexText(std::string_view bytes, HexLetters letters);
// The byte two digits give; -1 unless both are digits in those letters.
int HexByteValue(char high, char low, HexLetters letters);
// A digit's value in either letters (a character reference's), -1 for any other character.
int HexDigitValue(char digit);
// The bytes of a text made of digit pairs; nothing when it is not one.
std::optional<std::string> BytesOfHex(std::string_view hex, HexLetters letters);

}  // namespace cw
