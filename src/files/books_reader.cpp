/*
 * Walks the accounts and their entries from 1 up to the data set's counts and adds each ledger
 * record, with its record number, to a new Books.
 */
#include "files/books_reader.h"

#include "files/file_state.h"

namespace cw {

Books ReadBooks(FileState& program) {
  Books books(program.data);
  for (int a = 1; a <= program.data.AccountCount; ++a) {
    books.Reserve(a, program.data.entryCount[a]);
    for (int p = 1; p <= program.data.entryCount[a]; ++p) {
      int record = EntryRecordAt(program, a, p);
      LedgerEntryView view =
          ViewEntry(program.ledger.entries.Record(record), program.ledger.trimmed[record]);
      books.Add(a, view, record);
    }
  }
  return books;
}

}  // namespace cw
