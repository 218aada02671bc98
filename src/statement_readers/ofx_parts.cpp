#include "statement_readers/ofx_parts.h"

#include "text/case_rule.h"

namespace cw {
namespace {

constexpr std::string_view kListOpen = "<BANKTRANLIST>", kListClose = "</BANKTRANLIST>";
constexpr std::string_view kOpen = "<STMTTRN>", kClose = "</STMTTRN>";

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }
bool IsLetter(char ch) { return ch >= 'A' && ch <= 'Z'; }
bool IsNameChar(char ch) {
  return IsLetter(ch) || (ch >= '0' && ch <= '9') || ch == '.' || ch == '-';
}

int Occurrences(std::string_view text, std::string_view what) {
  int count = 0;
  for (std::size_t at = text.find(what); at != std::string_view::npos; at = text.find(what, at + 1))
    ++count;
  return count;
}

// Start tags of `tag` ("<STMTTRN" not followed by more of a name: not "<STMTTRNRS>").
int StartTags(std::string_view text, std::string_view tag) {
  int count = 0;
  for (std::size_t at = text.find(tag); at != std::string_view::npos; at = text.find(tag, at + 1))
    if (at + tag.size() == text.size() || !IsNameChar(text[at + tag.size()])) ++count;
  return count;
}

// Inside a transaction every "<" starts or ends an element by its name: no declaration,
// comment, processing instruction or short tag, whose meaning could reach past it.
bool PlainTransaction(std::string_view inner) {
  for (std::size_t at = inner.find('<'); at != std::string_view::npos;
       at = inner.find('<', at + 1)) {
    std::size_t name = at + 1 < inner.size() && inner[at + 1] == '/' ? at + 2 : at + 1;
    if (name >= inner.size() || !IsLetter(inner[name])) return false;
  }
  return inner.find("<STMTTRN") == std::string_view::npos &&
         inner.find("OFX>") == std::string_view::npos;
}

// The start of the line that `at` begins, when only blanks are before it on its line.
std::size_t LineStartAt(std::string_view text, std::size_t at) {
  std::size_t start = at;
  while (start > 0 && text[start - 1] != '\n' && IsBlank(text[start - 1])) --start;
  return start > 0 && text[start - 1] == '\n' ? start : std::string_view::npos;
}

// Where lines start between the list's transactions (the first before its first, the last
// after its last), each with the number of transactions before it; none when the list is
// not as recognised.
struct Cuts {
  std::vector<std::size_t> at;
  std::vector<int> before;
};

Cuts CutsOfList(std::string_view text, std::size_t first, std::size_t close) {
  Cuts cuts;
  std::size_t start = LineStartAt(text, first);
  if (start == std::string_view::npos) return {};
  cuts.at.push_back(start);
  cuts.before.push_back(0);
  int seen = 0;
  for (std::size_t at = first;; ++seen) {
    std::size_t inner = at + kOpen.size(), end = text.find(kClose, inner);
    if (end == std::string_view::npos || end > close ||
        !PlainTransaction(text.substr(inner, end - inner)))
      return {};
    std::size_t gap = end + kClose.size(), next = gap;
    while (next < close && IsBlank(text[next])) ++next;
    std::size_t newline = text.substr(gap, next - gap).rfind('\n');
    if (newline != std::string_view::npos) {  // else the next one is on the same line
      cuts.at.push_back(gap + newline + 1);
      cuts.before.push_back(seen + 1);
    }
    if (next == close) return newline == std::string_view::npos ? Cuts{} : cuts;
    if (text.substr(next, kOpen.size()) != kOpen) return {};
    at = next;
  }
}

}  // namespace

std::vector<OfxPart> OfxStatementParts(std::string_view prepared, int lines) {
  std::string upper = UpperAscii(prepared);
  std::string_view text = upper;
  int total = StartTags(text, "<STMTTRN");
  if (lines <= 0 || total <= lines || Occurrences(text, "<BANKTRANLIST") != 1 ||
      Occurrences(text, "</BANKTRANLIST") != 1)
    return {};
  std::size_t open = text.find(kListOpen), close = text.find(kListClose);
  std::size_t first = text.find(kOpen, open);
  if (open == std::string_view::npos || close == std::string_view::npos || first > close) return {};
  Cuts cuts = CutsOfList(text, first, close);
  if (cuts.at.empty() || cuts.before.back() != total) return {};
  // Parts of about the same size, as few as `lines` allows.
  int parts = (total + lines - 1) / lines, each = (total + parts - 1) / parts;
  std::string_view head = prepared.substr(0, cuts.at.front()),
                   tail = prepared.substr(cuts.at.back());
  std::vector<OfxPart> out;
  for (std::size_t from = 0, to = 1; to < cuts.at.size(); ++to) {
    int count = cuts.before[to] - cuts.before[from];
    if (count < each && to + 1 < cuts.at.size()) continue;
    OfxPart part;
    part.bytes.reserve(head.size() + cuts.at[to] - cuts.at[from] + tail.size());
    part.bytes.append(head).append(prepared.substr(cuts.at[from], cuts.at[to] - cuts.at[from]));
    part.bytes.append(tail);
    part.transactions = count;
    out.push_back(std::move(part));
    from = to;
  }
  if (out.size() < 2) return {};
  return out;
}

}  // namespace cw
