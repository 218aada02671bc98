// Every entry as one comma-separated record for a spreadsheet or a statement import, in
// each account's display order, after a heading record.
#pragma once
#include "export/export_text.h"
#include "model/books.h"

namespace cw {

// account 0 for every account. The balance is the running balance of reconciled entries as
// the transactions screen shows it: on reconciled entries only.
ExportNotes ExportEntriesCsv(const Books& books, int account, const ExportSink& sink);

}  // namespace cw
