// The one case rule of the program's text (code page 437): a-z, and the code page's
// lower-case letters that have an upper-case partner in it (é, ü, ä, å, æ, ö, ñ, ç, σ, φ);
// every other byte (â, ß and the like) stays.
#pragma once
#include <string>
#include <string_view>

namespace cw {

char UpperCodePage(char ch);
std::string UpperCodePage(std::string_view text);
// Codes (types, accounts) compare as their upper-cased forms, byte by byte (<0, 0, >0), so
// a code stored with a lower-case accented letter still matches.
int CompareCodes(std::string_view a, std::string_view b);
inline bool SameCode(std::string_view a, std::string_view b) {
  return a.size() == b.size() && CompareCodes(a, b) == 0;
}
// The code cut to the length of prefix is that prefix (an account code against "B*"-style
// short codes).
bool CodeStartsWith(std::string_view code, std::string_view prefix);

// The rule over UTF-8 text (a statement's own): each character code page 437 holds
// upper-cased as its byte is, every other character and any byte that is not UTF-8 kept.
std::string UpperUtf8(std::string_view utf8);

// a-z alone, for bytes that are not the program's text (UTF-8 or Windows-1252): a statement
// file's tags and headers, and the content keys of a kept imports file older than the rule.
char UpperAscii(char ch);
std::string UpperAscii(std::string_view bytes);

}  // namespace cw
