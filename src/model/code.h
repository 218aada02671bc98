// A type or account code: code page text, kept as given, compared by the one case rule
// (the upper-cased forms byte by byte), so a code stored with a small accented letter
// still finds its type.
#pragma once
#include <compare>
#include <string>
#include <string_view>

#include "text/case_rule.h"

namespace cw {

class Code {
 public:
  Code() = default;
  explicit Code(std::string_view text) : text_(text) {}

  std::string_view Text() const { return text_; }
  bool Empty() const { return text_.empty(); }
  std::string Upper() const { return UpperCodePage(text_); }

  friend bool operator==(const Code& a, const Code& b) { return SameCode(a.text_, b.text_); }
  friend bool operator==(const Code& a, std::string_view b) { return SameCode(a.text_, b); }
  friend std::weak_ordering operator<=>(const Code& a, const Code& b) {
    return CompareCodes(a.text_, b.text_) <=> 0;
  }

 private:
  std::string text_;
};

}  // namespace cw
