// The open data set's books read whole from the ledger store, once per operation that
// works on them without writing.
#pragma once
#include "model/books.h"

namespace cw {

struct FileState;

// The tables as they stand and every account's entries in display order.
Books ReadBooks(FileState& program);

}  // namespace cw
