// The data set as a plain-text accounting journal that ledger and hledger read: each
// account's opening balance, every entry against an expense or income account of its type,
// and each transfer once, between the two asset accounts.
#pragma once
#include <vector>

#include "export/export_text.h"
#include "model/books.h"

namespace cw {

// account 0 for every account; otherwise that account's opening balance and the entries
// that touch it (a transfer with the other account's asset posting all the same). The text
// goes to `sink`; the notes are returned.
ExportNotes ExportJournal(const Books& books, int account, const ExportSink& sink);

// One data set of several years' journal and its account (0: all).
struct JournalSet {
  const Books* books = nullptr;
  int account = 0;
};

// Several years in one journal, the sets in the order of their years, each following the
// one before: accounts matched by code (the first name kept); the first set's opening
// balances, and at each later set's first day a balance assertion of each account's book
// balance there; an entry carried forward written once, with the later set's marks. The
// notes are returned per set.
std::vector<ExportNotes> ExportJournal(const std::vector<JournalSet>& sets, const ExportSink& sink);

}  // namespace cw
