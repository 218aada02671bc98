// A long statement given to the OFX library in parts: the library's time grows with the
// square of the transactions it holds at once, so a document of one transaction list is cut
// into copies that each keep everything around the list and carry a run of its
// transactions, each cut at the start of a line so that the library's line-by-line
// preparation meets the same lines as in the whole.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace cw {

struct OfxPart {
  std::string bytes;
  int transactions = 0;
};

// The parts, in order, of at most about `lines` transactions each; none when the document
// is read whole: it is short, or it is not one transaction list of bank or card transactions
// as this recognises it (one BANKTRANLIST holding every STMTTRN, each transaction closed,
// nothing between them but blanks, no markup declarations, comments or short tags in them).
std::vector<OfxPart> OfxStatementParts(std::string_view prepared, int lines);

}  // namespace cw
