/*
 * Turns code page 437 text into UTF-8 for a journal, replacing the characters that have a meaning
 * there, and numbers names that would clash. Descriptions go through AppendJournalText and account
 * name levels through Plain, while UniqueNames remembers the names it has handed out.
 */
#include "export/journal_names.h"

#include "text/charsets.h"

namespace cw {
namespace {

std::string Plain(std::string_view text, bool namePart) {
  std::string plain;
  for (char ch : text) {
    auto byte = static_cast<unsigned char>(ch);
    if (byte < 32 || byte == 127) ch = ' ';
    if (ch == ';') ch = ',';
    if (namePart && ch == ':') ch = '-';
    // Control codes are blanks by now, so a tab beside a blank collapses with it; at most one
    // trailing blank is left to drop after the loop.
    if (namePart && ch == ' ' && (plain.empty() || plain.back() == ' ')) continue;
    plain += ch;
  }
  if (namePart && !plain.empty() && plain.back() == ' ') plain.pop_back();
  return Cp437ToUtf8(plain);
}

}  // namespace

std::string JournalText(std::string_view text) {
  std::string out;
  AppendJournalText(out, text);
  return out;
}

void AppendJournalText(std::string& out, std::string_view text) {
  bool first = true;
  for (std::size_t i = 0; i < text.size();) {
    auto byte = static_cast<unsigned char>(text[i]);
    if (byte <= 32 || byte == 127) {
      out += ' ';
      ++i;
      continue;
    }
    // Leading blanks leave `first` set, so "  *x" still becomes "  '*x".
    if (first && (byte == '*' || byte == '!' || byte == '(')) out += '\'';
    first = false;
    // Runs of plain printable ASCII go across whole.
    std::size_t run = i;
    while (run < text.size() && text[run] > 32 && text[run] < 127 && text[run] != ';') ++run;
    if (run > i) {
      out.append(text, i, run - i);
      i = run;
    } else if (byte == ';') {
      out += ',';
      ++i;
    } else {
      AppendCp437AsUtf8(out, text.substr(i++, 1));
    }
  }
}

std::string JournalNamePart(std::string_view text, std::string_view empty) {
  std::string part = Plain(text, true);
  return part.empty() ? std::string(empty) : part;
}

std::string UniqueNames::Take(const std::string& name) {
  std::string unique = name;
  // The insert both tests and reserves the name: with "Cash" and "Cash 2" taken, another "Cash"
  // becomes "Cash 3".
  for (int n = 2; !taken_.insert(unique).second; ++n) unique = name + " " + std::to_string(n);
  return unique;
}

}  // namespace cw
