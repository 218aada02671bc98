// Code page 437 <-> Unicode, for the terminal's glyphs and typed characters.
#pragma once
#include <cstdint>

namespace cw {

char32_t Cp437ToUnicode(std::uint8_t ch);
// The CP437 byte of a typed character, or -1 when code page 437 has none.
int UnicodeToCp437(char32_t ch);
// The accented, Greek and other letters of code page 437 above 127.
bool IsCp437Letter(int ch);

}  // namespace cw
