/*
 * Copies a ledger view's texts into an entry, which then outlives the record's bytes.
 */
#include "model/books.h"

namespace cw {

BookEntry::BookEntry(const LedgerEntryView& view, int record)
    : record(record),
      date(view.date),
      type(view.type),
      reconciled(IsReconciledMark(view.mark)),
      description(view.description),
      amount(view.amount) {}

}  // namespace cw
