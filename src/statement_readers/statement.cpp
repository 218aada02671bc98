/*
 * Fills in a statement line's description and content key, and puts type codes into the code page.
 * The key takes the uncut text, so descriptions cut alike can still differ in key.
 */
#include "statement_readers/statement.h"

#include <string>

#include "model/ledger_entry.h"
#include "statement_readers/content_key.h"
#include "text/case_rule.h"
#include "text/charsets.h"

namespace cw {

void SetLineDescription(StatementLine& line, std::string_view utf8) {
  line.description = StatementTextToCodePage(utf8, kDescriptionWidth);
  // A later change of date or amount would leave this key out of date.
  line.contentKey = StatementContentKey(line.date, line.amount, utf8);
}

std::string StatementCode(std::string_view utf8) {
  return UpperCodePage(Utf8ToCp437(utf8).value_or(""));
}

}  // namespace cw
