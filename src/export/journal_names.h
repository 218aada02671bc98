// Texts as a plain-text accounting journal reads them: UTF-8, no control codes, no ";"
// (a comment follows it) and, in an account name, no ":" (it separates the levels) and no
// double blank (it ends the name).
#pragma once
#include <set>
#include <string>
#include <string_view>

namespace cw {

// A description or comment from code page 437; one starting with a character that would
// read as a status or a code is preceded by "'".
std::string JournalText(std::string_view text);
// The same added to `out`.
void AppendJournalText(std::string& out, std::string_view text);
// One level of an account name from code page 437: blanks single and trimmed; `empty` when
// nothing is left.
std::string JournalNamePart(std::string_view text, std::string_view empty);

// Names kept apart: a name given twice gets " 2", " 3" and so on.
class UniqueNames {
 public:
  std::string Take(const std::string& name);

 private:
  std::set<std::string> taken_;
};

}  // namespace cw
