// The data set as a plain-text accounting journal that ledger and hledger read: each
// account's opening balance, every entry against an expense or income account of its type,
// and each transfer once, between the two asset accounts.
#pragma once
#include "export/export_text.h"

namespace cw {

struct Program;

// account 0 for every account; otherwise that account's opening balance and the entries
// that touch it (a transfer with the other account's asset posting all the same). The text
// goes to `sink`; the notes are returned.
ExportNotes ExportJournal(Program& program, int account, const ExportSink& sink);

}  // namespace cw
