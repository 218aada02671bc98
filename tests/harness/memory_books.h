// Books made in memory, without ledger files: a data set's tables and entries added as an
// append adds them (the count, and the balance by the reconciled amounts), each entry passed
// through its 46-byte record so its texts are cut and trimmed as the ledger's are.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "files/ledger_store.h"
#include "model/books.h"

namespace cw::test {

// One entry as typed or as expected in the file; a negative amount is a debit.
struct TypedEntry {
  std::string date, type, mark, description;
  double amount;
};

struct MemoryBooks {
  DataSet data;

  void Prefill(int account, const std::vector<TypedEntry>& added) {
    for (const TypedEntry& e : added)
      Add(account, {e.date, e.type, e.mark, e.description, e.amount});
  }
  void Add(int account, const LedgerEntry& entry) {
    std::array<std::uint8_t, kEntryBytes> bytes{};
    EncodeEntry(entry, bytes.data());
    records[account].push_back(bytes);
    ++data.entryCount[account];
    data.Accounts[account].balance += ReconciledAmount(bytes.data());
  }

  Books Make() const {
    Books books(data);
    for (int a = 1; a <= data.AccountCount; ++a)
      for (std::size_t p = 0; p < records[a].size(); ++p)
        books.Add(a, BookEntry(ViewEntry(records[a][p].data()),
                               RecordNumber(a, static_cast<int>(p) + 1)));
    return books;
  }

  std::array<std::vector<std::array<std::uint8_t, kEntryBytes>>, kMaxAccounts + 1> records;
};

}  // namespace cw::test
